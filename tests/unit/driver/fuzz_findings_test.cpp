// Inputs that fuzzing found to crash the converter, reduced: each run must now
// end in order, with its messages, the abort text and status 1, and no file.
#include <gtest/gtest.h>

#include <string>

#include "driver_support.h"

namespace {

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
    Outcome r = convert_program(c.source);
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_TRUE(ends_with(r.errors, abort_text)) << c.what << ": " << r.errors;
    EXPECT_FALSE(r.written) << c.what;
  }
}
