// Temporary files that a signal ending the process removes: each signal in a
// child process of its own, which the signal must end as it would without
// the handler.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "savefile/temp_files.h"

namespace fs = std::filesystem;

TEST(TempFiles, EachSignalRemovesTheRememberedFileAndEndsTheProcess) {
  std::string pattern = (fs::temp_directory_path() / "portel-signal-XXXXXX").string();
  fs::path dir = mkdtemp(pattern.data());
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGXFSZ, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGABRT,
                             SIGVTALRM, SIGRTMIN, SIGRTMAX}) {
    SCOPED_TRACE(signal_number);
    fs::path temp = dir / ".portel-test.tmp", renamed = dir / "renamed.tmp";
    std::ofstream(temp) << "partial";
    std::ofstream(renamed) << "complete";
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      rlimit no_core{0, 0};
      setrlimit(RLIMIT_CORE, &no_core);  // SIGXFSZ, SIGQUIT and SIGABRT would leave one
      signal(signal_number, SIG_DFL);
      remove_temp_files_on_signals();
      remember_temp_file(temp.c_str());
      remember_temp_file(renamed.c_str());
      forget_temp_file(renamed.c_str());  // as once it is renamed into place
      raise(signal_number);
      _exit(0);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << status;
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_TRUE(fs::exists(renamed));
    fs::remove(renamed);
  }
  fs::remove_all(dir);
}

// A handler that something else set stays.
TEST(TempFiles, AHandlerSetBeforeStays) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGUSR1, [](int) { _exit(9); });
    remove_temp_files_on_signals();
    raise(SIGUSR1);
    _exit(7);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9);
}

TEST(TempFiles, AnIgnoredSignalStaysIgnored) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGHUP, SIG_IGN);  // as nohup starts a process
    remove_temp_files_on_signals();
    raise(SIGHUP);
    _exit(7);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7);
}
