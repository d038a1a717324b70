// The token scanner: keywords, identifiers, numbers and their repairs,
// strings, character codes, operators and stray characters.
#include <gtest/gtest.h>

#include "lex_support.h"

namespace {

struct ScanCase {
  const char* source;
  const char* tokens;
  const char* errors = "";
  bool turbo = true;
};

const ScanCase scan_cases[] = {
    // Keywords ignore letter case; identifiers keep theirs.
    {"Begin BEGIN begin eNd", "BEGIN BEGIN BEGIN END"},
    {"Begin_ MyName _x a1_b", "IDENT(Begin_) IDENT(MyName) IDENT(_x) IDENT(a1_b)"},
    {"absolute and array begin case const div do downto else end external file for function goto",
     "ABSOLUTE AND ARRAY BEGIN CASE CONST DIV DO DOWNTO ELSE END EXTERNAL FILE FOR FUNCTION GOTO"},
    {"if in inline label mod nil not of or otherwise overlay packed procedure program record",
     "IF IN INLINE LABEL MOD NIL NOT OF OR OTHERWISE OVERLAY PACKED PROCEDURE PROGRAM RECORD"},
    {"repeat set shl shr string then to type until var while with xor",
     "REPEAT SET SHL SHR STRING THEN TO TYPE UNTIL VAR WHILE WITH XOR"},
    // Near misses of the binary search.
    {"ab absolutely x zzz dox", "IDENT(ab) IDENT(absolutely) IDENT(x) IDENT(zzz) IDENT(dox)"},
    // -t: the Turbo-only keywords are identifiers.
    {"absolute external inline otherwise overlay shl shr string xor and",
     "IDENT(absolute) IDENT(external) IDENT(inline) IDENT(otherwise) IDENT(overlay) IDENT(shl) "
     "IDENT(shr) IDENT(string) IDENT(xor) AND",
     "", false},

    // Numbers.
    {"1..10", "INTCONST(1) DOTDOT INTCONST(10)"},
    {"1.5 1e5 2E-3 7.25e+2 $1F $ab 007", "REALCONST(1.5) REALCONST(1e5) REALCONST(2E-3) REALCONST(7.25e+2) "
                                        "INTCONST($1F) INTCONST($ab) INTCONST(007)"},
    {"1.e5", "REALCONST(1.0e5)", "(t.pas)1: syntax error: digits required after decimal point at or near 1.\n"},
    {"3.;", "REALCONST(3.0) ;", "(t.pas)1: syntax error: digits required after decimal point at or near 3.\n"},
    {".5", "REALCONST(0.5)", "(t.pas)1: syntax error: digits required before decimal point at or near .\n"},
    {"2e", "REALCONST(2e0)", "(t.pas)1: syntax error: digits required in exponent at or near 2e\n"},
    {"4E+;", "REALCONST(4E+0) ;", "(t.pas)1: syntax error: digits required in exponent at or near 4E+\n"},
    {"a.b x. ..", "IDENT(a) . IDENT(b) IDENT(x) . DOTDOT"},
    {"$ $x", "BADTOKEN BADTOKEN IDENT(x)"},

    // Strings and character constants.
    {"'a' '''' '' 'it''s' \"a\" 'abc' \"\"\"\"", "CHARCONST(97) CHARCONST(39) STRINGCONST(') "
                                                  "STRINGCONST('it's) STRINGCONST(\"a) STRINGCONST('abc) "
                                                  "STRINGCONST(\"\")"},
    {"'\xe9' '\x80'", "CHARCONST(-23) CHARCONST(-128)"},
    {"'ab\nx", "BADTOKEN IDENT(x)", "(t.pas)2: syntax error: unmatched quote for string at or near 'ab\n"},
    {"\"ab", "BADTOKEN", "(t.pas)1: syntax error: unmatched quote for string at or near \"ab\n"},
    // Plain Pascal has no literals of pieces.
    {"'abc'#13",
     "STRINGCONST('abc) CHARCONST(13)",
     "(t.pas)1: Can't imbed ^A or #nnn codes in strings.  Try concatenating strings together\n", false},
    {"'a'^M",
     "CHARCONST(97) POINTER(94) IDENT(M)",
     "(t.pas)1: Can't imbed ^A or #nnn codes in strings.  Try concatenating strings together\n", false},
    // In Turbo mode a literal of pieces is one token: a control character
    // from a piece is \x01 and two hexadecimal digits, and the value begins
    // with \x01; a literal of printable pieces is a plain one.
    {"'abc'#13", "STRINGCONST(\x01" "abc\x01" "0D)"},
    {"'a'^M", "STRINGCONST(\x01" "a\x01" "0D)"},
    {"#13#10", "STRINGCONST(\x01\x01" "0D\x01" "0A)"},
    {"'x'#65'y'", "STRINGCONST('xAy)"},
    {"#65#66", "STRINGCONST('AB)"},
    {"#65'", "CHARCONST(65)", "(t.pas)1: syntax error: unmatched quote for string at or near #65'\n"},
    {"'a' #13", "CHARCONST(97) CHARCONST(13)"},
    {"#65 #$41 #$4a #$ff # ;", "CHARCONST(65) CHARCONST(65) CHARCONST(74) CHARCONST(255) CHARCONST(0) ;"},
    {"#65535 #$FFFF #65536", "CHARCONST(-1) CHARCONST(-1) CHARCONST(0)"},
    {"^_ ^\\ ^A ^^ @p", "CHARCONST(31) CHARCONST(28) POINTER(94) IDENT(A) POINTER(94) POINTER(94) POINTER(64) IDENT(p)"},

    // Operators: the two-character comparisons arrive as two tokens.
    {"a<=b", "IDENT(a) < = IDENT(b)"},
    {"a<>b>=c", "IDENT(a) < > IDENT(b) > = IDENT(c)"},
    {"x:=y:z", "IDENT(x) ASSIGN IDENT(y) : IDENT(z)"},
    {"()*+,-/;<=>[\\]}", "( ) * + , - / ; < = > [ \\ ] }"},
    // "(." and ".)" are the other way to write "[" and "]", also after a
    // number or a name, and next to ".."; "(*" still opens a comment.
    {"a(.i.) (.1..9.) (.2.) (. x .)", "IDENT(a) [ IDENT(i) ] [ INTCONST(1) DOTDOT INTCONST(9) ] [ INTCONST(2) ] [ IDENT(x) ]"},

    // Stray characters: one BADTOKEN for each run of the same one.
    {"!!!x", "BADTOKEN IDENT(x)"},
    {"!?! \x80\x80 \xe9x \r", "BADTOKEN BADTOKEN BADTOKEN BADTOKEN BADTOKEN IDENT(x) BADTOKEN"},
    {"a\t\f\v b", "IDENT(a) BADTOKEN IDENT(b)"},
};

TEST(Scanner, TokensValuesAndMessages) {
  for (const ScanCase& c : scan_cases) {
    SCOPED_TRACE(c.source);
    Lexed r = lex(c.source, c.turbo);
    EXPECT_EQ(r.tokens, c.tokens);
    EXPECT_EQ(r.errors, c.errors);
    EXPECT_EQ(r.comments, "");
  }
}

TEST(Scanner, ZeroBytesAreSkipped) {
  EXPECT_EQ(lex(std::string("a\0b\0\0 1", 7)).tokens, "IDENT(a) IDENT(b) INTCONST(1)");
}

// A NUL byte in a string is the character 0: a string that holds one is a
// literal of pieces, its NUL the control character #0 (\x01 and 00), in
// either mode, and its text spells it #0; a character constant of it is 0.
TEST(Scanner, ANulByteInAStringIsTheCharacterZero) {
  using namespace std::string_literals;  // "..."s keeps the NUL bytes within
  struct Case {
    std::string source, tokens;
    bool turbo = true;
  } cases[] = {
      {"'a\0b'"s, "STRINGCONST(\x01" "a\x01" "00b)"},
      {"'\0' x"s, "CHARCONST(0) IDENT(x)"},
      {"'\0\0'"s, "STRINGCONST(\x01\x01" "00\x01" "00)"},
      {"'a\0b'#9"s, "STRINGCONST(\x01" "a\x01" "00b\x01" "09)"},
      {"'a\0b'"s, "STRINGCONST(\x01" "a\x01" "00b)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tokens);
    LexConversion t(c.turbo);
    open_source_text(t.cv, c.source, "t.pas");
    Lexed r;
    scan_all(t, r);
    EXPECT_EQ(r.tokens, c.tokens);
    EXPECT_EQ(r.errors, "");
  }
  LexConversion t;
  open_source_text(t.cv, "'a\0b'"s, "t.pas");
  next_token(t.cv);
  EXPECT_STREQ(t.cv.parse.token_text, "'a#0b'");
}

TEST(Scanner, RepairsAreCountedErrors) {
  EXPECT_EQ(lex("1.e5 .5 2e 'x").error_count, 4);
  EXPECT_EQ(lex("'a'#1", false).error_count, 1);
  EXPECT_EQ(lex("!!! $ ").error_count, 0);  // stray characters are left to the parser
}

TEST(Scanner, TokenTexts) {
  LexConversion t;
  open_source_text(t.cv, "x := 1..2 'it''s' #65 ^_ (a): 35; @", "t.pas");
  const std::pair<int, const char*> expected[] = {
      {IDENT, "x"}, {ASSIGN, ":="}, {INTCONST, "1"}, {DOTDOT, "."}, {INTCONST, "2"},
      {STRINGCONST, "'it's"}, {CHARCONST, "#65"}, {CHARCONST, "^_"}, {'(', "("}, {IDENT, "a"},
      {')', ")"}, {':', ":"}, {INTCONST, "35"}, {';', ";"}, {POINTER, "@"}, {END_OF_INPUT, ""},
  };
  for (auto [code, text] : expected) {
    EXPECT_EQ(next_token(t.cv), code);
    EXPECT_STREQ(t.cv.parse.token_text, text);
  }
}

// A name or number is read up to the character after it, so one that ends a
// line has counted the line end by the time it is delivered; an operator
// has not.
TEST(Scanner, LineEndsAreCountedWhenRead) {
  LexConversion t;
  open_source_text(t.cv, "abc\n12\n+\n:=\nx y\n", "t.pas");
  const std::pair<int, int> expected[] = {
      {IDENT, 2}, {INTCONST, 3}, {'+', 3}, {ASSIGN, 4}, {IDENT, 5}, {IDENT, 6}, {END_OF_INPUT, 6},
  };
  for (auto [code, line] : expected) {
    EXPECT_EQ(next_token(t.cv), code);
    EXPECT_EQ(t.cv.parse.line_number, line);
  }
}

// White space and names are taken sixteen bytes at a time where the part
// has that many left: runs that end inside, at and beyond such a stretch.
TEST(Scanner, LongStretchesOfWhiteSpaceAndNames) {
  LexConversion t;
  std::string blank_lines;
  for (int i = 0; i < 10; i++) blank_lines += "\n \t\f\n\n";  // 30 line ends, the first read with "a"
  std::string fifteen = "abcdefghijklmnO", sixteen = fifteen + "p", seventeen = sixteen + "Q";
  std::string text = "a" + blank_lines + "b" + std::string(40, ' ') + fifteen + "\n" + sixteen + " " + seventeen +
                     std::string(3, '\0') + "z_9" + std::string(20, ' ') + "\n";
  open_source_text(t.cv, text, "t.pas");
  const std::pair<std::string, int> expected[] = {
      {"a", 2}, {"b", 31}, {fifteen, 32}, {sixteen, 32}, {seventeen, 32}, {"z_9", 32},
  };
  for (const auto& [name, line] : expected) {
    ASSERT_EQ(next_token(t.cv), IDENT);
    EXPECT_EQ(t.cv.parse.token_value.text, name);
    EXPECT_EQ(t.cv.parse.line_number, line) << name;
  }
  EXPECT_EQ(next_token(t.cv), END_OF_INPUT);
  EXPECT_EQ(t.cv.parse.line_number, 33);
}

// The scanner works out a name's hash from the part in memory, the name
// table from the spelling alone: every length must come out the same, or a
// name would become two words.
TEST(NameTable, HashesOfShortSpellingsAgreeWithTheGeneralOne) {
  char bytes[32];
  for (int i = 0; i < 32; i++) bytes[i] = static_cast<char>('A' + (i * 7) % 50);
  for (size_t n = 0; n < 16; n++)
    EXPECT_EQ(short_spelling_hash(bytes + 3, n), spelling_hash(std::string_view(bytes + 3, n))) << n;
  LexConversion t;
  open_source_text(t.cv, "Shortname a_rather_long_name_indeed x7" + std::string(20, ' '), "t.pas");
  for (const char* name : {"Shortname", "a_rather_long_name_indeed", "x7"}) {
    ASSERT_EQ(next_token(t.cv), IDENT);
    EXPECT_EQ(t.cv.parse.token_value.text, intern_word(t.cv, name).text()) << name;
  }
}

TEST(Scanner, ValuelessTokensLeaveTheValueAlone) {
  LexConversion t;
  open_source_text(t.cv, "x ; begin ..", "t.pas");
  ASSERT_EQ(next_token(t.cv), IDENT);
  char* x = t.cv.parse.token_value.text;
  EXPECT_EQ(next_token(t.cv), ';');
  EXPECT_EQ(next_token(t.cv), BEGIN);
  EXPECT_EQ(next_token(t.cv), DOTDOT);
  EXPECT_EQ(t.cv.parse.token_value.text, x);
}

TEST(Scanner, LongTokensAreKeptWhole) {
  std::string name(300, 'n');
  std::string digits(280, '7');
  std::string text(400, 's');
  Lexed r = lex(name + " " + digits + " '" + text + "'");
  EXPECT_EQ(r.tokens, "IDENT(" + name + ") INTCONST(" + digits + ") STRINGCONST('" + text + ")");
}

TEST(Scanner, ParenDepthCountsDeliveredParentheses) {
  LexConversion t;
  open_source_text(t.cv, "((x (* c *) )", "t.pas");
  Lexed r;
  scan_all(t, r);
  EXPECT_EQ(r.tokens, "( ( IDENT(x) )");
  EXPECT_EQ(r.comments, "[ c ]");
  EXPECT_EQ(t.cv.parse.scanner.paren_depth, 1);

  // Brackets written "(." and ".)" are no parentheses.
  LexConversion b;
  open_source_text(b.cv, "(.(.x.).)", "t.pas");
  scan_all(b, r);
  EXPECT_EQ(b.cv.parse.scanner.paren_depth, 0);

  LexConversion u;
  open_source_text(u.cv, ")) (", "t.pas");
  scan_all(u, r);
  EXPECT_EQ(u.cv.parse.scanner.paren_depth, -1);
}

TEST(Scanner, EndOfInputRepeats) {
  LexConversion t;
  open_source_text(t.cv, "x", "t.pas");
  EXPECT_EQ(next_token(t.cv), IDENT);
  EXPECT_EQ(next_token(t.cv), END_OF_INPUT);
  EXPECT_EQ(next_token(t.cv), END_OF_INPUT);
}

TEST(Scanner, KeywordLookup) {
  LexConversion t;
  EXPECT_EQ(keyword_lookup(t.cv, "WhIlE"), WHILE);
  EXPECT_EQ(keyword_lookup(t.cv, "xor"), XOR);
  EXPECT_EQ(keyword_lookup(t.cv, "begin_"), 0);
  EXPECT_EQ(keyword_lookup(t.cv, ""), 0);
  t.cv.turbo_mode = false;
  EXPECT_EQ(keyword_lookup(t.cv, "xor"), 0);
  EXPECT_EQ(keyword_lookup(t.cv, "OR"), OR);
}

// The built-ins are made before the command line is read, so words such as
// String exist before the mode is known; they are still names when Turbo
// mode is turned off afterwards, as the driver does.
TEST(Scanner, TurboKeywordsFollowTheModeAtScanTime) {
  for (bool turbo : {true, false}) {
    LexConversion t;
    t.cv.turbo_mode = turbo;
    open_source_text(t.cv, "String string XOR while", "t.pas");
    Lexed r;
    scan_all(t, r);
    EXPECT_EQ(r.tokens, turbo ? "STRING STRING XOR WHILE" : "IDENT(String) IDENT(string) IDENT(XOR) WHILE");
  }
}

}  // namespace
