// Turbo Pascal's value typecasts T(x): the standard Pascal each becomes
// where every value of x is one that T holds, and the error that names the
// typecast and says why where none means the same.
#include <gtest/gtest.h>

#include <string>

#include "stmt_support.h"

namespace {

// Nine lines, so that a statement stands on line 11.
const char declarations[] =
    "program p;\n"
    "type Colour = (Red, Green, Blue); Shade = Green..Blue; Small = 0..9;\n"
    "  Cell = record kind: Colour; count: Small end; PCell = ^Cell; Name = string[20];\n"
    "const Nine = 9; Big = 300; Favourite = Blue; Letter = 'q';\n"
    "var i: integer; c: char; k: Colour; h: Shade; s: Small; b: boolean; r: real;\n"
    "  bit: 0..1; x: Byte; box: Cell; p: PCell; q: pointer; title: Name;\n"
    "  a: array [Small] of Byte;\n"
    "function f(n: integer): Small; begin f := 0 end;\n"
    "function g: char; begin g := 'a' end;\n";

std::string program_with(const std::string& statement) {
  return std::string(declarations) + "begin\n" + statement + "\nend.\n";
}

// The accepted half of the rules: each row parses without an error, and the tree shows what is
// left once the typecast is gone. The right-hand side is then ord, chr, odd, a constant or the
// operand itself, and no node for the typecast remains. Rows differ in the operand's type and in
// the range that can be worked out for it, so a row's declaration matters as much as its
// statement.
TEST(Typecasts, EachFormBecomesTheStandardPascalThatMeansTheSame) {
  struct Case {
    const char* statement;
    // The expected statement list. A PAREN node stands where the bare operand is an operation that
    // would otherwise join its surroundings: Integer(i + 1) * 2 must stay a product of the sum,
    // and 3 - Integer(-5) must not put two signs side by side. As the argument of chr or ord the
    // operand needs none, since the call's own parentheses enclose it.
    const char* tree;
  };
  // Several rows are accepted only because a range is followed through the operators. With x in
  // 0..255, x div 30 is at most 8 and fits 0..9. i mod 10 lies in -9..9, so adding 10 gives 1..19.
  // Byte(c) and 63 is 0..63, and adding 64 gives 64..127, since "and" binds tighter than "+".
  // Random(26) + 65 gives 65..90. i * 0 is 0 whatever i holds. Changing a constant here can push a
  // row out of its target range and turn it into an error.
  const Case cases[] = {
      // A character, an enumeration or a Boolean as an integer: its ordinal.
      {"i := Integer('A')", "[(ASSIGN i (FUNC_CALL ord [#65]))]"},
      {"i := Integer(c)", "[(ASSIGN i (FUNC_CALL ord [c]))]"},
      {"i := Byte(k)", "[(ASSIGN i (FUNC_CALL ord [k]))]"},
      {"i := Integer(b)", "[(ASSIGN i (FUNC_CALL ord [b]))]"},
      {"i := Byte(box.kind)", "[(ASSIGN i (FUNC_CALL ord [(FIELD box kind)]))]"},
      {"i := Small(h)", "[(ASSIGN i (FUNC_CALL ord [h]))]"},
      {"i := Byte(Letter)", "[(ASSIGN i (FUNC_CALL ord [Letter]))]"},
      {"i := Integer(g)", "[(ASSIGN i (FUNC_CALL ord [(FUNC_CALL g [])]))]"},
      {"i := Integer(Succ(c))", "[(ASSIGN i (FUNC_CALL ord [(FUNC_CALL succ [c])]))]"},
      // An integer within the type's range: the value, in parentheses where
      // it is no factor.
      {"i := Integer(i)", "[(ASSIGN i i)]"},
      {"i := Byte(s)", "[(ASSIGN i s)]"},
      {"i := Byte(200)", "[(ASSIGN i 200)]"},
      {"i := Byte(Nine)", "[(ASSIGN i Nine)]"},
      {"i := Byte(f(1))", "[(ASSIGN i (FUNC_CALL f [1]))]"},
      {"i := Byte(a[s])", "[(ASSIGN i (INDEX a s))]"},
      {"i := Byte(p^.count)", "[(ASSIGN i (FIELD (DEREF p) count))]"},
      {"i := Integer(i + 1) * 2", "[(ASSIGN i (MUL (PAREN (ADD i 1)) 2))]"},
      {"i := 3 - Integer(-5)", "[(ASSIGN i (SUB 3 (PAREN (UMINUS 5))))]"},
      {"i := Byte(i and 255)", "[(ASSIGN i (PAREN (AND i 255)))]"},
      {"i := Byte(i mod 10 + 10)", "[(ASSIGN i (PAREN (ADD (MOD i 10) 10)))]"},
      {"i := Small(x div 30)", "[(ASSIGN i (PAREN (DIV x 30)))]"},
      {"i := Byte(i * 0)", "[(ASSIGN i (PAREN (MUL i 0)))]"},
      // An integer within 0..255 as a character: chr; a character as itself,
      // an enumeration or a Boolean as the character of its ordinal.
      {"c := Char(66)", "[(ASSIGN c (FUNC_CALL chr [66]))]"},
      {"c := Char(x)", "[(ASSIGN c (FUNC_CALL chr [x]))]"},
      {"c := Char(s + 48)", "[(ASSIGN c (FUNC_CALL chr [(ADD s 48)]))]"},
      {"c := Char(Byte(c) and 63 + 64)", "[(ASSIGN c (FUNC_CALL chr [(ADD (AND (FUNC_CALL ord [c]) 63) 64)]))]"},
      {"c := Char(Random(26) + 65)", "[(ASSIGN c (FUNC_CALL chr [(ADD (FUNC_CALL random [26]) 65)]))]"},
      {"c := Char(c)", "[(ASSIGN c c)]"},
      {"c := Char(title[1])", "[(ASSIGN c (INDEX title 1))]"},
      {"c := Char(k)", "[(ASSIGN c (FUNC_CALL chr [(FUNC_CALL ord [k])]))]"},
      // A Boolean from a Boolean, and from an integer that is 0 or 1.
      {"b := Boolean(b)", "[(ASSIGN b b)]"},
      {"b := Boolean(i > 0)", "[(ASSIGN b (PAREN (GT i 0)))]"},
      {"b := Boolean(0)", "[(ASSIGN b false)]"},
      {"b := Boolean(1)", "[(ASSIGN b true)]"},
      {"b := Boolean(bit)", "[(ASSIGN b (FUNC_CALL odd [bit]))]"},
      // An enumeration from a value of its own type within the range.
      {"k := Colour(h)", "[(ASSIGN k h)]"},
      {"k := Colour(Favourite)", "[(ASSIGN k Favourite)]"},
      {"h := Shade(Blue)", "[(ASSIGN h Blue)]"},
  };
  for (const Case& c : cases) {
    // The expectations below do not say which row they belong to, so a failure is labelled with
    // the statement.
    SCOPED_TRACE(c.statement);
    Parsed t(program_with(c.statement));
    EXPECT_EQ(t.errors(), "");
    EXPECT_EQ(t.statements(), c.tree);
  }
}

// The refused half: where a value might change, the parse reports an error instead of guessing a
// rewrite. The wording separates an operand that certainly misses the range (300 for Byte) from
// one that merely may (ord(c) + 1 runs from 1 to 256). The advice to write chr appears only for
// Char with an operand that may fit, so Char(256) gets none. Messages print Char, Integer and
// Random in lower case whatever the source wrote, while Byte, Boolean and Pointer keep their
// capital.
TEST(Typecasts, WhatNoStandardFormMeansIsAnErrorThatSaysWhy) {
  const char* reinterprets = "Turbo Pascal reinterprets the bits of ";
  // Each row is a statement and the message without its file and line prefix. The elements are
  // std::string because some messages are joined at run time from the shared phrase; the explicit
  // std::string at the start of those is needed, as two character pointers cannot be added.
  const std::string cases[][2] = {
      {"k := Colour(1)",
       "Typecast Colour(1) cannot be converted: standard Pascal has no form that makes a value of an enumeration "
       "from an integer"},
      {"k := Colour(c)",
       "Typecast Colour(c) cannot be converted: standard Pascal has no form that makes a value of an enumeration "
       "from a character"},
      {"k := Colour(b)",
       "Typecast Colour(b) cannot be converted: standard Pascal has no form that makes a value of an enumeration "
       "from a Boolean"},
      {"k := Colour(Letter)",
       "Typecast Colour(Letter) cannot be converted: standard Pascal has no form that makes a value of an "
       "enumeration from a character"},
      {"h := Shade(Red)",
       "Typecast Shade(Red) cannot be converted: the ordinal of Red lies outside 1..2, the range of Shade, where no "
       "standard Pascal form means what the typecast does"},
      {"b := Boolean(i)",
       "Typecast Boolean(i) cannot be converted: i may be neither 0 nor 1, and only those are a Boolean that "
       "standard Pascal can make"},
      {"b := Boolean(2)",
       "Typecast Boolean(2) cannot be converted: 2 is neither 0 nor 1, and only those are a Boolean that standard "
       "Pascal can make"},
      {"b := Boolean(c)",
       "Typecast Boolean(c) cannot be converted: standard Pascal has no form that makes a Boolean from a character"},
      {"i := Byte(i)",
       "Typecast Byte(i) cannot be converted: i may lie outside 0..255, the range of Byte, where no standard Pascal "
       "form means what the typecast does"},
      {"i := Byte(Big)",
       "Typecast Byte(Big) cannot be converted: 300 lies outside 0..255, the range of Byte, where no standard "
       "Pascal form means what the typecast does"},
      {"i := Byte(-1)",
       "Typecast Byte(-1) cannot be converted: -1 lies outside 0..255, the range of Byte, where no standard Pascal "
       "form means what the typecast does"},
      {"i := Small(x)",
       "Typecast Small(x) cannot be converted: x may lie outside 0..9, the range of Small, where no standard Pascal "
       "form means what the typecast does"},
      {"i := Byte(ord(c) + 1)",
       "Typecast Byte(ord(c) + 1) cannot be converted: ord(c) + 1 may lie outside 0..255, the range of Byte, where "
       "no standard Pascal form means what the typecast does"},
      {"c := Char(i)",
       "Typecast char(i) cannot be converted: i may lie outside 0..255, the range of char, where no standard "
       "Pascal form means what the typecast does; write chr(i) where i always lies within 0..255"},
      {"c := Char(256)",
       "Typecast char(256) cannot be converted: 256 lies outside 0..255, the range of char, where no standard "
       "Pascal form means what the typecast does"},
      {"i := Integer(r)", std::string("Typecast integer(r) cannot be converted: ") + reinterprets +
                              "a real as an integer of type integer, which ORVEL cannot"},
      {"q := Pointer(p)", std::string("Typecast Pointer(p) cannot be converted: ") + reinterprets +
                              "a pointer as a pointer of type Pointer, which ORVEL cannot"},
      {"p := PCell(q)", std::string("Typecast PCell(q) cannot be converted: ") + reinterprets +
                            "a pointer as a pointer of type PCell, which ORVEL cannot"},
      {"box := Cell(i)", std::string("Typecast Cell(i) cannot be converted: ") + reinterprets +
                              "an integer as a record of type Cell, which ORVEL cannot"},
      {"i := Integer(box)", std::string("Typecast integer(box) cannot be converted: ") + reinterprets +
                                 "a record as an integer of type integer, which ORVEL cannot"},
      {"i := Integer(title + 'x')", std::string("Typecast integer(title + 'x') cannot be converted: ") + reinterprets +
                                       "a string as an integer of type integer, which ORVEL cannot"},
      {"title := Name(i)", std::string("Typecast Name(i) cannot be converted: ") + reinterprets +
                              "an integer as a string of type Name, which ORVEL cannot"},
      {"i := Integer(i, c)", "Typecast integer(i, c) cannot be converted: a typecast takes one value"},
      {"c := Char(Random(i))",
       "Typecast char(random(i)) cannot be converted: random(i) may lie outside 0..255, the range of char, where no "
       "standard Pascal form means what the typecast does; write chr(random(i)) where random(i) always lies within "
       "0..255"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    Parsed t(program_with(c[0]));
    // The text must match in full, so any further message caused by the same typecast fails the
    // row too.
    EXPECT_EQ(t.errors(), "(t.pas)11: " + c[1] + "\n");
    EXPECT_EQ(t.error_count(), 1);
  }
}

// Turbo Pascal's Hi and Lo are bytes, although ORVEL's answer integers.
TEST(Typecasts, HiAndLoAreBytes) {
  // The argument is a plain integer, so only the results of Lo and Hi can keep the operand within
  // 0..255. Were they taken as integers, both statements would be refused just as Char(i) is.
  Parsed t("program p; var i: integer; c: char;\nbegin c := Char(Lo(i)); c := Char(Hi(i)) end.\n", false);
  EXPECT_EQ(t.errors(), "");
  EXPECT_EQ(t.statements(), "[(ASSIGN c (FUNC_CALL chr [(FUNC_CALL Lo [i])])) (ASSIGN c (FUNC_CALL chr [(FUNC_CALL Hi [i])]))]");
}

// Parentheses are looked through however deep; an operand deeper than the
// ranges are followed is of no type portel can tell, and the walk ends.
TEST(Typecasts, DeepArgumentsEndTheWalk) {
  // At 20000 levels, code that used a stack frame for each parenthesis could exhaust the stack;
  // the case passes only if the parse gets through and still finds the integer inside.
  std::string parens = std::string(20000, '(') + "i" + std::string(20000, ')');
  Parsed deep(program_with("i := Integer(" + parens + ")"));
  EXPECT_EQ(deep.errors(), "");
  EXPECT_EQ(deep.error_count(), 0);
  std::string sum = "i";
  // Addition groups to the left, so the 100 added terms make a tree 100 additions deep. Integer(i
  // + 1) is accepted, which leaves depth as the only reason for refusing this sum. If ranges were
  // ever followed to 100 levels or more, the loop would need more terms.
  for (int n = 0; n < 100; n++) sum += " + i";
  Parsed long_sum(program_with("i := Integer(" + sum + ")"));
  EXPECT_EQ(long_sum.errors(), "(t.pas)11: Typecast integer(" + sum + ") cannot be converted: portel cannot tell the type of " +
                                   sum + ", so it cannot tell that a standard Pascal form means the same\n");
}

// A name that the program declares as no type is called as before.
TEST(Typecasts, ARoutineNamedLikeATypeIsCalled) {
  // The program declares its own Word, so it cannot use the shared declarations. The argument -1
  // tells the two readings apart: a typecast to an unsigned type would be refused, as Byte(-1) is,
  // whereas a call passes it on unchanged.
  Parsed t(
      "program p; var i: integer;\n"
      "function Word(n: integer): integer; begin Word := n end;\n"
      "begin i := Word(-1) end.\n");
  EXPECT_EQ(t.errors(), "");
  EXPECT_EQ(t.statements(), "[(ASSIGN i (FUNC_CALL Word [(UMINUS 1)]))]");
}

}  // namespace
