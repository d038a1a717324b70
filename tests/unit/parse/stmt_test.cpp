// Statement and expression trees, built from whole programs by the scanner,
// the parse loop and the rule actions: precedence, statement lists and their
// flattening, labels, case arms, with scopes, variable access, calls, concat
// and the messages of the statement rules.
#include <gtest/gtest.h>

#include <string>

#include "stmt_support.h"
#include "symbols/symbol.h"

namespace {

const char prelude[] =
    "program p;\n"
    "label 10, 007;\n"
    "type rec = record f, g: integer end;\n"
    "  rec2 = record f, h: integer end;\n"
    "var a, b, c, d, i, j, x, y, f: integer;\n"
    "  s: string[10];\n"
    "  r1: rec; r2: rec2;\n"
    "  m: array [1..3, 1..3] of integer;\n"
    "  pt: ^integer;\n"
    "procedure q; begin end;\n"
    "procedure q2(u, v: integer); begin end;\n";

// The program's statement list for a body placed in the prelude's program.
std::string body_of(const std::string& body, bool small_model = true, bool turbo = true) {
  // The body starts on a line of its own, so a // comment or a directive in it cannot swallow the
  // surrounding begin.
  Parsed t(std::string(prelude) + "begin\n" + body + "\nend.\n", small_model, turbo);
  // EXPECT rather than ASSERT: a failed parse is reported with its body and messages, and the
  // caller's tree comparison still runs, against "null" when there is no program node.
  EXPECT_EQ(t.status, 0) << body << "\n" << t.errors();
  // Only counted errors fail here. A message that leaves error_count at 0, such as the one for a
  // bad control character, passes unnoticed, so tests of such messages build Parsed themselves and
  // compare errors().
  EXPECT_EQ(t.error_count(), 0) << body << "\n" << t.errors();
  return t.statements();
}

// One row of a table: statements that fit between the prelude's begin and end, and the text show()
// must give for the whole statement list, outer brackets included.
struct Case {
  const char* body;
  const char* tree;
};

// Each row is parsed as a program of its own, so rows share no symbols or labels. It uses
// body_of's defaults, the small model with turbo mode on; a test that needs other settings cannot
// go through here.
void expect_trees(const Case* cases, size_t n) {
  for (size_t k = 0; k < n; k++) EXPECT_EQ(body_of(cases[k].body), cases[k].tree) << cases[k].body;
}

// Unary minus binds looser than * and xor but tighter than +, so -a * b negates the product while
// -a + b adds to the negated a. xor binds tighter than or and groups to the right, unlike - and
// div, which group to the left. Written parentheses stay in the tree as a PAREN node.
TEST(StatementTrees, OperatorsGroupByPrecedence) {
  const Case cases[] = {
      {"x := a + b * c", "[(ASSIGN x (ADD a (MUL b c)))]"},
      {"x := -a * b", "[(ASSIGN x (UMINUS (MUL a b)))]"},
      {"x := -a + b", "[(ASSIGN x (ADD (UMINUS a) b))]"},
      {"x := -a xor b", "[(ASSIGN x (UMINUS (XOR a b)))]"},
      {"x := not a and b", "[(ASSIGN x (AND (NOT a) b))]"},
      {"x := not a = b", "[(ASSIGN x (EQ (NOT a) b))]"},
      {"x := a or b xor c", "[(ASSIGN x (OR a (XOR b c)))]"},
      {"x := a xor b xor c", "[(ASSIGN x (XOR a (XOR b c)))]"},
      {"x := a xor b or c", "[(ASSIGN x (OR (XOR a b) c))]"},
      {"x := a - b - c", "[(ASSIGN x (SUB (SUB a b) c))]"},
      {"x := a div b mod c", "[(ASSIGN x (MOD (DIV a b) c))]"},
      {"x := a < b + c", "[(ASSIGN x (LT a (ADD b c)))]"},
      {"x := +a * b", "[(ASSIGN x (UPLUS (MUL a b)))]"},
      {"x := (a + b) * c", "[(ASSIGN x (MUL (PAREN (ADD a b)) c))]"},
  };
  expect_trees(cases, std::size(cases));
}

// All operands are integer variables, even the right side of in and the operands of /: these trees
// are built without an error about operand types, so the table tests only which node each operator
// gives.
TEST(StatementTrees, EveryOperatorBuildsItsNode) {
  const Case cases[] = {
      {"x := a = b", "[(ASSIGN x (EQ a b))]"},    {"x := a < b", "[(ASSIGN x (LT a b))]"},
      {"x := a > b", "[(ASSIGN x (GT a b))]"},    {"x := a <> b", "[(ASSIGN x (NE a b))]"},
      {"x := a <= b", "[(ASSIGN x (LE a b))]"},   {"x := a >= b", "[(ASSIGN x (GE a b))]"},
      {"x := a in b", "[(ASSIGN x (IN a b))]"},   {"x := a + b", "[(ASSIGN x (ADD a b))]"},
      {"x := a - b", "[(ASSIGN x (SUB a b))]"},   {"x := a or b", "[(ASSIGN x (OR a b))]"},
      {"x := a xor b", "[(ASSIGN x (XOR a b))]"}, {"x := a * b", "[(ASSIGN x (MUL a b))]"},
      {"x := a / b", "[(ASSIGN x (SLASH a b))]"}, {"x := a div b", "[(ASSIGN x (DIV a b))]"},
      {"x := a mod b", "[(ASSIGN x (MOD a b))]"}, {"x := a and b", "[(ASSIGN x (AND a b))]"},
      {"x := a shl b", "[(ASSIGN x (SHL a b))]"}, {"x := a shr b", "[(ASSIGN x (SHR a b))]"},
      {"x := +a", "[(ASSIGN x (UPLUS a))]"},      {"x := -a", "[(ASSIGN x (UMINUS a))]"},
      {"x := not a", "[(ASSIGN x (NOT a))]"},
  };
  expect_trees(cases, std::size(cases));
}

// m[i, j] and m[i][j] must give the same nested INDEX nodes, the first index innermost, and pt@
// the same DEREF as pt^. Number literals keep their source spelling, as $FF shows. ^a is the
// control character of the first letter, hence #1. An empty set still has its list, shown as [].
TEST(StatementTrees, ValuesAndVariableAccess) {
  const Case cases[] = {
      {"pt := nil", "[(ASSIGN pt (NIL))]"},
      {"s := 'ab'", "[(ASSIGN s 'ab)]"},
      {"x := 1.5", "[(ASSIGN x 1.5)]"},
      {"x := $FF", "[(ASSIGN x $FF)]"},
      {"x := m[i, j]", "[(ASSIGN x (INDEX (INDEX m i) j))]"},
      {"x := m[i][j]", "[(ASSIGN x (INDEX (INDEX m i) j))]"},
      {"pt^ := pt@", "[(ASSIGN (DEREF pt) (DEREF pt))]"},
      {"x := r1.g + r2.h", "[(ASSIGN x (ADD (FIELD r1 g) (FIELD r2 h)))]"},
      {"x := abs(a - b)", "[(ASSIGN x (FUNC_CALL abs [(SUB a b)]))]"},
      {"x := i in []", "[(ASSIGN x (IN i (SET [])))]"},
      {"x := i in [1, 3..5]", "[(ASSIGN x (IN i (SET [1 (RANGE 3 5)])))]"},
      {"x := ^a", "[(ASSIGN x #1)]"},
      {"x := {+Value}; {+Variable} := 1", "[(ASSIGN x <23>) (ASSIGN <22> 1)]"},
  };
  expect_trees(cases, std::size(cases));
}

// A call without arguments still has an argument list, which is empty, so code that walks the tree
// finds the same two kids either way. x:8:2 is one COLON2 node with three kids, not a COLON inside
// a COLON.
TEST(StatementTrees, ProcedureCallsAndWriteParameters) {
  const Case cases[] = {
      {"q", "[(PROC_CALL q [])]"},
      {"q2(a, b + 1)", "[(PROC_CALL q2 [a (ADD b 1)])]"},
      {"writeln(x:8:2, y:3, s)", "[(PROC_CALL writeln [(COLON2 x 8 2) (COLON y 3) s])]"},
      {"writeln", "[(PROC_CALL writeln [])]"},
      {"{+Procedure Name}; {+Procedure Name}(a)", "[(PROC_CALL <4> []) (PROC_CALL <4> [a])]"},
  };
  expect_trees(cases, std::size(cases));
}

// A nested begin..end leaves no node: its statements join the list around it. Empty statements
// vanish when the list has anything else, and a list with nothing else gets the single placeholder
// <19>. The {+Statement} and {+Comment} markers separate statements as a semicolon does and leave
// no element, while a revealed block or {$I-} becomes a block node with its own name and inner
// list.
TEST(StatementTrees, StatementListsAreFlat) {
  const Case cases[] = {
      {"", "[<19>]"},
      {"q;", "[(PROC_CALL q [])]"},
      {"q; begin q2(a, b); begin end; x := 1 end; y := 2",
       "[(PROC_CALL q []) (PROC_CALL q2 [a b]) (ASSIGN x 1) (ASSIGN y 2)]"},
      {"begin begin end end", "[<19>]"},
      {";;q;;", "[(PROC_CALL q [])]"},
      {"q {+Statement} q {+Comment} q", "[(PROC_CALL q []) (PROC_CALL q []) (PROC_CALL q [])]"},
      {"q {+Class Statement}{+Revealed Do it} x := 1; y := 2 {+Hide end} q",
       "[(PROC_CALL q []) (SHOWN_BLOCK Do it [(ASSIGN x 1) (ASSIGN y 2)]) (PROC_CALL q [])]"},
      {"q; {$I-} q",
       "[(PROC_CALL q []) (HIDDEN_BLOCK $I- [(PROC_CALL iochecking [1])]) (PROC_CALL q [])]"},
  };
  expect_trees(cases, std::size(cases));
}

// Comments take their place in the list in source order, even one between a statement and its
// semicolon. A comment over two lines becomes one element per line, and the blanks inside the
// delimiters are kept, so (* two, newline, lines *) shows as { two} {lines }.
TEST(StatementTrees, CommentsBetweenStatementsAreElements) {
  EXPECT_EQ(body_of("{ first } x := 1 { after one }; y := 2 (* two\nlines *)"),
            "[{ first } (ASSIGN x 1) { after one } (ASSIGN y 2) { two} {lines }]");
}

// A body is a list even when it is one statement, so "do q" and "do begin q end" have the same
// shape, and an empty body holds <19>. REPEAT keeps source order, with the body first and the
// condition second, the reverse of WHILE. An else goes to the nearest if.
TEST(StatementTrees, StructuredStatements) {
  const Case cases[] = {
      {"if a = b then q", "[(IF (EQ a b) [(PROC_CALL q [])])]"},
      {"if a then if b then q else q2(a, b)", "[(IF a [(IF_ELSE b [(PROC_CALL q [])] [(PROC_CALL q2 [a b])])])]"},
      {"if c then else x := 1", "[(IF_ELSE c [<19>] [(ASSIGN x 1)])]"},
      {"while a < b do a := a + 1", "[(WHILE (LT a b) [(ASSIGN a (ADD a 1))])]"},
      {"while c do begin q; x := 1 end", "[(WHILE c [(PROC_CALL q []) (ASSIGN x 1)])]"},
      {"repeat a := 1; b := 2 until a = b", "[(REPEAT [(ASSIGN a 1) (ASSIGN b 2)] (EQ a b))]"},
      {"repeat until c", "[(REPEAT [<19>] c)]"},
      {"for i := 1 to 10 do q", "[(FOR_TO i 1 10 [(PROC_CALL q [])])]"},
      {"for i := 10 downto j do begin end", "[(FOR_DOWNTO i 10 j [<19>])]"},
      {"{+do if c set x := 1; }", "[(DO_IF_SET c [(ASSIGN x 1)])]"},
  };
  expect_trees(cases, std::size(cases));
}

// An arm is a list of constants and a list of statements; a range there is a SUBRANGE, whereas in
// a set it is a RANGE. The semicolon before end adds no arm. else and otherwise give the same
// CASE_ELSE, which takes all statements up to end, and a case without arms holds the placeholder
// <20>.
TEST(StatementTrees, CaseArms) {
  const Case cases[] = {
      {"case i of 1: q; else q2(a, b); q end",
       "[(CASE i [(CASE_ELEMENT [1] [(PROC_CALL q [])]) (CASE_ELSE [(PROC_CALL q2 [a b]) (PROC_CALL q [])])])]"},
      {"case i of 1: ; 2, 3..5: q; end",
       "[(CASE i [(CASE_ELEMENT [1] [<19>]) (CASE_ELEMENT [2 (SUBRANGE 3 5)] [(PROC_CALL q [])])])]"},
      {"case i of 1: q; otherwise x := 1 end",
       "[(CASE i [(CASE_ELEMENT [1] [(PROC_CALL q [])]) (CASE_ELSE [(ASSIGN x 1)])])]"},
      {"case i of end", "[(CASE i [<20>])]"},
      {"case i of 1: begin q; q end end", "[(CASE i [(CASE_ELEMENT [1] [(PROC_CALL q []) (PROC_CALL q [])])])]"},
      {"case i of 1: q {+Case-Instance} 2: q end",
       "[(CASE i [(CASE_ELEMENT [1] [(PROC_CALL q [])]) (CASE_ELEMENT [2] [(PROC_CALL q [])])])]"},
      {"case i of 1: q {+Class Case-Instance}{+Revealed two} 2: q {+Hide end} 3: q end",
       "[(CASE i [(CASE_ELEMENT [1] [(PROC_CALL q [])]) (SHOWN_BLOCK two [(CASE_ELEMENT [2] [(PROC_CALL q [])])]) "
       "(CASE_ELEMENT [3] [(PROC_CALL q [])])])]"},
  };
  expect_trees(cases, std::size(cases));
}

TEST(StatementTrees, LabelsStandBeforeTheirStatement) {
  // 010 and 007 must find the labels 10 and 7. "7: ;" adds no empty statement after the label, so
  // the elements are 0 label, 1 assignment, 2 goto, 3 label, 4 goto, which the kid numbers below
  // rely on.
  Parsed t(std::string(prelude) + "begin 10: x := 1; goto 010; 7: ; goto 007 end.\n");
  // ASSERT, because the lines below follow kids and slots that a failed parse may not have.
  ASSERT_EQ(t.error_count(), 0) << t.errors();
  EXPECT_EQ(t.statements(), "[(LABEL_STMT 10) (ASSIGN x 1) (GOTO 10) (LABEL_STMT 7) (GOTO 7)]");
  Node* body = t.body();
  // The label statement, the goto and the declaration name the same symbol.
  Node* label10 = body->kid(0)->kid(0)->slot(0).node;
  // Compares the symbol nodes themselves: show() prints only names, so two separate symbols called
  // 10 would look the same in the text.
  EXPECT_EQ(body->kid(2)->kid(0)->slot(0).node, label10);
  EXPECT_EQ(as_symbol(label10)->kind, K_LABEL);
  EXPECT_EQ(body->kid(3)->kid(0)->slot(0).node, body->kid(4)->kid(0)->slot(0).node);
}

TEST(StatementTrees, WithLooksInTheLastRecordFirst) {
  // with r1, r2 is two nested WITH nodes, r2 inside. f is in both records and must come from r2, g
  // only in r1's, h only in r2's, and a in neither, so it stays the variable. The f after the with
  // is the variable f again.
  Parsed t(std::string(prelude) + "begin with r1, r2 do begin f := 0; g := 1; h := 2; a := 3 end; f := 4 end.\n");
  ASSERT_EQ(t.error_count(), 0) << t.errors();
  EXPECT_EQ(t.statements(),
            "[(WITH r1 [(WITH r2 [(ASSIGN with:f 0) (ASSIGN with:g 1) (ASSIGN with:h 2) (ASSIGN a 3)])]) (ASSIGN f 4)]");
  Node* outer = t.body()->kid(0);
  // Kid 0 of a WITH is the record and kid 1 its statement list; the inner WITH is the only
  // statement of the outer one.
  Node* inner = outer->kid(1)->kid(0);
  Node* stmts = inner->kid(1);
  // Slot 1 of a field found through with is the WITH node it was found in. show() prints with:f
  // whichever record supplied it, so only this link tells the two records apart.
  EXPECT_EQ(stmts->kid(0)->kid(0)->slot(1).node, inner);  // f of rec2
  EXPECT_EQ(stmts->kid(1)->kid(0)->slot(1).node, outer);  // g of rec
  EXPECT_EQ(stmts->kid(2)->kid(0)->slot(1).node, inner);  // h of rec2
  EXPECT_EQ(t.cv.parse.scopes.scope_level, 0);                  // every with level was closed
}

TEST(StatementTrees, WithOnAPointerTarget) {
  // n points to r before r is declared, and r has a field of type n, so the pointer's target must
  // be resolved by the time h^ is opened. h is no field of r and stays the variable, while next is
  // found through the with.
  Parsed t("program p; type n = ^r; r = record v: integer; next: n end;\n"
           "var h: n; begin with h^ do h := next end.\n");
  ASSERT_EQ(t.error_count(), 0) << t.errors();
  EXPECT_EQ(t.statements(), "[(WITH (DEREF h) [(ASSIGN h with:next)])]");
}

TEST(StatementTrees, FunctionNameInsideItsBodyIsACallExceptAsTarget) {
  // A function's name as the target of := is its result and stays a plain name; anywhere in an
  // expression it is a call with an empty argument list, inside its own body as well as outside.
  Parsed t("program p; var x: integer;\n"
           "function fn: integer; begin fn := 1; x := fn; x := fn + 1 end;\n"
           "begin x := fn end.\n");
  ASSERT_EQ(t.error_count(), 0) << t.errors();
  // Kid 3 of the program holds the declarations, where the var section is kid 0 and the function
  // kid 1. A declaration added before the function in the source would move it.
  Node* function = t.program->kid(3)->kid(1);  // after the var section
  ASSERT_EQ(function->type, N_FUNCTION);
  EXPECT_EQ(show(function->kid(5)),
            "[(ASSIGN fn 1) (ASSIGN x (FUNC_CALL fn [])) (ASSIGN x (ADD (FUNC_CALL fn []) 1))]");
  EXPECT_EQ(t.statements(), "[(ASSIGN x (FUNC_CALL fn []))]");
}

// The arguments become additions grouped to the left, so three of them give (s + 'x') + s. A
// one-character string is a character constant, hence #120 for 'x', while 'xy' stays a string. The
// name is matched in any letter case, and one argument stands alone with no ADD.
TEST(StatementTrees, ConcatIsASumInTurboMode) {
  const Case cases[] = {
      {"s := concat(s, 'xy')", "[(ASSIGN s (ADD s 'xy))]"},
      {"s := CONCAT(s, 'x', s)", "[(ASSIGN s (ADD (ADD s #120) s))]"},
      {"s := Concat(s)", "[(ASSIGN s s)]"},
  };
  expect_trees(cases, std::size(cases));
  // The single argument was moved out of the argument list.
  Parsed t(std::string(prelude) + "begin s := concat(s) end.\n");
  // The parent must be the assignment; left pointing at the old argument list, it would mislead
  // code that climbs the tree.
  EXPECT_EQ(t.body()->kid(0)->kid(1)->parent, t.body()->kid(0));
}

// The built-in Concat shares its number with MemW: a call of it would be
// read back as a call of the memory array.
TEST(StatementTrees, ConcatIsASumWithoutTurboModeTooButAShadowingFunctionIsCalled) {
  // The last argument turns turbo mode off; the result must still be a sum.
  Parsed plain("program p; var s: integer; begin s := concat(s, 'xy') end.\n", true, false);
  ASSERT_EQ(plain.error_count(), 0) << plain.errors();
  EXPECT_EQ(plain.statements(), "[(ASSIGN s (ADD s 'xy))]");

  // The program's own concat is found before the built-in one, so the call stays a call, here with
  // turbo mode on.
  Parsed shadowed("program p; var s: integer;\n"
                  "function concat(a, b: integer): integer; begin concat := a end;\n"
                  "begin s := concat(s, 1) end.\n");
  ASSERT_EQ(shadowed.error_count(), 0) << shadowed.errors();
  EXPECT_EQ(shadowed.statements(), "[(ASSIGN s (FUNC_CALL concat [s 1]))]");
}

TEST(StatementTrees, ColonIndexIsAMessageInTheSmallModelOnly) {
  std::string source = std::string(prelude) + "begin x := m[i:j] end.\n";
  Parsed small(source);
  EXPECT_EQ(small.statements(), "[(ASSIGN x (INDEX m (COLON i j)))]");
  EXPECT_EQ(small.errors(),
            "(t.pas)12: colons in array index not permitted in small model Orvel\n"
            "Try the +L option if using LARGE model ORVEL\n");
  // The message is not counted as an error: the tree is built just as in the large model, and
  // unsupported_seen is what records that something was reported.
  EXPECT_EQ(small.error_count(), 0);
  EXPECT_TRUE(small.cv.diag.unsupported_seen);

  Parsed large(source, false);
  EXPECT_EQ(large.statements(), "[(ASSIGN x (INDEX m (COLON i j)))]");
  EXPECT_EQ(large.errors(), "");
}

// Only the first letter is used, so ^ab gives the same #1 as ^a, and the message is not counted as
// an error.
TEST(StatementTrees, CaretBeforeALongNameIsABadControlCharacter) {
  Parsed t(std::string(prelude) + "begin x := ^ab end.\n");
  EXPECT_EQ(t.statements(), "[(ASSIGN x #1)]");
  EXPECT_EQ(t.errors(), "(t.pas)12: Bad control character 'ab'\n");
  EXPECT_EQ(t.error_count(), 0);
}

// In an expression '@' is Turbo Pascal's address operator, whatever follows.
TEST(StatementTrees, AtSignBeforeANameIsTheAddressOperator) {
  // One letter and two, since after ^ the length of the name decides between a control character
  // and a message; after @ it makes no difference.
  for (const char* value : {"@a", "@ab"}) {
    Parsed t(std::string(prelude) + "begin x := " + value + " end.\n");
    EXPECT_EQ(t.errors(), "(t.pas)12: The address operator @ is not supported: ORVEL has no addresses\n");
    EXPECT_EQ(t.error_count(), 1);
  }
}

// Statements that do not parse.
TEST(StatementErrors, ChainedRelationIsOneSyntaxError) {
  // The second = is the offending token, as relations do not chain. Recovery puts a comment
  // element in place of the whole statement and goes on with the next one, so status is 0 although
  // two errors are counted: the syntax error and the malformed statement.
  Parsed t(std::string(prelude) + "begin\nx := b = c = d;\ny := 1\nend.\n");
  EXPECT_EQ(t.status, 0);
  EXPECT_EQ(t.statements(), "[{Error Statement} (ASSIGN y 1)]");
  EXPECT_EQ(t.errors(), "(t.pas)13: syntax error at or near =\n(t.pas)13: Malformed statement\n");
  EXPECT_EQ(t.error_count(), 2);
}

TEST(StatementErrors, MissingValueIsAMalformedStatement) {
  // Here the offending token is the semicolon itself; it must still end the bad statement, or y :=
  // 1 would be lost with it.
  Parsed t(std::string(prelude) + "begin\nx := ;\ny := 1\nend.\n");
  EXPECT_EQ(t.statements(), "[{Error Statement} (ASSIGN y 1)]");
  EXPECT_EQ(t.errors(), "(t.pas)13: syntax error at or near ;\n(t.pas)13: Malformed statement\n");
}

TEST(StatementErrors, InlineCodeIsOneErrorWithoutASyntaxError) {
  // The inline code is replaced by a comment element, and q after it is parsed as usual.
  Parsed t(std::string(prelude) + "begin\ninline($90/$90);\nq\nend.\n");
  EXPECT_EQ(t.statements(), "[{Inline assembler} (PROC_CALL q [])]");
  EXPECT_EQ(t.errors(), "(t.pas)13: An inline statement is not supported: ORVEL has no machine code\n");
  EXPECT_EQ(t.error_count(), 1);
}

TEST(StatementErrors, IdentifierFollowedByJunkIsAMalformedStatement) {
  // foo is not declared, yet no message about that appears: the statement fails at bar and only
  // the two errors of a malformed statement are given.
  Parsed t(std::string(prelude) + "begin\nfoo bar;\nq\nend.\n");
  EXPECT_EQ(t.status, 0);
  EXPECT_EQ(t.statements(), "[{Error Statement} (PROC_CALL q [])]");
  EXPECT_EQ(t.errors(), "(t.pas)13: syntax error at or near bar\n(t.pas)13: Malformed statement\n");
}

TEST(StatementErrors, MalformedCaseArms) {
  // After arms, the arms so far are kept.
  Parsed later(std::string(prelude) + "begin\ncase i of 1: q; 2 q end\nend.\n");
  EXPECT_EQ(later.statements(), "[(CASE i [(CASE_ELEMENT [1] [(PROC_CALL q [])])])]");
  EXPECT_EQ(later.errors(), "(t.pas)13: syntax error at or near q\n(t.pas)13: Malformed statement in case\n");
  EXPECT_EQ(later.error_count(), 2);
  // As the first arm, an empty Case-Instance stands for the arms.
  Parsed first(std::string(prelude) + "begin\ncase i of 1 2: q end\nend.\n");
  EXPECT_EQ(first.statements(), "[(CASE i [<20>])]");
  EXPECT_EQ(first.errors(), "(t.pas)13: syntax error at or near 2\n(t.pas)13: Malformed statement in case\n");
}

TEST(StatementErrors, FieldOfANonRecordEndsTheRun) {
  Parsed t(std::string(prelude) + "begin\nx := a.b\nend.\n");
  // 100 plus the status of the ConversionAbort that Parsed catches: unlike a syntax error, this
  // one is not recovered from, and no tree can be expected.
  EXPECT_EQ(t.status, 101);
  EXPECT_NE(t.errors().find("left hand side of '.' is not a record"), std::string::npos) << t.errors();
}

}  // namespace

// var a, b: t absolute x is a declaration for each name, which means the
// same; a type in place that declares names cannot be copied for the second.
TEST(DeclarationTrees, AbsoluteVariablesOfOneDeclarationEachGetOne) {
  // An ABSOLUTE_VAR has one name where a VAR_DECL has a list, so a, b and c, d give two nodes
  // each. Each node needs its own copy of the type: a node has one parent, and a shared one would
  // show as !(STRING_TYPE 4) under one of the two.
  Parsed p("program p; var x: integer; a, b: integer absolute x; c, d: string[4] absolute 0:128;\n"
           "begin end.\n", false);
  ASSERT_EQ(p.error_count(), 0) << p.errors();
  EXPECT_EQ(show(p.program->kid(3)->kid(0)->kid(0)),
            "[(VAR_DECL [x] integer <1>) (ABSOLUTE_VAR a integer x <1>) (ABSOLUTE_VAR b integer x <1>)"
            " (ABSOLUTE_VAR c (STRING_TYPE 4) (COLON 0 128) <1>) (ABSOLUTE_VAR d (STRING_TYPE 4) (COLON 0 128) <1>)]");
  // The pair gives one error, not one for each name.
  Parsed record("program p; var x: integer; a, b: record f: integer end absolute x; begin end.\n", false);
  EXPECT_EQ(record.error_count(), 1);
  EXPECT_EQ(record.errors(),
            "(t.pas)1: Only one ID allowed in an absolute declaration whose type declares fields or constants: "
            "declare the type by name\n");
}

// An initializer of the save file has no form for nil, alone or in a record.
TEST(DeclarationTrees, NilInATypedConstantIsAnError) {
  Parsed p("program p; type pr = ^integer; r = record q: pr; n: integer end;\n"
           "const a: pr = nil;\n"
           "  b: r = (q: nil; n: 1);\n"
           "  c: integer = 1;\n"
           "begin end.\n");
  EXPECT_EQ(p.error_count(), 2);
  EXPECT_EQ(p.errors(),
            "(t.pas)2: The typed constant a holds nil, which an ORVEL typed constant cannot hold: declare a variable "
            "and assign nil to it\n"
            "(t.pas)3: The typed constant b holds nil, which an ORVEL typed constant cannot hold: declare a variable "
            "and assign nil to it\n");
}

// A goto's label must label one statement: a goto to a label placed nowhere
// is an error at the goto's line, and so is a label placed twice; a label
// declared and used by no goto, or placed in the routine around the goto's,
// converts.
TEST(StatementTrees, AGotosLabelLabelsOneStatement) {
  // The cases without errors include a goto that comes before its label, both in one body and from
  // a procedure declared ahead of it, so a missing label can be known only after later text is
  // read; the message still carries the goto's line. A label placed twice is reported at the
  // second place.
  const struct {
    const char* source;
    const char* errors;
  } cases[] = {
      {"program a; label 10;\nbegin\n  goto 10 end.\n", "(t.pas)3: goto 10: the label 10 labels no statement\n"},
      {"program a; label 10;\nbegin\n  10: ;\n  10: end.\n", "(t.pas)4: The label 10 labels a second statement\n"},
      {"program a; var s: integer;\nbegin\n  s: s := 1 end.\n", "(t.pas)3: s is a variable, where a label must stand\n"},
      {"program a; var s: integer;\nbegin\n  goto s end.\n", "(t.pas)3: s is a variable, where a label must stand\n"},
      {"program a; label 10; begin end.\n", ""},
      {"program a; label 10; procedure p; begin goto 10 end; begin 10: p end.\n", ""},
      {"program a; label 10, 20; begin 20: goto 10; 10: end.\n", ""},
  };
  for (const auto& c : cases) {
    Parsed t(c.source);
    EXPECT_EQ(t.errors(), c.errors) << c.source;
  }
}
