// Temporary output files that a run ended by a signal must not leave behind.
// A signal handler cannot reach the conversion, so the names of the files
// being written are the one state kept for the whole process: a few slots,
// which the handler reads without locks.
#pragma once

#include <signal.h>

// Has every signal that ends the process and can be caught (SIGINT, SIGTERM,
// SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGXFSZ, the real-time ones
// ...) remove the temporary files being written, then end the process as
// the signal would have. A signal that the process was started with ignored
// (as nohup starts it) stays ignored, and one that already has a handler
// keeps it. For an entry point: tests that run conversions in one process
// keep the defaults.
void remove_temp_files_on_signals();

// Holds those signals back while alive, so that no file is created without
// its name being remembered.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t saved_;
};

// Remembers a temporary file for the handler to remove, and forgets it once
// the file is renamed or removed.
void remember_temp_file(const char* name);
void forget_temp_file(const char* name);
