// Literals of pieces (Turbo Pascal 4 and later): in an expression, the
// concatenation that means the same; in a constant, an error that names
// the literal, since an ORVEL constant holds no control character.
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

TEST(StringPieces, AConstantOfControlCharactersIsAnError) {
  Parsed t("program p;\nconst CrLf = #13#10;\nbegin end.\n");
  EXPECT_EQ(t.errors(),
            "(t.pas)2: The string #13#10 holds control characters, which an ORVEL constant cannot hold; portel "
            "rewrites them only in expressions\n");
  Parsed carets("program p;\nconst CrLf = ^M^J;\nbegin end.\n");
  EXPECT_EQ(carets.errors(),
            "(t.pas)2: Control characters in a row hold more than one character, which an ORVEL constant cannot "
            "hold; portel rewrites them only in expressions\n");
}

}  // namespace
