// Folding of constant expressions (integers with 32-bit intermediates,
// reals and strings), the nodes of folded values and the text of expressions, on trees that the grammar
// builds from whole programs (and a few built by hand where only the
// constant rules would build them). Exists for an extension of the original
// dialect: the constant expressions of Turbo Pascal 4 and later. Expected
// values follow Turbo Pascal's rules, worked out by hand.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>

#include "memory/alloc.h"
#include "parse/helpers.h"
#include "rewrites/const_fold.h"
#include "rewrites/expression_text.h"
#include "savefile/library_support.h"
#include "stmt_support.h"
#include "symbols/symbol.h"

namespace {

// Checks the folder of constant expressions by parsing small programs, folding the right side of
// their one assignment and comparing the outcome with hand-worked tables. An expression passes
// from Assignment, which puts it after the shared prelude and parses it, through value(), which
// picks its tree, into fold_constant. The result holds either a kind with a value or a reason for
// refusing. Tables run through expect_values and expect_failures, each row with a program of its
// own, so no row sees another's state. Later tests build trees by hand, or load a library, where
// no plain program would give the tree they need.
const char prelude[] =
    "program p;\n"
    "type colour = (red, green, blue);\n"
    "const N = 5; Max = 100; Neg = -5; Low = -32768; NegMax = -Max; Alias = Max;\n"
    "  Letter = 'A'; Yes = true; S = 'abc'; R = 2.5; Best = green;\n"
    "  T: integer = 3;\n"
    "var x, v: integer;\n"
    "function f(i: integer): integer; begin f := i end;\n"
    "procedure q; begin end;\n";

// A program of the prelude, the extra declarations and `x := expression`.
struct Assignment : Parsed {
  explicit Assignment(const std::string& expression, const std::string& declarations = "", bool small_model = true)
      : Parsed(std::string(prelude) + declarations + "begin\n  x := " + expression + "\nend.\n", small_model) {}
  // The right side is the second child of the body's first statement. Null comes back when the
  // parse left no body, an empty one, or a first statement that is no assignment. The call needs
  // this-> because the local variable of the same name hides the inherited function.
  Node* value() const {
    Node* body = this->body();
    if (!body || list_count(body) == 0 || body->kid(0)->type != N_ASSIGN) return nullptr;
    return body->kid(0)->kid(1);
  }
};

// Insists on a clean parse before folding, so that a failure found here is the folder's own and
// not a syntax error in the row. The checks are EXPECT and not ASSERT because ASSERT cannot stand
// in a function that returns a value; after a failed check the fold still runs. The tree is gone
// on return, so tests that need it keep their own Assignment.
FoldResult fold_assigned(const std::string& expression, const std::string& declarations = "", bool small_model = true,
                         ConstantPlace place = CP_ANY_VALUE) {
  Assignment t(expression, declarations, small_model);
  EXPECT_EQ(t.status, 0) << expression << "\n" << t.errors();
  EXPECT_EQ(t.error_count(), 0) << expression << "\n" << t.errors();
  return fold_constant(t.cv, t.value(), place);
}

// The N_CONST_DECL of a name among the program's declarations.
Node* const_decl(Parsed& t, const char* name) {
  // Looks among the program's declarations, its child 3, and compares by the name of the declared
  // symbol. It stays null when no declaration matches, and callers use the result unchecked, so
  // they must ask for a name that their program declares.
  Node* found = nullptr;
  walk_tree(t.program->kid(3), [&](Node* n) {
    if (n->type == N_CONST_DECL && names_equal(as_symbol(n->kid(0))->name, name)) found = n;
    return !found;
  });
  return found;
}

// One number serves the three ordinal kinds: an integer is its own value, a character its code
// from 0 to 255, and a boolean 0 or 1. The kind is compared as well, so 65 and 'A' do not pass for
// each other.
struct ValueCase {
  const char* expression;
  FoldedKind kind;
  int value;
};

// Short names that keep the rows of the tables narrow.
constexpr FoldedKind I = FK_INTEGER, C = FK_CHARACTER, B = FK_BOOLEAN;

void expect_values(const ValueCase* cases, size_t n, bool small_model = true) {
  for (size_t k = 0; k < n; k++) {
    FoldResult r = fold_assigned(cases[k].expression, "", small_model);
    // The value of a result that did not fold means nothing, so the row must not go on. ASSERT
    // leaves this helper, not the test that called it: the remaining rows of the table are
    // skipped, while a second table in the same test still runs.
    ASSERT_TRUE(r.folded) << cases[k].expression << ": " << r.reason;
    EXPECT_EQ(r.value.kind, cases[k].kind) << cases[k].expression;
    EXPECT_EQ(r.value.value, cases[k].value) << cases[k].expression;
  }
}

TEST(ConstantFolding, LiteralsAndConstants) {
  // A hexadecimal literal of up to 16 bits is a bit pattern: $8000 is 32768 - 65536 = -32768 and
  // $FFFF is -1, whereas a decimal 40000 is refused further down. Character codes are unsigned, so
  // '\xE9' gives 233 and not -23. The four quotes are one quote character, code 39.
  const ValueCase cases[] = {
      {"32767", I, 32767},  {"-32768", I, -32768}, {"-32767 - 1", I, -32768}, {"$7FFF", I, 32767},
      {"$8000", I, -32768}, {"$FFFF", I, -1},      {"$00ff", I, 255},         {"007", I, 7},
      {"maxint", I, 32767}, {"N", I, 5},           {"Alias", I, 100},         {"Neg", I, -5},
      {"Low", I, -32768},   {"NegMax", I, -100},   {"Letter", C, 65},         {"Yes", B, 1},
      {"true", B, 1},       {"false", B, 0},       {"'A'", C, 65},            {"''''", C, 39},
      {"#13", C, 13},       {"#255", C, 255},      {"'\xE9'", C, 233},        {"(((N)))", I, 5},
  };
  expect_values(cases, std::size(cases));
}

TEST(ConstantFolding, ArithmeticAndPrecedence) {
  // Division cuts toward zero and the remainder takes the sign of the dividend: -7 div 2 is -3, -7
  // mod 2 is -1, 7 mod (-2) is 1. Operators of equal rank go from left to right, so 2 * 3 mod 4 is
  // 6 mod 4 = 2. A leading sign covers the whole term: -1 shr 15 is -(1 shr 15) = 0, but (-1) shr
  // 15 shifts $FFFF and gives 1.
  const ValueCase cases[] = {
      {"N + 3", I, 8},          {"N - 7", I, -2},          {"N * 4", I, 20},
      {"Max div 7", I, 14},     {"Max mod 7", I, 2},       {"-7 div 2", I, -3},
      {"(-7) div 2", I, -3},    {"-7 mod 2", I, -1},       {"(-7) mod 2", I, -1},
      {"7 mod (-2)", I, 1},     {"7 div (-2)", I, -3},     {"2 + 3 * 4", I, 14},
      {"(2 + 3) * 4", I, 20},   {"N - 2 - 1", I, 2},       {"100 div 10 div 2", I, 5},
      {"2 * 3 mod 4", I, 2},    {"-2 * 3 + 10", I, 4},     {"+N", I, 5},
      {"-N", I, -5},            {"-(-32767)", I, 32767},   {"Max * 327 + 67", I, 32767},
      {"-8 shr 1", I, -4},      {"-1 shr 15", I, 0},       {"(-1) shr 15", I, 1},
  };
  expect_values(cases, std::size(cases));
}

TEST(ConstantFolding, BitsOfTheSixteenBitPattern) {
  // Results are read back as signed 16-bit numbers: $FF00 xor $0FF0 is $F0F0, or 61680 - 65536 =
  // -3856. Shr fills with zeros, so (-16) shr 2 is 65520 div 4 = 16380. A count of 16 or more
  // empties the pattern and is not reduced first: 1 shl 16 and N shr 20 are both 0.
  const ValueCase cases[] = {
      {"$0F0F and $00FF", I, 15},    {"$0F00 or $00F0", I, 4080}, {"$FF00 xor $0FF0", I, -3856},
      {"(-1) and 255", I, 255},      {"not 0", I, -1},            {"not maxint", I, -32768},
      {"not $FFFF", I, 0},           {"1 shl 15", I, -32768},     {"3 shl 14", I, -16384},
      {"1 shl 16", I, 0},            {"$FFFF shr 1", I, 32767},   {"$8000 shr 15", I, 1},
      {"(-16) shr 2", I, 16380},     {"N shr 20", I, 0},          {"N shl 0", I, 5},
  };
  expect_values(cases, std::size(cases));
}

TEST(ConstantFolding, BooleansAndComparisons) {
  // Booleans order as false before true and characters by code, so 'B' > 'a' compares 66 with 97
  // and is false. The comparisons joined by "and" need their parentheses because in Pascal "and"
  // binds more tightly than "<".
  const ValueCase cases[] = {
      {"true and false", B, 0}, {"true or false", B, 1},   {"true xor true", B, 0},
      {"not true", B, 0},       {"not false", B, 1},       {"false < true", B, 1},
      {"true <= false", B, 0},  {"N = 5", B, 1},           {"N <> 5", B, 0},
      {"N < 6", B, 1},          {"N <= 4", B, 0},          {"N > -1", B, 1},
      {"N >= 5", B, 1},         {"'a' < 'b'", B, 1},       {"'B' > 'a'", B, 0},
      {"chr(65) = 'A'", B, 1},  {"(N > 3) and (N < 10)", B, 1}, {"not (N = 5) or Yes", B, 1},
  };
  expect_values(cases, std::size(cases));
}

TEST(ConstantFolding, StandardFunctions) {
  // Pred, succ and abs keep the kind of their argument, while ord turns it into an integer:
  // ord(Best) goes through the constant to green, element 1. The square of -181 is 32761, the
  // largest square that still fits; 182 is among the failures. Odd(-3) is true although -3 mod 2
  // is -1, so a test for a remainder of 1 would be wrong.
  const ValueCase cases[] = {
      {"ord('A')", I, 65},   {"ord(true)", I, 1},    {"ord(false)", I, 0},   {"ord(blue)", I, 2},
      {"ord(Best)", I, 1},   {"ord(N)", I, 5},       {"ord('\xE9')", I, 233}, {"chr(65)", C, 65},
      {"chr(0)", C, 0},      {"chr(255)", C, 255},   {"pred(5)", I, 4},      {"succ(5)", I, 6},
      {"pred('B')", C, 65},  {"succ('A')", C, 66},   {"succ(false)", B, 1},  {"pred(true)", B, 0},
      {"pred(32767)", I, 32766}, {"abs(-5)", I, 5}, {"abs(7)", I, 7},      {"abs(-32767)", I, 32767},
      {"sqr(7)", I, 49},     {"sqr(-181)", I, 32761}, {"odd(3)", B, 1},      {"odd(4)", B, 0},
      {"odd(-3)", B, 1},     {"ORD(chr(N + 60))", I, 65}, {"succ(ord('0') + N)", I, 54},
  };
  expect_values(cases, std::size(cases));
}

// Hi and Lo are built-ins only in the large model.
TEST(ConstantFolding, HiAndLoInTheLargeModel) {
  // Both work on the 16-bit pattern: $1234 splits into $12 = 18 and $34 = 52, and -2 is $FFFE,
  // whose low byte is 254.
  const ValueCase cases[] = {
      {"hi($1234)", I, 18}, {"lo($1234)", I, 52}, {"hi(-1)", I, 255}, {"lo(-2)", I, 254}, {"Hi(256)", I, 1},
  };
  expect_values(cases, std::size(cases), false);
}

// A name of a kind that cannot stand as a value: the parse refuses it at its
// line, and the folder, given the tree all the same, says why it folds none.
TEST(ConstantFolding, MisplacedNamesFailToo) {
  const struct {
    const char* expression;
    const char* error;
    const char* reason;
  } cases[] = {
      {"N(3)", "(t.pas)10: N is a constant, where a function must stand\n", "'N' is a constant, not a function"},
      {"q", "(t.pas)10: q is a procedure, where a value must stand\n", "'q' is a procedure"},
      {"integer", "(t.pas)10: integer is a type, where a value must stand\n", "'integer' is a type"},
      {"S[1]", "(t.pas)10: S is a constant, indexed or selected from: ORVEL selects from variables only\n",
       "a character of the string 'S' is not a constant"},
  };
  for (const auto& c : cases) {
    // Built directly, since fold_assigned would count the expected parse error as a failure.
    Assignment t(c.expression);
    EXPECT_EQ(t.error_count(), 1) << c.expression;
    EXPECT_EQ(t.errors(), c.error) << c.expression;
    FoldResult r = fold_constant(t.cv, t.value(), CP_ANY_VALUE);
    EXPECT_FALSE(r.folded) << c.expression;
    EXPECT_EQ(r.reason, c.reason) << c.expression;
  }
}

// The reason is compared as a whole, so a change in the wording of a message has to be made here
// too. The declarations go between the prelude and the program's "begin", and are empty for most
// rows.
struct FailureCase {
  const char* expression;
  const char* reason;
  const char* declarations;
};

// Each row must parse without an error, because fold_assigned checks that; the refusal has to come
// from the folder. Nothing here ends the loop early, so a run reports all rows that differ.
void expect_failures(const FailureCase* cases, size_t n) {
  for (size_t k = 0; k < n; k++) {
    FoldResult r = fold_assigned(cases[k].expression, cases[k].declarations);
    EXPECT_FALSE(r.folded) << cases[k].expression;
    EXPECT_EQ(r.reason, cases[k].reason) << cases[k].expression;
  }
}
TEST(ConstantFolding, FailuresSayWhy) {
  // A range failure names the value reached, not the operand: 200 * 200 reports 40000. Operands
  // are folded before the operator judges them, so N mod (N - 5) is caught as a division by zero
  // once 5 - 5 is known. A function the program declares under a standard name is refused, since
  // folding it as the standard one could give another value than the program computes.
  const FailureCase cases[] = {
      {"N in [1, 5]", "portel folds no sets", ""},
      {"v + 1", "'v' is a variable", ""},
      {"T * 2", "'T' is a typed constant", ""},
      {"foo + 1", "'foo' has not been declared", ""},
      {"ord('A')", "'ord' is the program's own function, not the standard one",
       "function ord(c: char): integer; begin ord := 1 end;\n"},
      {"f(3)", "'f' is a function", ""},
      {"f", "'f' is a function", ""},
      {"red", "'red' is an enumeration constant, folded only as the argument of ord", ""},
      {"succ(red)", "'red' is an enumeration constant, folded only as the argument of ord", ""},
      {"hi($1234)", "'hi' has not been declared", ""},  // small model, no library
      {"40000", "the value 40000 is outside -32768..32767", ""},
      {"-40000", "the value -40000 is outside -32768..32767", ""},
      {"$10000", "the value 65536 is outside -32768..32767", ""},
      {"32767 + 1", "the value 32768 is outside -32768..32767", ""},
      {"-(-32768)", "the value 32768 is outside -32768..32767", ""},
      {"(-32768) div (-1)", "the value 32768 is outside -32768..32767", ""},
      {"200 * 200", "the value 40000 is outside -32768..32767", ""},
      {"Low - 1", "the value -32769 is outside -32768..32767", ""},
      {"pred(-32768)", "the value -32769 is outside -32768..32767", ""},
      {"succ(32767)", "the value 32768 is outside -32768..32767", ""},
      {"abs(-32768)", "the value 32768 is outside -32768..32767", ""},
      {"sqr(182)", "the value 33124 is outside -32768..32767", ""},
      {"chr(256)", "the character code 256 is outside 0..255", ""},
      {"chr(-1)", "the character code -1 is outside 0..255", ""},
      {"succ(#255)", "the character code 256 is outside 0..255", ""},
      {"pred(#0)", "the character code -1 is outside 0..255", ""},
      {"pred(false)", "false has no predecessor", ""},
      {"succ(true)", "true has no successor", ""},
      {"1 div 0", "it divides by zero", ""},
      {"N mod (N - 5)", "it divides by zero", ""},
      {"1 shl (-1)", "the shift count -1 is negative", ""},
      {"'a' + 1", "'+' takes two numbers or two strings, not a character and an integer", ""},
      {"N * true", "'*' takes numbers, not a boolean", ""},
      {"N = 'A'", "'=' compares an integer with a character", ""},
      {"1 and true", "'and' takes two integers or two booleans", ""},
      {"'a' or 'b'", "'or' takes two integers or two booleans", ""},
      {"not 'A'", "'not' takes an integer or a boolean, not a character", ""},
      {"-true", "'-' takes a number, not a boolean", ""},
      {"chr('A')", "'chr' takes an integer, not a character", ""},
      {"odd(true)", "'odd' takes an integer, not a boolean", ""},
      {"ord", "'ord' takes one argument", ""},
      {"ord(1, 2)", "'ord' takes one argument", ""},
      {"nil", "portel folds no pointers", ""},
  };
  expect_failures(cases, std::size(cases));
}

// Integers are computed with 32-bit intermediates, as Turbo Pascal 4 and
// later compute them; the value must fit ORVEL's integer. A shift works on
// the 16 bits of an operand within ORVEL's integer, as before.
TEST(ConstantFolding, ThirtyTwoBitIntermediates) {
  // Only the final value has to fit 16 bits: 1000 * 100 div 10 passes through 100000 and ends at
  // 10000. The width of a shift depends on its operand: 70000 shr 2 shifts the larger number to
  // 17500, while 1 shl 15 stays within 16 bits, becomes -32768, and is then halved to -16384.
  const ValueCase cases[] = {
      {"1000 * 100 div 10", I, 10000},     {"40000 - 30000", I, 10000},          {"Max * 400 div 2", I, 20000},
      {"-40000 div 2", I, -20000},          {"$10000 shr 4", I, 4096},            {"$10000 div 2 - 1", I, 32767},
      {"70000 shr 2", I, 17500},            {"65536 shr 8", I, 256},              {"$FFFFFFFF", I, -1},
      {"$FFFF0000 div 65536", I, -1},       {"2147483647 div 65536", I, 32767},   {"(-2147483647 - 1) div 65536", I, -32768},
      {"sqr(200) div 2", I, 20000},         {"abs(-40000) div 4", I, 10000},      {"succ(32767) - 1", I, 32767},
      {"pred(-32768) + 1", I, -32768},      {"70000 mod 65536", I, 4464},         {"100000 div 1000 * 300", I, 30000},
      {"chr(70000 div 1000)", C, 70},       {"odd(70001)", B, 1},                 {"70000 > 32767", B, 1},
      {"$FFFF shr 8", I, 255},              {"1 shl 15 div 2", I, -16384},
  };
  expect_values(cases, std::size(cases));
}

TEST(ConstantFolding, ThirtyTwoBitLimits) {
  // Two ranges apply, and the message tells which was broken: the 32-bit one at each step, the
  // 16-bit one at the end. 65536 * 65536 must be reported as 4294967296 and not wrap to 0. A shift
  // does drop its upper bits: 70000 shl 16 is 4587520000, less 4294967296 leaves 292552704, which
  // only the final range refuses.
  const FailureCase cases[] = {
      {"2147483647 + 1", "the value 2147483648 is outside -2147483648..2147483647", ""},
      {"2147483648", "the value 2147483648 is outside -2147483648..2147483647", ""},
      {"-2147483648 - 1", "the value -2147483649 is outside -2147483648..2147483647", ""},
      {"65536 * 65536", "the value 4294967296 is outside -2147483648..2147483647", ""},
      {"$100000000", "the value $100000000 is outside $0000..$FFFFFFFF", ""},
      {"1000 * 100", "the value 100000 is outside -32768..32767", ""},
      {"70000 shl 16", "the value 292552704 is outside -32768..32767", ""},
      {"-2147483648", "the value -2147483648 is outside -32768..32767", ""},
  };
  expect_failures(cases, std::size(cases));
}

// The value is the exact double and the text its shortest literal. The text leaves the sign out,
// because a negative real becomes a minus sign over a literal of its magnitude.
struct RealCase {
  const char* expression;
  double value;
  const char* text;  // of the value's literal (of its magnitude)
};

// Real expressions fold to a real literal whose text reads back as the same
// double: the fewest digits that do.
TEST(ConstantFolding, Reals) {
  // The kind follows the operator and not the value: N / 1 is the real 5.0. A literal keeps a
  // digit on each side of the point, so 1e10 prints as 1.0E10. The sum of 0.1 and 0.2 needs all 17
  // digits, as "0.3" would read back as a different double.
  const RealCase cases[] = {
      {"N * 2.5", 12.5, "12.5"},
      {"R", 2.5, "2.5"},
      {"R * 2", 5.0, "5.0"},
      {"N / 2", 2.5, "2.5"},
      {"N / 1", 5.0, "5.0"},
      {"1 / 3", 1.0 / 3, "0.3333333333333333"},
      {"0.1 + 0.2", 0.1 + 0.2, "0.30000000000000004"},
      {"Pi", 3.141592653589793, "3.141592653589793"},
      {"Pi / 180", 3.141592653589793 / 180, "0.017453292519943295"},
      {"-R", -2.5, "2.5"},
      {"R - 3", -0.5, "0.5"},
      {"R + N", 7.5, "7.5"},
      {"1.5e-7", 1.5e-7, "1.5E-7"},
      {"2.5E20", 2.5e20, "2.5E20"},
      {"1e10", 1e10, "1.0E10"},
      {"sqrt(2)", 1.4142135623730951, "1.4142135623730951"},
      {"sqrt(16)", 4.0, "4.0"},
      {"sin(0)", 0.0, "0.0"},
      {"cos(0)", 1.0, "1.0"},
      {"arctan(1) * 4", 3.141592653589793, "3.141592653589793"},
      {"ln(1)", 0.0, "0.0"},
      {"exp(1)", 2.718281828459045, "2.718281828459045"},
      {"int(-2.7)", -2.0, "2.0"},
      {"frac(2.75)", 0.75, "0.75"},
      {"abs(-2.5)", 2.5, "2.5"},
      {"sqr(1.5)", 2.25, "2.25"},
  };
  for (const RealCase& c : cases) {
    FoldResult r = fold_assigned(c.expression);
    ASSERT_TRUE(r.folded) << c.expression << ": " << r.reason;
    EXPECT_EQ(r.value.kind, FK_REAL) << c.expression;
    // An exact comparison on purpose: the folded value must be the same double, and a tolerance
    // would hide a loss in the last digit.
    EXPECT_EQ(r.value.real, c.value) << c.expression;
    EXPECT_EQ(real_literal_text(r.value.real < 0 ? -r.value.real : r.value.real), c.text) << c.expression;
  }
  // From reals back to ordinals. Trunc cuts toward zero, and round takes a half away from zero:
  // 2.5 gives 3 and -2.5 gives -3. Round(1e5) div 10 shows that the 32-bit intermediates hold here
  // too. An integer compared with a real is compared as a real, so 1 = 1.0 is true.
  const ValueCase whole[] = {
      {"trunc(2.7)", I, 2},  {"trunc(-2.7)", I, -2}, {"round(2.5)", I, 3},     {"round(-2.5)", I, -3},
      {"round(2.49)", I, 2}, {"trunc(R * 10)", I, 25}, {"round(1e5) div 10", I, 10000}, {"R > N", B, 0},
      {"R = 2.5", B, 1},     {"1 = 1.0", B, 1},      {"R < 3", B, 1},          {"Pi > 3.14", B, 1},
  };
  expect_values(whole, std::size(whole));
}

TEST(ConstantFolding, RealFailuresSayWhy) {
  // An overflow ends with a reason instead of folding to infinity, for which there is no literal.
  // Trunc is held to the 32-bit range, as its result may still be an intermediate. Div and mod
  // refuse a real even when the other operand is an integer; only "/" takes both.
  const FailureCase cases[] = {
      {"sqrt(-1)", "the square root of a negative number", ""},
      {"ln(0)", "the logarithm of a number that is not positive", ""},
      {"1 / 0", "it divides by zero", ""},
      {"R / 0.0", "it divides by zero", ""},
      {"R div 2", "'div' takes integers, not a real", ""},
      {"R mod 2", "'mod' takes integers, not a real", ""},
      {"trunc(1e10)", "the value of 'trunc' is outside -2147483648..2147483647", ""},
      {"exp(1000)", "a real value overflows", ""},
      {"1e308 * 10", "a real value overflows", ""},
      {"chr(R)", "'chr' takes an integer, not a real", ""},
      {"ord(R)", "'ord' takes an ordinal value, not a real", ""},
      {"succ(R)", "'succ' takes an ordinal value, not a real", ""},
      {"odd(R)", "'odd' takes an integer, not a real", ""},
      {"sin('a')", "'sin' takes a number, not a character", ""},
      {"not R", "'not' takes an integer or a boolean, not a real", ""},
      {"R and 1", "'and' takes two integers or two booleans", ""},
      {"R = 'a'", "'=' compares a real with a character", ""},
  };
  expect_failures(cases, std::size(cases));
}

struct StringCase {
  const char* expression;
  FoldedKind kind;
  const char* text;  // a string's characters, or the one character
};

TEST(ConstantFolding, Strings) {
  // The kind of a sum depends on its length: '' + 'x' has one character and folds to a character,
  // while '' + '' stays a string. In the row with \xE9 the C++ literal is split, because a
  // following "a" would be read as another digit of the hexadecimal escape.
  const StringCase cases[] = {
      {"'ab' + 'cd'", FK_STRING, "abcd"},   {"S + 'd'", FK_STRING, "abcd"},
      {"'a' + 'b'", FK_STRING, "ab"},       {"chr(65) + chr(66)", FK_STRING, "AB"},
      {"Letter + S", FK_STRING, "Aabc"},    {"S + Letter + S", FK_STRING, "abcAabc"},
      {"'it''s' + '!'", FK_STRING, "it's!"}, {"'' + ''", FK_STRING, ""},
      {"'\xE9' + 'a'", FK_STRING, "\xE9" "a"}, {"'' + 'x'", FK_CHARACTER, "x"},
      {"S", FK_STRING, "abc"},              {"'abc'", FK_STRING, "abc"},
  };
  for (const StringCase& c : cases) {
    FoldResult r = fold_assigned(c.expression);
    ASSERT_TRUE(r.folded) << c.expression << ": " << r.reason;
    EXPECT_EQ(r.value.kind, c.kind) << c.expression;
    // A character's code lies in value, not in text. The cast matters for codes above 127, which a
    // signed char would turn negative.
    if (c.kind == FK_STRING)
      EXPECT_EQ(r.value.text, c.text) << c.expression;
    else
      EXPECT_EQ(r.value.value, static_cast<unsigned char>(c.text[0])) << c.expression;
  }
  // Strings compare character by character and unsigned: 'b' > 'abc' is settled by the first
  // character, 98 against 97, before length counts. When one string is the start of the other, the
  // shorter is the smaller, as in 'ab' < 'abc'.
  const ValueCase values[] = {
      {"length(S)", I, 3},      {"length('a')", I, 1},      {"length('')", I, 0},       {"length(S + S)", I, 6},
      {"S = 'abc'", B, 1},      {"'abc' < 'abd'", B, 1},    {"'b' > 'abc'", B, 1},      {"'ab' < 'abc'", B, 1},
      {"S <> 'abc'", B, 0},     {"'a' = 'a' + ''", B, 1},   {"'\xE9' > 'z'", B, 1},     {"'' < 'a'", B, 1},
  };
  expect_values(values, std::size(values));
}

TEST(ConstantFolding, StringFailuresSayWhy) {
  // 200 and 100 characters, each within the limit of 255, so that only their sum of 300 breaks it.
  // The table keeps a pointer into this string, which therefore has to outlive it.
  std::string long_sum = "'" + std::string(200, 'a') + "' + '" + std::string(100, 'b') + "'";
  const FailureCase cases[] = {
      {"S + 1", "'+' takes two numbers or two strings, not a string and an integer", ""},
      {"1 + S", "'+' takes two numbers or two strings, not an integer and a string", ""},
      {"S - 'a'", "'-' takes numbers, not a string", ""},
      {"'a' + chr(13)", "the string holds the control character #13", ""},
      {"chr(0) + 'a'", "the string holds the control character #0", ""},
      {"length(5)", "'Length' takes a string, not an integer", ""},
      {"S < 1", "'<' compares a string with an integer", ""},
      {long_sum.c_str(), "the string is 300 characters long, longer than 255", ""},
  };
  expect_failures(cases, std::size(cases));
}

// SizeOf of a type or a variable is Turbo Pascal 7's size: a subrange the
// smallest integer type that holds it, a set a byte for each eight elements
// it spans, a record its fields added up with the largest variant.
TEST(ConstantFolding, SizeOfIsTurboPascalsSize) {
  // Rec is worked out as follows: a takes 2, b and c one each, r 6 and the tag k 1, which makes
  // 11. The variants share their space, so only the larger counts: three integers, 6 bytes,
  // against a pointer of 4. That gives 17, and Pair, an array of two, takes 34.
  const std::string types =
      "type\n"
      "  Small = 1..10; Shade = (Sa, Sb, Sc); Wide = -1..200; Big = -1..40000; Two = Sb..Sc;\n"
      "  Shades = set of Shade; Codes = set of 200..255;\n"
      "  Name = string[20]; Letters = set of 'a'..'z';\n"
      "  Rec = record a: integer; b, c: char; r: real;\n"
      "    case k: boolean of true: (p: ^integer); false: (y: array[1..3] of integer) end;\n"
      "  Grid = array[1..4, 0..2] of char; Pair = packed array[boolean] of Rec;\n"
      "var rv: Rec; fi: file of integer; tx: text;\n";
  // Wide needs 2 bytes, as -1..200 fits neither a signed nor an unsigned byte; Big needs 4 for the
  // same reason one size up. Name is 20 characters and a length byte. Letters spans 26 elements,
  // hence 4 bytes, and Codes 56, hence 7.
  const std::pair<const char*, int> cases[] = {
      {"SizeOf(integer)", 2}, {"SizeOf(real)", 6},  {"SizeOf(char)", 1},    {"SizeOf(boolean)", 1},
      {"SizeOf(Small)", 1},   {"SizeOf(Shade)", 1}, {"SizeOf(Wide)", 2},   {"SizeOf(Big)", 4},
      {"SizeOf(Name)", 21},   {"SizeOf(Letters)", 4}, {"SizeOf(Rec)", 17},  {"SizeOf(Grid)", 12},
      {"SizeOf(Pair)", 34},   {"SizeOf(rv)", 17},    {"SizeOf(fi)", 128},   {"SizeOf(tx)", 256},
      {"sizeof(Rec) * 2 + 1", 35}, {"SizeOf(Two)", 1},  {"SizeOf(Shades)", 1}, {"SizeOf(Codes)", 7},
  };
  for (const auto& [expression, size] : cases) {
    FoldResult r = fold_assigned(expression, types);
    ASSERT_TRUE(r.folded) << expression << ": " << r.reason;
    EXPECT_EQ(r.value.value, size) << expression;
    // The mark that a Turbo Pascal size went into the value must survive further arithmetic, as in
    // sizeof(Rec) * 2 + 1.
    EXPECT_TRUE(r.turbo_size) << expression;
  }
  // The argument has to be a name: an expression is refused even though 1 + 2 would itself fold.
  FoldResult not_a_name = fold_assigned("SizeOf(1 + 2)");
  EXPECT_FALSE(not_a_name.folded);
  EXPECT_EQ(not_a_name.reason, "'SizeOf' takes a type or a variable's name");
}

// What depends on where ORVEL places a variable has no value portel could know.
TEST(ConstantFolding, AddressesAreNotFolded) {
  for (const char* expression : {"Ofs(x)", "Seg(x) + 1", "Addr(x)"}) {
    FoldResult r = fold_assigned(expression, "", false);
    EXPECT_FALSE(r.folded) << expression;
    // Only the common phrase is looked for, not the whole reason. Seg(x) + 1 shows that the reason
    // of an operand passes up through the operator above it.
    EXPECT_NE(r.reason.find("depends on ORVEL's memory layout"), std::string::npos) << expression << ": " << r.reason;
  }
}

// A bound, a case label or a set's element takes no real and no string.
TEST(ConstantFolding, OrdinalPlacesTakeNoRealsOrStrings) {
  for (const char* expression : {"N * 2.5", "R", "S", "'abc'", "N / 1", "Pi", "'ab' + 'c'"}) {
    // What counts is the kind and not whether the value is whole: N / 1 equals 5 but is a real,
    // and so is refused here, though it folds where any value may stand.
    FoldResult r = fold_assigned(expression, "", true, CP_ORDINAL);
    EXPECT_FALSE(r.folded) << expression;
    EXPECT_EQ(r.reason, "it is not an integer, character or boolean expression") << expression;
  }
  // The counterpart: this sum is one character long, so it is a character and may stand in an
  // ordinal place.
  FoldResult c = fold_assigned("'a' + ''", "", true, CP_ORDINAL);
  ASSERT_TRUE(c.folded) << c.reason;
  EXPECT_EQ(c.value.kind, FK_CHARACTER);
  EXPECT_EQ(c.value.value, 97);
}

TEST(ConstantFolding, RealLiteralTexts) {
  // Small and large magnitudes switch to an exponent: 123456.75 prints plainly, 1e16 and 1e-5 do
  // not. 5e-324 and 1.7976931348623157e308 are the smallest and largest positive doubles, the ends
  // that the shortest-digits search has to reach.
  const std::pair<double, const char*> cases[] = {
      {0.5, "0.5"},           {3.0, "3.0"},      {0.0, "0.0"},          {1e-5, "1.0E-5"},
      {2.5e20, "2.5E20"},     {0.1, "0.1"},      {1e22, "1.0E22"},      {5e-324, "5.0E-324"},
      {123456.75, "123456.75"}, {1e16, "1.0E16"}, {1.7976931348623157e308, "1.7976931348623157E308"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(real_literal_text(value), text) << text;
}



// The constant rules put a sign before the first operand of a term, where it
// stands for the whole term: N_SHR(N_MINUS_CONST(8), 1) is -(8 shr 1).
TEST(ConstantFolding, SignBeforeATermSignsTheTerm) {
  Parsed t(std::string(prelude) + "begin end.\n");
  Conversion& cv = t.cv;
  auto num = [&](const char* text) { return make_int_const(cv, copy_string(cv, text)); };
  // The sign node wraps only the first operand, while the operators are built above it. The folder
  // therefore has to carry the sign outward to the end of the term.
  auto minus = [&](Node* n) { return make_node(cv, N_MINUS_CONST, {n}); };
  auto op = [&](int type, Node* a, Node* b) { return make_node(cv, type, {a, b}); };
  struct SignCase {
    Node* tree;
    const char* text;
    int value;
  };
  // Traced: -6 and 3 is -(6 and 3) = -2, where the pattern of -6 would give 2. The sign reaches
  // over every operator of the term, so -8 shr 1 * 3 is -(4 * 3) = -12, but it stops at an
  // addition: -8 shr 1 + 10 is -4 + 10 = 6. Parentheses keep the sign inside, so (-1) shr 15 is 1.
  const SignCase cases[] = {
      {op(N_SHR, minus(num("8")), num("1")), "-8 shr 1", -4},
      {op(N_AND, minus(num("6")), num("3")), "-6 and 3", -2},
      {op(N_SHR, minus(num("1")), num("15")), "-1 shr 15", 0},
      {op(N_MUL, op(N_SHR, minus(num("8")), num("1")), num("3")), "-8 shr 1 * 3", -12},
      {op(N_ADD, op(N_SHR, minus(num("8")), num("1")), num("10")), "-8 shr 1 + 10", 6},
      {op(N_SUB, minus(num("8")), num("1")), "-8 - 1", -9},
      {op(N_SHR, make_node(cv, N_PAREN, {minus(num("1"))}), num("15")), "(-1) shr 15", 1},
      {op(N_DIV, minus(num("7")), num("2")), "-7 div 2", -3},
      {minus(num("32768")), "-32768", -32768},
  };
  for (const SignCase& c : cases) {
    // The printed text is checked on the same tree, so that the value and the source a reader
    // would see agree on what the sign covers.
    EXPECT_EQ(expression_text(c.tree), c.text);
    FoldResult r = fold_constant(cv, c.tree);
    ASSERT_TRUE(r.folded) << c.text << ": " << r.reason;
    EXPECT_EQ(r.value.kind, FK_INTEGER) << c.text;
    EXPECT_EQ(r.value.value, c.value) << c.text;
  }
  // 32768 stands alone as an operand of shr: an intermediate of 32 bits,
  // shifted as one, so that the term is -(32768 shr 1).
  FoldResult r = fold_constant(cv, op(N_SHR, minus(num("32768")), num("1")));
  ASSERT_TRUE(r.folded) << r.reason;
  EXPECT_EQ(r.value.value, -16384);
}

// A sign before parentheses stands for the whole term too: -(8) shr 1 is
// -(8 shr 1); within them it is the operand's own: (-8) shr 1 shifts the
// pattern of -8.
TEST(ConstantFolding, SignBeforeParenthesesSignsTheTerm) {
  Parsed t(std::string(prelude) + "begin end.\n");
  Conversion& cv = t.cv;
  auto num = [&](const char* text) { return make_int_const(cv, copy_string(cv, text)); };
  auto paren = [&](Node* n) { return make_node(cv, N_PAREN, {n}); };
  auto op = [&](int type, Node* a, Node* b) { return make_node(cv, type, {a, b}); };
  struct SignCase {
    Node* tree;
    const char* text;
    int value;
  };
  // (-8) shr 1 shifts 65528 and gives 32764, whereas -(8) shr 1 is -4. Both kinds of sign node
  // occur: N_UMINUS and N_UPLUS over parentheses, N_MINUS_CONST over a literal inside them.
  const SignCase cases[] = {
      {make_node(cv, N_UMINUS, {paren(op(N_MOD, num("300"), num("7")))}), "-(300 mod 7)", -6},
      {op(N_SHR, make_node(cv, N_UMINUS, {paren(num("8"))}), num("1")), "-(8) shr 1", -4},
      {op(N_SHR, paren(make_node(cv, N_MINUS_CONST, {num("8")})), num("1")), "(-8) shr 1", 32764},
      {op(N_DIV, paren(make_node(cv, N_MINUS_CONST, {num("300")})), num("2")), "(-300) div 2", -150},
      {op(N_MUL, make_node(cv, N_UPLUS, {paren(num("8"))}), num("2")), "+(8) * 2", 16},
      {op(N_ADD, make_node(cv, N_UMINUS, {paren(num("8"))}), num("10")), "-(8) + 10", 2},
  };
  for (const SignCase& c : cases) {
    EXPECT_EQ(expression_text(c.tree), c.text);
    FoldResult r = fold_constant(cv, c.tree);
    ASSERT_TRUE(r.folded) << c.text << ": " << r.reason;
    EXPECT_EQ(r.value.value, c.value) << c.text;
  }
}

TEST(ConstantFolding, ExpressionText) {
  // Spacing and the letter case of operators are made uniform, and a name prints as it was
  // declared, so max*2 becomes Max * 2. Literals keep their spelling: 2.50 and $ff are not
  // recomputed. The character '\xE9' prints as #233, which keeps the text plain ASCII.
  const std::pair<const char*, const char*> cases[] = {
      {"max*2", "Max * 2"},
      {"N  DIV   2", "N div 2"},
      {"v SHL 1", "v shl 1"},
      {"x<>v", "x <> v"},
      {"NOT Yes", "not Yes"},
      {"-N", "-N"},
      {"+N", "+N"},
      {"(N+1)*2", "(N + 1) * 2"},
      {"ORD('A')", "ord('A')"},
      {"succ(N,1)", "succ(N, 1)"},
      {"f", "f"},
      {"''''", "''''"},
      {"#13", "#13"},
      {"'\xE9'", "#233"},
      {"'it''s'", "'it''s'"},
      {"2.50", "2.50"},
      {"$ff", "$ff"},
      {"N in [1..3,N]", "N in [1..3, N]"},
      {"S[1]", "S[1]"},
      {"-(N mod 7)", "-(N mod 7)"},
      {"(-N)  div 2", "(-N) div 2"},
      {"Pi/180", "Pi / 180"},
      {"'ab'+chr(65)", "'ab' + chr(65)"},
      {"1.5e-7", "1.5e-7"},
  };
  for (const auto& [source, text] : cases) {
    // Neither the parse status nor folding is checked here, because the text must also come out
    // for expressions that are refused elsewhere, such as S[1], or that hold a variable, such as v
    // shl 1.
    Assignment t(source);
    EXPECT_EQ(expression_text(t.value()), text) << source;
  }
  Parsed t(std::string(prelude) + "begin end.\n");
  EXPECT_EQ(expression_text(const_decl(t, "Neg")->kid(1)), "-5");
  EXPECT_EQ(expression_text(const_decl(t, "NegMax")->kid(1)), "-Max");
}

TEST(ConstantFolding, FoldedValueNodes) {
  // The program's own constant named true is there to catch a folder that looks the name up in the
  // program's scope: its booleans would then come out as 0.
  Parsed t(std::string(prelude) + "const true = 0;\nbegin end.\n");
  Conversion& cv = t.cv;
  Node* five = folded_value_node(cv, {FK_INTEGER, 5});
  EXPECT_EQ(show(five), "5");
  EXPECT_EQ(five->type, N_INT_CONST);
  EXPECT_EQ(five->slot(1).number, 5);
  Node* minus_five = folded_value_node(cv, {FK_INTEGER, -5});
  EXPECT_EQ(show(minus_five), "(MINUS_CONST 5)");
  EXPECT_EQ(minus_five->kid(0)->slot(1).number, 5);
  // The magnitude 32768 is one more than the largest integer, yet the node has to hold it, since
  // the lowest integer can only be written as a sign over it.
  Node* lowest = folded_value_node(cv, {FK_INTEGER, -32768});
  EXPECT_EQ(show(lowest), "(MINUS_CONST 32768)");
  EXPECT_EQ(lowest->kid(0)->slot(1).number, 32768);
  Node* letter = folded_value_node(cv, {FK_CHARACTER, 65});
  EXPECT_EQ(letter->type, N_CHAR_CONST);
  EXPECT_EQ(letter->slot(0).number, 65);
  // The built-in true, although the program declares a constant of that name.
  for (int value : {0, 1}) {
    Node* truth = folded_value_node(cv, {FK_BOOLEAN, value});
    ASSERT_EQ(truth->type, N_NAME);
    Symbol* s = as_symbol(truth->slot(0).node);
    EXPECT_STREQ(s->name, value ? "true" : "false");
    EXPECT_TRUE(s->sym_flags & SF_BUILTIN);
    EXPECT_EQ(s->number, value ? -34 : -33);
  }
  // A real is a literal of its magnitude, under a minus sign when negative;
  // a string is its text after a quote, with that text's length.
  Node* deg = folded_value_node(cv, FoldedValue(3.141592653589793 / 180));
  EXPECT_EQ(deg->type, N_REAL_CONST);
  EXPECT_EQ(show(deg), "0.017453292519943295");
  EXPECT_EQ(show(folded_value_node(cv, FoldedValue(-2.5))), "(MINUS_CONST 2.5)");
  // A negative zero is not less than zero, so it gets no minus sign.
  EXPECT_EQ(show(folded_value_node(cv, FoldedValue(-0.0))), "0.0");
  Node* hello = folded_value_node(cv, FoldedValue(std::string("it's")));
  EXPECT_EQ(hello->type, N_STRING_CONST);
  EXPECT_STREQ(hello->slot(0).text, "'it's");
  // The length counts the leading quote: four characters and one make 5. The quote inside the
  // string is stored once and doubled only when printed.
  EXPECT_EQ(hello->slot(1).number, 5);
  EXPECT_EQ(expression_text(hello), "'it''s'");
  // Each node folds back to its value.
  EXPECT_EQ(fold_constant(cv, lowest).value.value, -32768);
  EXPECT_EQ(fold_constant(cv, letter).value.kind, FK_CHARACTER);
  EXPECT_EQ(fold_constant(cv, deg).value.real, 3.141592653589793 / 180);
  EXPECT_EQ(fold_constant(cv, hello).value.text, "it's");
}

// A library constant folds through its declaration once the library's
// declarations have been read, and not before.
TEST(ConstantFolding, LibraryConstantsFoldThroughTheirDeclarations) {
  LibraryConversion t;
  t.load(const_library());  // const x = 1
  // The library's scope is opened first, because the reference to x below is made from its name
  // alone.
  push_scope(t.cv, t.cv.library.scope, false);
  Node* sum = make_node(t.cv, N_ADD, {make_name_ref(t.cv, "x"), make_int_const(t.cv, copy_string(t.cv, "1"))});
  // The same tree is folded twice. The first attempt must leave nothing behind in it that would
  // spoil the second, which gives 1 + 1 = 2.
  EXPECT_EQ(fold_constant(t.cv, sum).reason, "the library's value of 'x' is not at hand");
  read_library_declarations(t.cv);
  FoldResult r = fold_constant(t.cv, sum);
  ASSERT_TRUE(r.folded) << r.reason;
  EXPECT_EQ(r.value.value, 2);
}

// In the small model hi is the library's function; its body is not needed.
TEST(ConstantFolding, LibraryHiIsTheStandardOne) {
  LibraryConversion t;
  Bytes f;
  // A library that holds a single symbol, the function hi. Its declarations are never read in this
  // test, so the folder has only the name and the symbol to go by; a function of the program's
  // own, like ord above, is refused instead.
  f.header(1).node(2).table().symbol("hi", K_FUNCTION).end_table();
  t.load(f);
  push_scope(t.cv, t.cv.library.scope, false);
  Node* args = make_list(t.cv, make_int_const(t.cv, copy_string(t.cv, "$1234")));
  FoldResult r = fold_constant(t.cv, make_node(t.cv, N_FUNC_CALL, {make_name_ref(t.cv, "hi"), args}));
  ASSERT_TRUE(r.folded) << r.reason;
  EXPECT_EQ(r.value.value, 18);
}

// A long chain of operators nests as deep as it is long; it folds and prints
// without exhausting the stack. Constants declared through one another nest
// too, and past a limit end with a reason.
TEST(ConstantFolding, LongChainsAndDeepNesting) {
  std::string sum = "0";
  // Additions and subtractions take turns, so the running value stays at 0 or 1 and no range is
  // touched; only the depth of 20000 operators is tried. The text is spaced as the printer spaces
  // it, so it can be compared whole.
  for (int i = 0; i < 20000; i++) sum += i % 2 ? " - 1" : " + 1";
  Assignment t(sum);
  FoldResult r = fold_constant(t.cv, t.value());
  ASSERT_TRUE(r.folded) << r.reason;
  EXPECT_EQ(r.value.value, 0);
  EXPECT_EQ(expression_text(t.value()), sum);

  // Each constant is declared as the one before it, so folding the last walks through all n
  // declarations down to C0 = 1.
  auto chain = [](int n) {
    std::string decls = "const C0 = 1;\n";
    for (int i = 1; i <= n; i++) decls += "  C" + std::to_string(i) + " = C" + std::to_string(i - 1) + ";\n";
    return decls;
  };
  FoldResult shallow = fold_assigned("C900 + 1", chain(900));
  ASSERT_TRUE(shallow.folded) << shallow.reason;
  EXPECT_EQ(shallow.value.value, 2);
  // Together with the 900 above, this places the limit somewhere between the two depths; a new
  // limit outside them needs new numbers here.
  EXPECT_EQ(fold_assigned("C1100 + 1", chain(1100)).reason, "it is nested too deeply");
}

// Constants that refer to one another in a circle (which only a name taken
// over by a later declaration makes possible) end with a reason.
TEST(ConstantFolding, CircularConstants) {
  Parsed t(std::string(prelude) + "const A = 1; B = 2;\nbegin end.\n");
  Conversion& cv = t.cv;
  Node* a = const_decl(t, "A");
  Node* b = const_decl(t, "B");
  // The program is parsed with harmless values first and the declarations are then rewired to A =
  // B + 1 and B = A, each pointing at the other's symbol.
  set_kid(a, 1, make_node(cv, N_ADD, {make_node(cv, N_NAME, {b->kid(0)}), make_int_const(cv, copy_string(cv, "1"))}));
  set_kid(b, 1, make_node(cv, N_NAME, {a->kid(0)}));
  // Folding B asks for A, which asks for B again while it is still being worked out. The reason
  // names that constant, and it is not the one for deep nesting, so the circle has to be noticed
  // before the depth limit ends it.
  EXPECT_EQ(fold_constant(cv, make_node(cv, N_NAME, {b->kid(0)})).reason, "'B' depends on its own value");
}

}  // namespace
