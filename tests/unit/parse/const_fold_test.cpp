// Folding of constant expressions with 16-bit integer arithmetic, the nodes
// of folded values and the text of expressions, on trees that the grammar
// builds from whole programs (and a few built by hand where only the
// constant rules would build them). Exists for an extension of the original
// dialect: the constant expressions of Turbo Pascal 4 and later. Expected
// values follow Turbo Pascal's rules, worked out by hand.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>

#include "memory/alloc.h"
#include "parse/const_fold.h"
#include "parse/expression_text.h"
#include "parse/helpers.h"
#include "savefile/library_support.h"
#include "stmt_support.h"
#include "symbols/symbol.h"

namespace {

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
  Node* value() const {
    Node* body = this->body();
    if (!body || list_count(body) == 0 || body->kid(0)->type != N_ASSIGN) return nullptr;
    return body->kid(0)->kid(1);
  }
};

FoldResult fold_assigned(const std::string& expression, const std::string& declarations = "", bool small_model = true) {
  Assignment t(expression, declarations, small_model);
  EXPECT_EQ(t.status, 0) << expression << "\n" << t.errors();
  EXPECT_EQ(t.error_count(), 0) << expression << "\n" << t.errors();
  return fold_constant(t.cv, t.value());
}

// The N_CONST_DECL of a name among the program's declarations.
Node* const_decl(Parsed& t, const char* name) {
  Node* found = nullptr;
  walk_tree(t.program->kid(3), [&](Node* n) {
    if (n->type == N_CONST_DECL && names_equal(as_symbol(n->kid(0))->name, name)) found = n;
    return !found;
  });
  return found;
}

struct ValueCase {
  const char* expression;
  FoldedKind kind;
  int value;
};

constexpr FoldedKind I = FK_INTEGER, C = FK_CHARACTER, B = FK_BOOLEAN;

void expect_values(const ValueCase* cases, size_t n, bool small_model = true) {
  for (size_t k = 0; k < n; k++) {
    FoldResult r = fold_assigned(cases[k].expression, "", small_model);
    ASSERT_TRUE(r.folded) << cases[k].expression << ": " << r.reason;
    EXPECT_EQ(r.value.kind, cases[k].kind) << cases[k].expression;
    EXPECT_EQ(r.value.value, cases[k].value) << cases[k].expression;
  }
}

TEST(ConstantFolding, LiteralsAndConstants) {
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
  const ValueCase cases[] = {
      {"hi($1234)", I, 18}, {"lo($1234)", I, 52}, {"hi(-1)", I, 255}, {"lo(-2)", I, 254}, {"Hi(256)", I, 1},
  };
  expect_values(cases, std::size(cases), false);
}

struct FailureCase {
  const char* expression;
  const char* reason;
  const char* declarations;
};

TEST(ConstantFolding, FailuresSayWhy) {
  const FailureCase cases[] = {
      {"N * 2.5", "it is not an integer, character or boolean expression", ""},
      {"R", "it is not an integer, character or boolean expression", ""},
      {"S", "it is not an integer, character or boolean expression", ""},
      {"'abc'", "it is not an integer, character or boolean expression", ""},
      {"N / 1", "it is not an integer, character or boolean expression", ""},
      {"N in [1, 5]", "it is not an integer, character or boolean expression", ""},
      {"S[1]", "it is not an integer, character or boolean expression", ""},
      {"v + 1", "'v' is a variable", ""},
      {"T * 2", "'T' is a typed constant", ""},
      {"foo + 1", "'foo' has not been declared", ""},
      {"ord('A')", "'ord' is the program's own function, not the standard one",
       "function ord(c: char): integer; begin ord := 1 end;\n"},
      {"f(3)", "'f' is a function", ""},
      {"f", "'f' is a function", ""},
      {"N(3)", "'N' is a constant, not a function", ""},
      {"q", "'q' is a procedure", ""},
      {"integer", "'integer' is a type", ""},
      {"red", "'red' is an enumeration constant, folded only as the argument of ord", ""},
      {"succ(red)", "'red' is an enumeration constant, folded only as the argument of ord", ""},
      {"Pi", "'Pi' is a built-in constant without a value to fold", ""},
      {"hi($1234)", "'hi' has not been declared", ""},  // small model, no library
      {"40000", "the value 40000 is outside -32768..32767", ""},
      {"-40000", "the value -40000 is outside -32768..32767", ""},
      {"$10000", "the value $10000 is outside $0000..$FFFF", ""},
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
      {"'a' + 1", "'+' takes integers, not a character", ""},
      {"N * true", "'*' takes integers, not a boolean", ""},
      {"N = 'A'", "'=' compares an integer with a character", ""},
      {"1 and true", "'and' takes two integers or two booleans", ""},
      {"'a' or 'b'", "'or' takes two integers or two booleans", ""},
      {"not 'A'", "'not' takes an integer or a boolean, not a character", ""},
      {"-true", "'-' takes an integer, not a boolean", ""},
      {"chr('A')", "'chr' takes an integer, not a character", ""},
      {"odd(true)", "'odd' takes an integer, not a boolean", ""},
      {"ord", "'ord' takes one argument", ""},
      {"ord(1, 2)", "'ord' takes one argument", ""},
      {"nil", "it is not an integer, character or boolean expression", ""},
  };
  for (const FailureCase& c : cases) {
    FoldResult r = fold_assigned(c.expression, c.declarations);
    EXPECT_FALSE(r.folded) << c.expression;
    EXPECT_EQ(r.reason, c.reason) << c.expression;
  }
}

// The constant rules put a sign before the first operand of a term, where it
// stands for the whole term: N_SHR(N_MINUS_CONST(8), 1) is -(8 shr 1).
TEST(ConstantFolding, SignBeforeATermSignsTheTerm) {
  Parsed t(std::string(prelude) + "begin end.\n");
  Conversion& cv = t.cv;
  auto num = [&](const char* text) { return make_int_const(cv, copy_string(cv, text)); };
  auto minus = [&](Node* n) { return make_node(cv, N_MINUS_CONST, {n}); };
  auto op = [&](int type, Node* a, Node* b) { return make_node(cv, type, {a, b}); };
  struct SignCase {
    Node* tree;
    const char* text;
    int value;
  };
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
    EXPECT_EQ(expression_text(c.tree), c.text);
    FoldResult r = fold_constant(cv, c.tree);
    ASSERT_TRUE(r.folded) << c.text << ": " << r.reason;
    EXPECT_EQ(r.value.kind, FK_INTEGER) << c.text;
    EXPECT_EQ(r.value.value, c.value) << c.text;
  }
  // 32768 stands alone as an operand of shr, so it is out of range.
  FoldResult r = fold_constant(cv, op(N_SHR, minus(num("32768")), num("1")));
  EXPECT_EQ(r.reason, "the value 32768 is outside -32768..32767");
}

TEST(ConstantFolding, ExpressionText) {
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
  };
  for (const auto& [source, text] : cases) {
    Assignment t(source);
    EXPECT_EQ(expression_text(t.value()), text) << source;
  }
  Parsed t(std::string(prelude) + "begin end.\n");
  EXPECT_EQ(expression_text(const_decl(t, "Neg")->kid(1)), "-5");
  EXPECT_EQ(expression_text(const_decl(t, "NegMax")->kid(1)), "-Max");
}

TEST(ConstantFolding, FoldedValueNodes) {
  Parsed t(std::string(prelude) + "const true = 0;\nbegin end.\n");
  Conversion& cv = t.cv;
  Node* five = folded_value_node(cv, {FK_INTEGER, 5});
  EXPECT_EQ(show(five), "5");
  EXPECT_EQ(five->type, N_INT_CONST);
  EXPECT_EQ(five->slot(1).number, 5);
  Node* minus_five = folded_value_node(cv, {FK_INTEGER, -5});
  EXPECT_EQ(show(minus_five), "(MINUS_CONST 5)");
  EXPECT_EQ(minus_five->kid(0)->slot(1).number, 5);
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
  // Each node folds back to its value.
  EXPECT_EQ(fold_constant(cv, lowest).value.value, -32768);
  EXPECT_EQ(fold_constant(cv, letter).value.kind, FK_CHARACTER);
}

// A library constant folds through its declaration once the library's
// declarations have been read, and not before.
TEST(ConstantFolding, LibraryConstantsFoldThroughTheirDeclarations) {
  LibraryConversion t;
  t.load(const_library());  // const x = 1
  push_scope(t.cv, t.cv.library.scope, false);
  Node* sum = make_node(t.cv, N_ADD, {make_name_ref(t.cv, "x"), make_int_const(t.cv, copy_string(t.cv, "1"))});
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
  for (int i = 0; i < 20000; i++) sum += i % 2 ? " - 1" : " + 1";
  Assignment t(sum);
  FoldResult r = fold_constant(t.cv, t.value());
  ASSERT_TRUE(r.folded) << r.reason;
  EXPECT_EQ(r.value.value, 0);
  EXPECT_EQ(expression_text(t.value()), sum);

  auto chain = [](int n) {
    std::string decls = "const C0 = 1;\n";
    for (int i = 1; i <= n; i++) decls += "  C" + std::to_string(i) + " = C" + std::to_string(i - 1) + ";\n";
    return decls;
  };
  FoldResult shallow = fold_assigned("C900 + 1", chain(900));
  ASSERT_TRUE(shallow.folded) << shallow.reason;
  EXPECT_EQ(shallow.value.value, 2);
  EXPECT_EQ(fold_assigned("C1100 + 1", chain(1100)).reason, "it is nested too deeply");
}

// Constants that refer to one another in a circle (which only a name taken
// over by a later declaration makes possible) end with a reason.
TEST(ConstantFolding, CircularConstants) {
  Parsed t(std::string(prelude) + "const A = 1; B = 2;\nbegin end.\n");
  Conversion& cv = t.cv;
  Node* a = const_decl(t, "A");
  Node* b = const_decl(t, "B");
  set_kid(a, 1, make_node(cv, N_ADD, {make_node(cv, N_NAME, {b->kid(0)}), make_int_const(cv, copy_string(cv, "1"))}));
  set_kid(b, 1, make_node(cv, N_NAME, {a->kid(0)}));
  EXPECT_EQ(fold_constant(cv, make_node(cv, N_NAME, {b->kid(0)})).reason, "'B' depends on its own value");
}

}  // namespace
