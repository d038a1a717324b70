// Constant expressions that cannot be folded end the run with an error that
// names the expression and says why, at the expression's line; nothing is
// written.
#include <gtest/gtest.h>

#include <string>

#include "driver_support.h"

namespace {

struct ErrorCase {
  const char* source;
  const char* message;
};

// Each source ends the run with its message and the abort text; nothing is written.
template <size_t n>
void expect_errors(const ErrorCase (&cases)[n]) {
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.source);
    Outcome r = convert_program(c.source);
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(r.written);
    EXPECT_NE(r.errors.find(c.message), std::string::npos) << r.errors;
    EXPECT_NE(r.errors.find(abort_text), std::string::npos) << r.errors;
  }
}

}  // namespace

TEST(ConstantExpressions, ThoseThatCannotBeFoldedAreErrorsThatNameThem) {
  const ErrorCase cases[] = {
      {"program p;\nconst N = 10;\ntype\n  M = 0..N * 2.5;\nbegin end.\n",
       "((stdin))4: Constant expression 'N * 2.5' cannot be folded: it is not an integer, character or boolean "
       "expression\n"},
      {"program p;\nconst Big = 400 * 100;\nbegin end.\n",
       "((stdin))2: Constant expression '400 * 100' cannot be folded: the value 40000 is outside -32768..32767\n"},
      {"program p;\nconst Huge = 2147483647 + 1;\nbegin end.\n",
       "((stdin))2: Constant expression '2147483647 + 1' cannot be folded: the value 2147483648 is outside "
       "-2147483648..2147483647\n"},
      {"program p;\nconst Size = SizeOf(real);\nbegin end.\n",
       "((stdin))2: Constant expression 'SizeOf(real)' cannot be folded: 'SizeOf' depends on ORVEL's memory layout\n"},
      {"program p;\nconst CrLf = chr(13) + chr(10);\nbegin end.\n",
       "((stdin))2: Constant expression 'chr(13) + chr(10)' cannot be folded: the string holds the control "
       "character #13\n"},
      {"program p;\nconst R = sqrt(-2.0);\nbegin end.\n",
       "((stdin))2: Constant expression 'sqrt(-2.0)' cannot be folded: the square root of a negative number\n"},
      {"program p;\nconst M = 200 * 200;\nbegin end.\n",
       "((stdin))2: Constant expression '200 * 200' cannot be folded: the value 40000 is outside -32768..32767\n"},
      {"program p;\nvar x: integer;\ntype t = 0..x + 1;\nbegin end.\n",
       "((stdin))3: Constant expression 'x + 1' cannot be folded: 'x' is a variable\n"},
      {"program p;\nconst c: integer = 1;\nvar a: array [1..c * 2] of char;\nbegin end.\n",
       "((stdin))3: Constant expression 'c * 2' cannot be folded: 'c' is a typed constant\n"},
      {"program p;\nvar i: integer;\nbegin\n  case i of\n    n + 1: i := 0\n  end\nend.\n",
       "((stdin))5: Constant expression 'n + 1' cannot be folded: 'n' has not been declared\n"},
  };
  expect_errors(cases);
}

// The values of typed constants fold as constant expressions do, element by
// element, each error at its element's line.
TEST(ConstantExpressions, TypedConstantValuesThatCannotBeFoldedAreErrorsThatNameThem) {
  const ErrorCase cases[] = {
      {"program p;\nconst Size: integer = SizeOf(real);\nbegin end.\n",
       "((stdin))2: Constant expression 'SizeOf(real)' cannot be folded: 'SizeOf' depends on ORVEL's memory layout\n"},
      {"program p;\nconst Big: integer = 400 * 100;\nbegin end.\n",
       "((stdin))2: Constant expression '400 * 100' cannot be folded: the value 40000 is outside -32768..32767\n"},
      {"program p;\nconst A: array [1..2] of integer = (1,\n  2147483647 + 1);\nbegin end.\n",
       "((stdin))3: Constant expression '2147483647 + 1' cannot be folded: the value 2147483648 is outside "
       "-2147483648..2147483647\n"},
      {"program p;\ntype Pair = record a, b: real end;\nconst P: Pair = (a: 1;\n  b: ln(0));\nbegin end.\n",
       "((stdin))4: Constant expression 'ln(0)' cannot be folded: the logarithm of a number that is not positive\n"},
      {"program p;\nvar v: integer;\nconst C: integer = -(v);\nbegin end.\n",
       "((stdin))3: Constant expression '-(v)' cannot be folded: 'v' is a variable\n"},
  };
  expect_errors(cases);
}
