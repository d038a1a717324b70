// Inputs that fuzzing found to crash the converter, reduced: each run must now
// end in order, with its messages, the abort text and status 1, and no file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "driver/run.h"
#include "support.h"

namespace fs = std::filesystem;

namespace {

const char abort_text[] =
    "Input aborted due to errors\n"
    "The PORTEL program is intended for Pascal programs that are already\n"
    "correct.  It was not designed to properly handle syntax errors in your program.\n";

bool ends_with(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

TEST(FuzzFindings, BrokenSourcesEndWithTheAbort) {
  struct Case {
    const char* what;
    const char* source;
  } cases[] = {
      // A syntax error inside a with statement leaves its scope open; the
      // routine declared after it must not be entered into the with node.
      {"declaration while a with is open", "program b;const;\nprocedure L;begin;with e r\nend.procedure r\n"},
  };
  for (const Case& c : cases) {
    std::string pattern = (fs::temp_directory_path() / "portel-finding-XXXXXX").string();
    fs::path dir = mkdtemp(pattern.data());
    std::string output = "o=" + (dir / "t.zq").string();
    const char* argv[] = {"portel", "+s", "l=", "i=", output.c_str()};
    std::string source = c.source;
    std::FILE* in = fmemopen(source.data(), source.size(), "r");
    Captured out, err;
    int status = run_portel(5, argv, in, out.file(), err.file());
    std::fclose(in);
    EXPECT_EQ(status, 1) << c.what;
    EXPECT_TRUE(ends_with(err.text(), abort_text)) << c.what << ": " << err.text();
    EXPECT_FALSE(fs::exists(dir / "t.zq")) << c.what;
    fs::remove_all(dir);
  }
}
