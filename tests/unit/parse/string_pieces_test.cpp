// Literals of pieces (Turbo Pascal 4 and later): in an expression, the
// concatenation that means the same; as a constant's whole value, a
// variable that the block's body sets first; in any other constant, an
// error that names the literal, since an ORVEL constant holds no control
// character.
#include <gtest/gtest.h>

#include <string>

#include "stmt_support.h"

namespace {

TEST(StringPieces, AnExpressionIsTheConcatenation) {
  struct Case {
    const char* value;
    const char* tree;
  };
  const Case cases[] = {
      {"'ab'#9'cd'", "[(ASSIGN s (ADD (ADD 'ab #9) 'cd))]"},
      {"'a'#9'b'", "[(ASSIGN s (ADD (ADD #97 #9) #98))]"},
      {"#13#10", "[(ASSIGN s (ADD #13 #10))]"},
      {"'Beep'^G", "[(ASSIGN s (ADD 'Beep #7))]"},
      {"'x'#65'yz'", "[(ASSIGN s 'xAyz)]"},
      {"^M^J", "[(ASSIGN s (ADD #13 #10))]"},
      {"^G^G^G", "[(ASSIGN s (ADD (ADD #7 #7) #7))]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Parsed t(std::string("program p; var s: string[9]; begin s := ") + c.value + " end.");
    EXPECT_EQ(t.errors(), "");
    EXPECT_EQ(t.statements(), c.tree);
  }
}

// The body of the block that declares them sets them first, in the order
// they are declared, before its own statements; a routine's own at the start
// of the routine's body.
TEST(StringPieces, AConstantOfControlCharactersIsAVariableSetFirst) {
  Parsed t(
      "program p;\n"
      "const CrLf = #13#10; Name = 'ab'; Esc = #27'['; Cr = ^M^J; Bell = ^G;\n"
      "procedure q;\nconst Tab = 'x'#9;\nbegin writeln(Tab) end;\n"
      "begin writeln(CrLf, Esc) end.\n");
  EXPECT_EQ(t.errors(), "");
  EXPECT_EQ(t.statements(),
            "[(ASSIGN CrLf (ADD #13 #10)) (ASSIGN Esc (ADD #27 #91)) (ASSIGN Cr (ADD #13 #10)) "
            "(PROC_CALL writeln [CrLf Esc])]");
}

// Where Pascal needs a constant, such a literal, or such a constant that
// portel made a variable, is an error that names it.
TEST(StringPieces, AConstantOfControlCharactersWhereAConstantMustStandIsAnError) {
  struct Case {
    const char* source;
    const char* errors;
  };
  const Case cases[] = {
      {"program p;\nconst T: string[2] = #13#10;\nbegin end.\n",
       "(t.pas)2: The string #13#10 holds control characters, which an ORVEL constant cannot hold; portel "
       "rewrites them only in expressions\n"},
      {"program p;\nconst T: string[2] = ^M^J;\nbegin end.\n",
       "(t.pas)2: Control characters in a row hold more than one character, which an ORVEL constant cannot "
       "hold; portel rewrites them only in expressions\n"},
      {"program p;\nconst CrLf = #13#10;\n  Again = CrLf;\nbegin end.\n",
       "(t.pas)3: CrLf holds control characters, so portel makes it a variable: it cannot stand where Pascal "
       "needs a constant\n"},
      {"program p;\nconst CrLf = #13#10;\n  T: string[2] = CrLf;\nbegin end.\n",
       "(t.pas)3: CrLf holds control characters, so portel makes it a variable: it cannot stand where Pascal "
       "needs a constant\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    Parsed t(c.source);
    EXPECT_EQ(t.errors(), c.errors);
  }
}

}  // namespace
