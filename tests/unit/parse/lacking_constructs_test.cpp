// Constructs of Turbo Pascal 5.5 to 7 that ORVEL has no form for: each is
// one error at its own line, in place of the syntax error it would cause,
// and the parse ends there; a name spelled like one of their words is still
// a name.
#include <gtest/gtest.h>

#include <string>

#include "stmt_support.h"

namespace {

TEST(LackingConstructs, EachIsOneErrorAtItsLine) {
  struct Case {
    const char* what;
    const char* source;
    const char* errors;
  };
  const Case cases[] = {
      {"asm block", "program p;\nbegin\n  asm\n    mov ax, 1\n  end\nend.\n",
       "(t.pas)3: An asm block is not supported: ORVEL has no assembler\n"},
      {"assembler routine", "program p;\nprocedure Beep; assembler;\nasm\n  mov ax, 7\nend;\nbegin Beep end.\n",
       "(t.pas)2: An assembler routine is not supported: ORVEL has no assembler\n"},
      {"object type", "program p;\ntype\n  Shape = object\n    x: integer;\n  end;\nbegin end.\n",
       "(t.pas)3: An object type is not supported: ORVEL has no objects, methods, constructors or destructors\n"},
      {"object type of a base", "program p;\ntype\n  Base = record a: integer end;\n  Circle = object(Base) end;\nbegin end.\n",
       "(t.pas)4: An object type is not supported: ORVEL has no objects, methods, constructors or destructors\n"},
      {"constructor", "program p;\nconstructor Shape.Init;\nbegin end;\nbegin end.\n",
       "(t.pas)2: An object type is not supported: ORVEL has no objects, methods, constructors or destructors\n"},
      {"open array", "program p;\nprocedure Sum(var a: array of integer);\nbegin end;\nbegin end.\n",
       "(t.pas)2: An open array parameter (array of T, array of const) is not supported: ORVEL's arrays have "
       "bounds\n"},
      {"array of const", "program p;\nprocedure Show(args: array of const);\nbegin end;\nbegin end.\n",
       "(t.pas)2: An open array parameter (array of T, array of const) is not supported: ORVEL's arrays have "
       "bounds\n"},
      {"external without a library", "program p;\nprocedure Ext(x: integer); external;\nbegin end.\n",
       "(t.pas)2: An external routine without a library name is not supported: ORVEL links no object code\n"},
      {"inline routine", "program p;\nprocedure Cli; inline($FA);\nbegin Cli end.\n",
       "(t.pas)2: An inline routine is not supported: ORVEL has no machine code\n"},
      {"inline function after a comment", "program p;\nfunction Two: integer; { AX := 2 }\n  inline($B8/2/0);\nbegin end.\n",
       "(t.pas)3: An inline routine is not supported: ORVEL has no machine code\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Parsed t(c.source);
    EXPECT_EQ(t.status, 1);
    EXPECT_EQ(t.errors(), c.errors);
  }
}

// An inline statement and an interrupt routine are one counted error each,
// with no syntax error; the parse goes on past them.
TEST(LackingConstructs, InlineStatementAndInterruptAreOneErrorEach) {
  struct Case {
    const char* what;
    const char* source;
    const char* errors;
  };
  const Case cases[] = {
      {"inline statement", "program p;\nbegin\n  Inline($B8/$13/0/$CD/$10);\n  writeln\nend.\n",
       "(t.pas)3: An inline statement is not supported: ORVEL has no machine code\n"},
      {"interrupt routine", "program p;\nprocedure Tick; far; interrupt;\nbegin end;\nbegin end.\n",
       "(t.pas)2: An interrupt routine is not supported: ORVEL has no interrupts\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Parsed t(c.source);
    EXPECT_EQ(t.errors(), c.errors);
    EXPECT_EQ(t.error_count(), 1);
  }
}

// The address operator in every form is the one message at its line, and no
// syntax error follows it.
TEST(LackingConstructs, EveryFormOfTheAddressOperatorIsOneError) {
  const char* prelude =
      "program p;\n"
      "type R = record N: integer end; T = procedure;\n"
      "var A: array[1..3] of integer; X: R; Q: ^integer; z: pointer; y: T;\n"
      "function F(i: integer): integer; begin F := i end;\n"
      "begin\n";
  const char* const statements[] = {"z := @A[2]", "z := @X.N", "z := @Q^", "@y := z", "z := @F(1)",
                                    "z := @X", "if @A[1] = z then"};
  for (const char* statement : statements) {
    SCOPED_TRACE(statement);
    Parsed t(std::string(prelude) + "  " + statement + "\nend.\n");
    EXPECT_EQ(t.errors(), "(t.pas)6: The address operator @ is not supported: ORVEL has no addresses\n");
  }
}

// inline is a reserved word of Turbo Pascal: a variable of that name is a
// syntax error that says so, not the message about inline routines.
TEST(LackingConstructs, InlineAsANameIsAReservedWord) {
  Parsed t("program p;\nvar inline: integer;\nbegin end.\n");
  EXPECT_EQ(t.errors(),
            "(t.pas)2: syntax error (inline is a reserved word in Turbo Pascal) at or near inline\n"
            "(t.pas)2: Malformed var declaration\n");
}

// @name is Turbo Pascal's address operator, not a control character; in a
// type @T is ^T, and ^@ is still the character 0.
TEST(LackingConstructs, TheAddressOperatorIsAnError) {
  Parsed t(
      "program p;\n"
      "type PI = @integer;\n"
      "var p: PI; q: integer; c: char;\n"
      "begin\n"
      "  c := ^@;\n"
      "  p := @q\n"
      "end.\n");
  EXPECT_EQ(t.errors(), "(t.pas)6: The address operator @ is not supported: ORVEL has no addresses\n");
  Parsed fine("program p; type PI = @integer; var c: char; begin c := ^@ end.");
  EXPECT_EQ(fine.errors(), "");
  EXPECT_EQ(fine.statements(), "[(ASSIGN c #0)]");
}

TEST(LackingConstructs, TheirWordsAreStillNames) {
  Parsed t(
      "program p;\n"
      "type object = integer;\n"
      "var asm, virtual: object;\n"
      "begin asm := 1; virtual := asm end.\n");
  EXPECT_EQ(t.status, 0);
  EXPECT_EQ(t.errors(), "");
}

}  // namespace
