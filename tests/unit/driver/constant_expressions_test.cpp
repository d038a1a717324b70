// Constant expressions that cannot be folded end the run with an error that
// names the expression and says why, at the expression's line; nothing is
// written. So do untyped set constants that cannot become typed constants,
// and their uses where Pascal needs a constant.
#include <gtest/gtest.h>

#include <string>

#include "driver_support.h"

namespace {

// Converts small complete programs with convert_program and checks the exit status, whether output
// was written, and the messages. A failing program and the message it must give form one
// ErrorCase, and expect_errors runs a table of them; the last test covers sets that convert
// without any message. The number after ((stdin)) is a line of the source string, so moving a \n
// in a source changes the message it must give.
struct ErrorCase {
  const char* source;
  const char* message;
};

// Each source ends the run with its message and the abort text; nothing is written.
template <size_t n>
void expect_errors(const ErrorCase (&cases)[n]) {
  // The array's length is deduced as n, so a new row needs no count changed. The checks are
  // EXPECTs, so a row that fails does not keep the later ones from running.
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.source);
    Outcome r = convert_program(c.source);
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(r.written);
    // The message may stand anywhere in the output, so other text around it does not fail the row;
    // the whole output is shown when the message is missing.
    EXPECT_NE(r.errors.find(c.message), std::string::npos) << r.errors;
    EXPECT_NE(r.errors.find(abort_text), std::string::npos) << r.errors;
  }
}

}  // namespace

// The rows reach different reasons for refusing: a real result, a value out of range, an argument
// of the wrong kind, a control character in a string, a function outside its domain, and names
// that are variables, typed constants or undeclared. The last row shows that case labels in the
// statement part are folded too.
TEST(ConstantExpressions, ThoseThatCannotBeFoldedAreErrorsThatNameThem) {
  // The range in a message depends on the operands. In 400 * 100 both fit in -32768..32767, so the
  // result 40000 is refused against that range. In 2147483647 + 1 the first operand is already
  // beyond it, so the wider range applies and 2147483648 is one too many.
  const ErrorCase cases[] = {
      {"program p;\nconst N = 10;\ntype\n  M = 0..N * 2.5;\nbegin end.\n",
       "((stdin))4: Constant expression 'N * 2.5' cannot be folded: it is not an integer, character or boolean "
       "expression\n"},
      {"program p;\nconst Big = 400 * 100;\nbegin end.\n",
       "((stdin))2: Constant expression '400 * 100' cannot be folded: the value 40000 is outside -32768..32767\n"},
      {"program p;\nconst Huge = 2147483647 + 1;\nbegin end.\n",
       "((stdin))2: Constant expression '2147483647 + 1' cannot be folded: the value 2147483648 is outside "
       "-2147483648..2147483647\n"},
      {"program p;\nconst Size = SizeOf(2 * 3);\nbegin end.\n",
       "((stdin))2: Constant expression 'SizeOf(2 * 3)' cannot be folded: 'SizeOf' takes a type or a variable's name\n"},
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
      {"program p;\nconst Size: integer = SizeOf(2 * 3);\nbegin end.\n",
       "((stdin))2: Constant expression 'SizeOf(2 * 3)' cannot be folded: 'SizeOf' takes a type or a variable's name\n"},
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

// An untyped set constant that cannot become a typed constant, and one that
// stands where Pascal needs a constant, are errors that name it.
TEST(ConstantExpressions, SetConstantsThatCannotBecomeTypedConstantsAreErrorsThatNameThem) {
  // In the rows up to Vars the set itself is refused. An element given by a name is reported with
  // its value as well: [N..3] with N = -1 yields "its element N, -1,", while the literal 256
  // appears alone. In the Digits rows the set is fine and its use is refused, at the line of the
  // use: a bare name gets the message about standing for a constant, but an operand, as in Digits
  // + Digits, gets the folding message.
  const ErrorCase cases[] = {
      {"program p;\nconst\n  None = [];\nbegin end.\n",
       "((stdin))3: Set constant None cannot become a typed constant: it is empty, so no element gives it a type\n"},
      {"program p;\nconst\n  Mixed = ['a', 1];\nbegin end.\n",
       "((stdin))3: Set constant Mixed cannot become a typed constant: its elements are of two types, a character "
       "and an integer\n"},
      {"program p;\ntype c = (red, green);\nconst\n  Mixed = [red, false];\nbegin end.\n",
       "((stdin))4: Set constant Mixed cannot become a typed constant: its elements are of two types, an "
       "enumeration's constant and a boolean\n"},
      {"program p;\ntype c = (red, green); d = (up, down);\nconst\n  Two = [red, up];\nbegin end.\n",
       "((stdin))4: Set constant Two cannot become a typed constant: its elements are constants of two "
       "enumerations\n"},
      {"program p;\nvar v: (red, green);\nconst\n  Some = [red];\nbegin end.\n",
       "((stdin))4: Set constant Some cannot become a typed constant: its enumeration has no type name\n"},
      {"program p;\nconst\n  Wide = [1, 256];\nbegin end.\n",
       "((stdin))3: Set constant Wide cannot become a typed constant: its element 256 is outside 0..255\n"},
      {"program p;\nconst N = -1;\n  Below = [N..3];\nbegin end.\n",
       "((stdin))3: Set constant Below cannot become a typed constant: its element N, -1, is outside 0..255\n"},
      {"program p;\nconst R = 2.5;\n  Reals = [R];\nbegin end.\n",
       "((stdin))3: Set constant Reals cannot become a typed constant: its element R is of no ordinal type\n"},
      {"program p;\nvar v: char;\nconst\n  Vars = ['a', v];\nbegin end.\n",
       "((stdin))4: Set constant Vars cannot become a typed constant: 'v' is a variable\n"},
      {"program p;\nconst Digits = ['0'..'9'];\n  Same = Digits;\nbegin end.\n",
       "((stdin))3: Digits is a set constant, which portel makes a typed constant: it cannot stand where Pascal "
       "needs a constant\n"},
      {"program p;\nconst Digits = ['0'..'9'];\n  Copy: set of char = Digits;\nbegin end.\n",
       "((stdin))3: Digits is a set constant, which portel makes a typed constant: it cannot stand where Pascal "
       "needs a constant\n"},
      {"program p;\nconst Digits = ['0'..'9'];\n  Both = Digits + Digits;\nbegin end.\n",
       "((stdin))3: Constant expression 'Digits + Digits' cannot be folded: 'Digits' is a set constant, which "
       "portel makes a typed constant\n"},
      {"program p;\nconst Digits = ['0'..'9'];\nvar c: char;\nbegin\n  case c of\n    Digits: c := 'x'\n  end\n"
       "end.\n",
       "((stdin))6: Digits is a set constant, which portel makes a typed constant: it cannot stand where Pascal "
       "needs a constant\n"},
  };
  expect_errors(cases);
}

// Set constants of each base type convert without a message: characters,
// booleans, integers within 0..255, an enumeration's constants reached
// through a constant, folded elements; in a routine too.
TEST(ConstantExpressions, SetConstantsOfEachBaseConvert) {
  // The Bits row touches both ends of 0..255: N * 2..255 folds to 16..255, and ord('A'), 65, falls
  // inside that range, so an element that is already covered is accepted. In the Good row the
  // first element, Best, is a constant that stands for green, and the enumeration has to be found
  // through it. succ('h') folds to the character 'i' and so agrees with 'a' and 'e'.
  const char* sources[] = {
      "program p;\nconst Flags = [false..true];\nbegin end.\n",
      "program p;\nconst N = 8;\n  Bits = [0, N * 2..255, ord('A')];\nbegin end.\n",
      "program p;\ntype c = (red, green);\nconst Best = green;\n  Good = [Best, red];\nbegin end.\n",
      "program p;\nprocedure q;\nconst Vowels = ['a', 'e', succ('h')];\nbegin end;\nbegin end.\n",
  };
  for (const char* source : sources) {
    SCOPED_TRACE(source);
    Outcome r = convert_program(source);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.written);
    // The output must be empty, so a mere warning fails the row even when the status is 0 and the
    // file is written.
    EXPECT_EQ(r.errors, "");
  }
}
