// Turbo Pascal 4 to 7's System routines that ORVEL lacks, rewritten as the
// parse meets them: the statements and values they become, the labels that
// Break and Continue go to, const parameters, procedural types, and the
// errors where no rewrite means what Turbo Pascal means.
#include <gtest/gtest.h>

#include <string>

#include "parse/extensions.h"
#include "stmt_support.h"

namespace {

const char declarations[] =
    "program p;\n"
    "type Colour = (Red, Green, Blue); Small = 1..10; Signed = -5..5;\n"
    "var i: integer; c: char; k: Colour; s: Small; r: real; b: boolean;\n"
    "    letters: set of char; name: string[20]; a: array [Small] of integer;\n"
    "function f(n: integer): integer; begin f := n end;\n";

// The program's statements after the parse and its finishing steps.
struct Rewritten : Parsed {
  // The body starts on a line of its own, right after begin. Passing other declarations replaces
  // the standard ones completely, including the program heading, so they must bring their own.
  explicit Rewritten(const std::string& body, const std::string& decls = declarations)
      : Parsed(decls + "begin\n" + body + "\nend.\n") {
    // The finishing steps work on a complete tree, so they are left out when the parse gave no
    // program or counted an error. In that case the messages a test sees are those of the parse
    // alone.
    if (program && error_count() == 0) finish_extensions(cv);
  }
};

// Without an amount the step is succ or pred, which suits any ordinal type. With one, integers and
// subranges use plain arithmetic, while a char goes through ord and back through chr. The variable
// appears on both sides of the assignment, so Dec(a[i]) repeats the index. The amount appears
// once, which is why a call such as f(2) is allowed there. Sets add or subtract a set of one
// element, and 'x' prints as #120.
TEST(SystemRewrites, IncAndDecBecomeAssignments) {
  struct Case {
    const char* statement;
    const char* tree;
  };
  const Case cases[] = {
      {"Inc(i)", "[(ASSIGN i (FUNC_CALL succ [i]))]"},
      {"Inc(i, 3)", "[(ASSIGN i (ADD i 3))]"},
      {"Dec(i)", "[(ASSIGN i (FUNC_CALL pred [i]))]"},
      {"Dec(i, f(2))", "[(ASSIGN i (SUB i (FUNC_CALL f [2])))]"},
      {"Inc(c)", "[(ASSIGN c (FUNC_CALL succ [c]))]"},
      {"Inc(c, 2)", "[(ASSIGN c (FUNC_CALL chr [(ADD (FUNC_CALL ord [c]) 2)]))]"},
      {"Dec(c, i)", "[(ASSIGN c (FUNC_CALL chr [(SUB (FUNC_CALL ord [c]) i)]))]"},
      {"Inc(k)", "[(ASSIGN k (FUNC_CALL succ [k]))]"},
      {"Dec(b)", "[(ASSIGN b (FUNC_CALL pred [b]))]"},
      {"Inc(s, 4)", "[(ASSIGN s (ADD s 4))]"},
      {"Dec(a[i])", "[(ASSIGN (INDEX a i) (FUNC_CALL pred [(INDEX a i)]))]"},
      {"Include(letters, 'x')", "[(ASSIGN letters (ADD letters (SET [#120])))]"},
      {"Exclude(letters, c)", "[(ASSIGN letters (SUB letters (SET [c])))]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    Rewritten t(c.statement);
    EXPECT_EQ(t.errors(), "");
    EXPECT_EQ(t.statements(), c.tree);
  }
}

// A type and a variable of that type give the same answer, and an array answers with the bounds of
// its index: a is indexed by Small, so 10 and 1. A string[20] runs from 0 to 20. Negative bounds
// are built from a sign and a number, and the lowest integer is written as -32767 - 1, because
// 32768 would itself exceed the highest integer.
TEST(SystemRewrites, HighAndLowAreTheBounds) {
  struct Case {
    const char* statement;
    const char* tree;
  };
  const Case cases[] = {
      {"i := High(Small)", "[(ASSIGN i 10)]"},
      {"i := Low(s)", "[(ASSIGN i 1)]"},
      {"i := High(a) - Low(a)", "[(ASSIGN i (SUB 10 1))]"},
      {"i := High(name)", "[(ASSIGN i 20)]"},
      {"i := Low(name)", "[(ASSIGN i 0)]"},
      {"k := High(Colour)", "[(ASSIGN k Blue)]"},
      {"k := Low(k)", "[(ASSIGN k Red)]"},
      {"i := High(integer)", "[(ASSIGN i 32767)]"},
      {"i := Low(integer)", "[(ASSIGN i (SUB (UMINUS 32767) 1))]"},
      {"i := Low(Signed)", "[(ASSIGN i (UMINUS 5))]"},
      {"c := High(char)", "[(ASSIGN c #255)]"},
      {"b := High(boolean)", "[(ASSIGN b true)]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    Rewritten t(c.statement);
    EXPECT_EQ(t.errors(), "");
    EXPECT_EQ(t.statements(), c.tree);
  }
}

// In a constant the call stays the expression's text and is folded.
TEST(SystemRewrites, HighInAConstantIsFolded) {
  // High(Small) is 10, so N is 11, and the array after it uses N as a bound. The CONST_DECL
  // carries both the folded number and the expression as written, where High remains.
  Rewritten t("", "program p; type Small = 1..10; const N = High(Small) + 1; var v: array [1..N] of integer;\n");
  ASSERT_NE(t.program, nullptr) << t.errors();
  EXPECT_EQ(t.errors(), "");
  EXPECT_EQ(show(t.program->kid(3)->kid(1)), "(CONST_SECTION [(CONST_DECL N 11 High(Small) + 1)])");
}

// Continue goes to a label at the end of the loop's body, Break to one
// right after the loop; each loop's labels are its own, made when first
// needed under the lowest numbers the routine leaves free, and declared in
// its label section.
TEST(SystemRewrites, BreakAndContinueBecomeGotos) {
  // The program already has label 2, so the numbers handed out are 1, 3, 4 and 5, in the order the
  // loops first need them: the for loop's Continue, the while loop's Break, the for loop's Break,
  // and the Continue in the repeat.
  Rewritten t(
      "for i := 1 to 10 do begin\n"
      "  if i = 3 then Continue;\n"
      "  while true do Break;\n"
      "  if i = 8 then Break\n"
      "end;\n"
      "repeat Continue until true",
      "program p; label 2; var i: integer;\n");
  ASSERT_NE(t.program, nullptr) << t.errors();
  EXPECT_EQ(t.errors(), "");
  // Label 3 stands inside the for body, right after the while that it leaves. Label 1 closes that
  // body, so a jump to it goes on to the next round, and label 4 follows the whole for. In the
  // repeat, label 5 is the last statement of the list, so the until condition is still tested
  // after Continue.
  EXPECT_EQ(t.statements(),
            "[(FOR_TO i 1 10 [(IF (EQ i 3) [(GOTO 1)]) (WHILE true [(GOTO 3)]) (LABEL_STMT 3) (IF (EQ i 8) [(GOTO 4)])"
            " (LABEL_STMT 1)]) (LABEL_STMT 4) (REPEAT [(GOTO 5) (LABEL_STMT 5)] true)]");
  // New labels are added behind the declared one in the existing section, in the order they were
  // made, not sorted.
  EXPECT_EQ(show(t.program->kid(3)->kid(0)), "(LABEL_SECTION [2 1 3 4 5])");
}

// The numbering starts from what the routine itself leaves free, here 1. Since q has no label
// section, one is made and put ahead of its var section, where Pascal's order of declarations
// wants it. The label stands in the routine's statement list, after the loop.
TEST(SystemRewrites, ARoutineGetsALabelSectionOfItsOwn) {
  Rewritten t("q(1)",
              "program p;\n"
              "procedure q(n: integer);\n"
              "var j: integer;\n"
              "begin for j := 1 to n do Break end;\n");
  ASSERT_NE(t.program, nullptr) << t.errors();
  EXPECT_EQ(t.errors(), "");
  Node* routine = t.program->kid(3)->kid(0);
  EXPECT_EQ(show(node_declarations(routine)), "[(LABEL_SECTION [1]) (VAR_SECTION [(VAR_DECL [j] integer <1>)])]");
  EXPECT_EQ(show(routine->kid(4)), "[(FOR_TO j 1 n [(GOTO 1)]) (LABEL_STMT 1)]");
}

// A plain Parsed is enough, since this change needs no finishing step. The dropped word is kept as
// one comment for each const group, so n, which has none, adds no comment, and x and y share one.
TEST(SystemRewrites, ConstParametersAreValueParametersWithTheWordAsAComment) {
  Parsed t("program p; procedure q(const s: real; n: integer; const x, y: char); begin end; begin end.");
  ASSERT_NE(t.program, nullptr) << t.errors();
  Node* routine = t.program->kid(3)->kid(0);
  EXPECT_EQ(show(routine->kid(1)), "[(VALUE_PARAM [s] real) (VALUE_PARAM [n] integer) (VALUE_PARAM [x y] char)]");
  EXPECT_EQ(show(routine->kid(2)), "[{const s} {const x, y}]");
}

// One declaration f, g: Fn must split into two FUNC_PARAM nodes, each with its own copy of the
// heading in the printed tree, because a procedural parameter declares a single name. The type
// declarations survive as comments ahead of the other declarations.
TEST(SystemRewrites, ProceduralTypesBecomeProceduralParameters) {
  Rewritten t("",
              "program p;\n"
              "type Fn = function (x: real): real; Act = procedure (var n: integer);\n"
              "var i: integer;\n"
              "function Apply(f, g: Fn; a: Act): real; begin a(i); Apply := f(g(1.0)) end;\n");
  ASSERT_NE(t.program, nullptr) << t.errors();
  EXPECT_EQ(t.errors(), "");
  Node* declarations = t.program->kid(3);
  Node* apply = declarations->kid(1);
  EXPECT_EQ(show(apply->kid(1)),
            "[(FUNC_PARAM f [(VALUE_PARAM [x] real)] real) (FUNC_PARAM g [(VALUE_PARAM [x] real)] real)"
            " (PROC_PARAM a [(VAR_PARAM [n] integer)])]");
  EXPECT_EQ(show(t.program->kid(2)),
            "[{type Fn = function(x: real): real} {type Act = procedure(var n: integer)}]");
  // The type section held procedural types alone and is gone.
  EXPECT_EQ(show(declarations->kid(0)), "(VAR_SECTION [(VAR_DECL [i] integer <1>)])");
  // Calls through the parameters look like calls of ordinary routines, both as a statement and
  // nested inside an expression.
  EXPECT_EQ(show(apply->kid(5)), "[(PROC_CALL a [i]) (ASSIGN Apply (FUNC_CALL f [(FUNC_CALL g [1.0])]))]");
}

TEST(SystemRewrites, ErrorsNameTheCallAndWhy) {
  // A name alone at the end of its line is reported at the line where the
  // parser sees that it ends, as undeclared names are.
  struct Case {
    const char* statement;
    const char* message;
    int line = 7;
  };
  // The reasons differ by argument. In a[f(1)] the call is part of the variable, which the
  // assignment would write twice, unlike a call in the amount. An enumeration can step by one
  // through succ but has no arithmetic for Inc(k, 2). The remaining cases are a wrong type, a
  // wrong number of arguments, or a name used where its rewrite has no meaning.
  const Case cases[] = {
      {"Inc(a[f(1)])", "Inc(a[f(1)]) cannot become an assignment: it would call f twice"},
      {"Inc(k, 2)", "Inc(k, 2) cannot become an assignment: k is of an enumeration, which ORVEL cannot count in steps"},
      {"Dec(r)", "Dec(r) cannot become an assignment: r is of no ordinal type"},
      {"Inc(1)", "Inc(1) cannot become an assignment: 1 is no variable"},
      {"Inc(i, 1, 2)", "Inc takes a variable and an optional amount: Inc(i, 1, 2)"},
      {"Include(letters)", "Include takes a set variable and an element: Include(letters)"},
      {"Break",
       "Break stands outside any loop: portel rewrites it only as a statement inside a for, while or repeat loop", 8},
      {"i := High(r)", "High(r) cannot be converted: portel rewrites High only as High(x) of an ordinal type, an array "
                       "or a string, or of a variable of one"},
      {"i := Inc", "Inc cannot be converted here: portel rewrites it only as the statement Inc(x) or Inc(x, n)", 8},
      {"Continue(1)", "Continue cannot be converted here: portel rewrites it only as a statement inside a for, while "
                      "or repeat loop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    Parsed t(std::string(declarations) + "begin\n" + c.statement + "\nend.\n");
    // The same guard as in Rewritten. Comparing the whole text below also shows that a bad use
    // gives exactly one message, with no second one from a later step.
    if (t.program && t.error_count() == 0) finish_extensions(t.cv);
    EXPECT_EQ(t.errors(), "(t.pas)" + std::to_string(c.line) + ": " + c.message + "\n");
  }
}

// High and Low of a name that is not declared (a misspelt type) have no
// bounds to take: an error after the name's warning, in a constant
// expression and in a statement alike.
TEST(SystemRewrites, TheBoundsOfAnUndeclaredNameAreAnError) {
  const char* const sources[] = {
      "program p; type colouq = (red, green);\nconst top = High(colour);\nbegin end.\n",
      "program p; var i: integer;\nbegin i := High(colour) end.\n",
  };
  for (const char* source : sources) {
    Parsed t(source);
    EXPECT_EQ(t.errors(), "(t.pas)2: Symbol 'colour' has not been declared\n"
                          "(t.pas)2: High(colour) cannot be converted: colour has not been declared, so it has no bounds\n")
        << source;
  }
}

// All three misuses are reported in one run, so the first doesn't hide the others. The variable
// and the var parameter name the type Fn, while g has a type without a name and gets a message of
// its own.
TEST(SystemRewrites, AProceduralTypeServesValueParametersOnly) {
  Rewritten t("",
              "program p;\n"
              "type Fn = function (x: real): real;\n"
              "var f: Fn;\n"
              "    g: procedure;\n"
              "procedure q(var h: Fn); begin end;\n");
  EXPECT_EQ(t.errors(),
            "(t.pas)3: Fn is a procedural type, used here for more than a value parameter: ORVEL has procedural "
            "parameters only\n"
            "(t.pas)4: A procedural type stands here outside a type declaration: ORVEL has procedural parameters "
            "only\n"
            "(t.pas)5: Fn is a procedural type, used here for more than a value parameter: ORVEL has procedural "
            "parameters only\n");
}

// The program's own declaration of the name wins, as with any library name.
TEST(SystemRewrites, AProgramsOwnIncIsItsOwn) {
  // The choice rests on the symbol that the name resolves to, not on its spelling, so the
  // statement stays a call of the declared procedure and takes i as its argument.
  Rewritten t("Inc(i)", "program p; var i: integer; procedure Inc(var n: integer); begin n := n + 1 end;\n");
  EXPECT_EQ(t.errors(), "");
  EXPECT_EQ(t.statements(), "[(PROC_CALL Inc [i])]");
}

}  // namespace
