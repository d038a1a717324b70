// A unit's source and a library that are no regular files: each is refused
// with the reason, at once, where reading would wait for a pipe's writer or
// read /dev/zero forever.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "driver_support.h"

namespace fs = std::filesystem;

namespace {

struct Case {
  const char* what;
  std::function<void(const fs::path& dir)> make;  // makes what the run meets in the folder
  bool library;  // named by l=lib.zq; else the unit tools that the program uses
  std::string reason;
};

// Runs portel on dir/p.pas, which uses the unit tools when `uses_unit`.
Outcome run_in(const fs::path& dir, bool uses_unit, const std::string& library) {
  std::ofstream(dir / "p.pas") << (uses_unit ? "program p;\nuses tools;\nbegin end.\n" : "program p;\nbegin end.\n");
  std::string lib = "l=" + library, in = (dir / "p.pas").string(), out = (dir / "p.zq").string();
  const char* argv[] = {"portel", "+s", lib.c_str(), in.c_str(), out.c_str()};
  Captured o, e;
  Outcome r{};
  r.status = run_portel(5, argv, stdin, o.file(), e.file());
  r.errors = e.text();
  r.written = fs::exists(dir / "p.zq");
  return r;
}

}  // namespace

TEST(UnreadableSources, UnitsAndLibrariesThatAreNoFilesAreRefusedWithTheReason) {
  auto pipe_named = [](const char* name) { return [=](const fs::path& d) { mkfifo((d / name).c_str(), 0644); }; };
  auto folder_named = [](const char* name) { return [=](const fs::path& d) { fs::create_directory(d / name); }; };
  auto zero_named = [](const char* name) { return [=](const fs::path& d) { fs::create_symlink("/dev/zero", d / name); }; };
  const Case cases[] = {
      {"a unit that is a pipe", pipe_named("tools.pas"), false, "Is a pipe"},
      {"a unit that is a folder", folder_named("tools.pas"), false, "Is a directory"},
      {"a unit that is a link to /dev/zero", zero_named("tools.pas"), false, "Is a device"},
      {"a library that is a pipe", pipe_named("lib.zq"), true, "Is a pipe"},
      {"a library that is a folder", folder_named("lib.zq"), true, "Is a directory"},
      {"a library that is a link to /dev/zero", zero_named("lib.zq"), true, "Is a device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string pattern = (fs::temp_directory_path() / "portel-unreadable-XXXXXX").string();
    fs::path dir = mkdtemp(pattern.data());
    c.make(dir);
    std::string library = c.library ? (dir / "lib.zq").string() : "";
    Outcome r = run_in(dir, !c.library, library);
    std::string expected = c.library ? "can't open library \"" + library + "\": " + c.reason + "\n"
                                     : "(" + (dir / "p.pas").string() + ")2: Unit 'tools' exists but cannot be read: " +
                                           (dir / "tools.pas").string() + ": " + c.reason + "\n";
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.errors, expected + abort_text);
    EXPECT_FALSE(r.written);
    fs::remove_all(dir);
  }
}

// As root every file may be read, so this runs for other users only.
TEST(UnreadableSources, AUnitThatMayNotBeReadSaysSo) {
  if (geteuid() == 0) GTEST_SKIP() << "root may read any file";
  std::string pattern = (fs::temp_directory_path() / "portel-unreadable-XXXXXX").string();
  fs::path dir = mkdtemp(pattern.data());
  std::ofstream(dir / "tools.pas") << "unit tools; interface implementation end.\n";
  chmod((dir / "tools.pas").c_str(), 0);
  Outcome r = run_in(dir, true, "");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.errors, "(" + (dir / "p.pas").string() + ")2: Unit 'tools' exists but cannot be read: " +
                          (dir / "tools.pas").string() + ": Permission denied\n" + abort_text);
  fs::remove_all(dir);
}
