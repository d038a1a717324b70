// The temporary files that signals remove: a fixed table of names, each
// copied into a slot of its own, which the handler reads and unlinks (unlink
// is async-signal-safe) before it raises the signal again. A slot's name is
// written before the slot is marked in use, and a slot is reused only by a
// later file, so a handler running on another thread of the process never
// reads a name being freed.
#include "savefile/temp_files.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>

namespace {

// Every signal whose default action ends the process and that a handler
// may catch, the real-time ones (numbered from SIGRTMIN, which is known only
// when the program runs) aside.
constexpr int ending_signals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP,   SIGABRT, SIGBUS,
                                  SIGFPE,  SIGUSR1, SIGSEGV, SIGUSR2, SIGPIPE,   SIGALRM, SIGTERM,
                                  SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGPOLL, SIGSYS,
#ifdef SIGSTKFLT
                                  SIGSTKFLT,
#endif
#ifdef SIGPWR
                                  SIGPWR,
#endif
};

template <typename Visit>
void for_each_ending_signal(Visit visit) {
  for (int s : ending_signals) visit(s);
  for (int s = SIGRTMIN; s <= SIGRTMAX; s++) visit(s);
}

enum SlotState { slot_free, slot_claimed, slot_in_use };

struct TempSlot {
  std::atomic<int> state{slot_free};
  char name[PATH_MAX];
};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the slots");

// More than the files one process writes at once (one a conversion).
TempSlot temp_names[8];

extern "C" void remove_and_raise(int signal_number) {
  for (TempSlot& slot : temp_names)
    if (slot.state.load() == slot_in_use) unlink(slot.name);
  // SA_RESETHAND has put back the default action: the signal, raised again,
  // is delivered once the handler returns and ends the process with it.
  raise(signal_number);
}

sigset_t cleanup_set() {
  sigset_t set;
  sigemptyset(&set);
  for_each_ending_signal([&](int s) { sigaddset(&set, s); });
  return set;
}

}  // namespace

void remove_temp_files_on_signals() {
  const sigset_t held = cleanup_set();  // one handler at a time
  for_each_ending_signal([&held](int s) {
    // An ignored signal stays ignored, and a handler that another part of
    // the process set (a sanitizer's, a debugger's) stays in place.
    struct sigaction old{};
    if (sigaction(s, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) || old.sa_handler != SIG_DFL) return;
    struct sigaction action{};
    action.sa_handler = remove_and_raise;
    action.sa_flags = SA_RESETHAND;
    action.sa_mask = held;
    sigaction(s, &action, nullptr);
  });
}

SignalsHeld::SignalsHeld() {
  sigset_t set = cleanup_set();
  pthread_sigmask(SIG_BLOCK, &set, &saved_);
}

SignalsHeld::~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }

void remember_temp_file(const char* name) {
  if (std::strlen(name) >= PATH_MAX) return;
  for (TempSlot& slot : temp_names) {
    int expected = slot_free;
    if (slot.state.compare_exchange_strong(expected, slot_claimed)) {
      std::strcpy(slot.name, name);
      slot.state.store(slot_in_use);
      return;
    }
  }
  // Every slot taken, or a name too long: this file is removed by the run's
  // own ends only.
}

void forget_temp_file(const char* name) {
  for (TempSlot& slot : temp_names)
    if (slot.state.load() == slot_in_use && std::strcmp(slot.name, name) == 0) {
      slot.state.store(slot_free);
      return;
    }
}
