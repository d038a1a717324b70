// Source input: include files, line numbers in messages, the listing, and
// DOS text. Include files live in a fresh working folder per test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "lex/read_char.h"
#include "lex_support.h"

namespace fs = std::filesystem;

namespace {

class Source : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/portel-lex-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    previous_ = fs::current_path();
    fs::current_path(folder_);
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(folder_);
  }
  static void write(const std::string& name, const std::string& text) {
    fs::path path(name);
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream(name, std::ios::binary) << text;
  }
  // Scans a main input named main.pas to the end.
  static Lexed run(const std::string& text, bool listing = false, const char* name = "main.pas") {
    LexConversion t;
    t.cv.parse.listing_enabled = listing;
    open_source_text(t.cv, text, name);
    Lexed r;
    scan_all(t, r);
    return r;
  }

 private:
  fs::path folder_, previous_;
};

const char exponent[] = "syntax error: digits required in exponent at or near ";

TEST_F(Source, IncludeOnLineFive) {
  write("inc.pas", "i1;\ni2;\n2e;\n");
  Lexed r = run("p1;\np2;\np3;\np4;\nx {$I inc.pas} 3e;\n4e;\n");
  EXPECT_EQ(r.tokens,
            "IDENT(p1) ; IDENT(p2) ; IDENT(p3) ; IDENT(p4) ; IDENT(x) IDENT(i1) ; IDENT(i2) ; "
            "REALCONST(2e0) ; REALCONST(3e0) ; REALCONST(4e0) ;");
  EXPECT_EQ(r.errors, std::string("(inc.pas)3: ") + exponent + "2e\n" +
                          "(main.pas)5: " + exponent + "3e\n" +
                          "(main.pas)6: " + exponent + "4e\n");
}

TEST_F(Source, SpecialCommentIncludes) {
  write("inc.pas", "a");
  EXPECT_EQ(run("{+I inc.pas} b").tokens, "IDENT(a) IDENT(b)");
}

TEST_F(Source, IncludeEndingMidWordContinuesTheWord) {
  write("inc.pas", "var\nab");
  EXPECT_EQ(run("{$I inc.pas}cd;").tokens, "VAR IDENT(abcd) ;");
}

// A "//" comment ends with its line, or with the file it stands in.
TEST_F(Source, LineCommentEndsWithItsIncludeFile) {
  write("note.inc", "a // note");
  Lexed r = run("{$I note.inc} b // main\nc");
  EXPECT_EQ(r.tokens, "IDENT(a) IDENT(b) IDENT(c)");
  EXPECT_EQ(r.comments, "[ note][ main]");
}

TEST_F(Source, EmptyIncludeContributesNothing) {
  write("empty.inc", "");
  Lexed r = run("a {$I empty.inc} b\n {$I   empty.inc}{$I empty.inc}c 2e");
  EXPECT_EQ(r.tokens, "IDENT(a) IDENT(b) IDENT(c) REALCONST(2e0)");
  EXPECT_EQ(r.errors, std::string("(main.pas)2: ") + exponent + "2e\n");
}

// The scanner looks past an identifier for the next one; what it saw at a
// place of one include file says nothing about the same place of the next.
TEST_F(Source, IncludesThatShareTheirPlacesKeepTheirOwnNames) {
  write("one.inc", "a bcd");
  write("two.inc", "; wxyz;");
  EXPECT_EQ(run("x {$I one.inc}{$I two.inc} z").tokens, "IDENT(x) IDENT(a) IDENT(bcd) ; IDENT(wxyz) ; IDENT(z)");
}

// Each file's messages carry its own name and line; after an include ends,
// the file that included it goes on at the directive's line.
TEST_F(Source, IncludesNestThreeDeep) {
  write("one.inc", "o1\n{$I two.inc} o2\n1e;\n");
  write("two.inc", "t1\n2e; {$I three.inc}\nt2");
  write("three.inc", "h1\n\n3e;");
  Lexed r = run("m1\n{$I one.inc} m2\nm3 4e;\n");
  EXPECT_EQ(r.tokens,
            "IDENT(m1) IDENT(o1) IDENT(t1) REALCONST(2e0) ; IDENT(h1) REALCONST(3e0) ; IDENT(t2) IDENT(o2) "
            "REALCONST(1e0) ; IDENT(m2) IDENT(m3) REALCONST(4e0) ;");
  EXPECT_EQ(r.errors, std::string("(two.inc)2: ") + exponent + "2e\n" +
                          "(three.inc)3: " + exponent + "3e\n" +
                          "(one.inc)3: " + exponent + "1e\n" +
                          "(main.pas)3: " + exponent + "4e\n");
}

// The fifteenth include file may include no other.
TEST_F(Source, IncludesNestFifteenLevelsDeep) {
  for (int i = 1; i < 16; i++) write(std::to_string(i) + ".inc", "x" + std::to_string(i) + " {$I " + std::to_string(i + 1) + ".inc}");
  write("16.inc", "x16");
  Lexed r = run("{$I 2.inc}");
  EXPECT_EQ(r.tokens, "IDENT(x2) IDENT(x3) IDENT(x4) IDENT(x5) IDENT(x6) IDENT(x7) IDENT(x8) IDENT(x9) IDENT(x10) "
                      "IDENT(x11) IDENT(x12) IDENT(x13) IDENT(x14) IDENT(x15) IDENT(x16)");
  EXPECT_EQ(r.errors, "");
  r = run("{$I 1.inc}");
  EXPECT_EQ(r.errors, std::string("(15.inc)1: Include files nested more than 15 levels deep: \"16.inc\" is not opened\n") +
                          abort_text);
}

// A file that includes itself, directly or through others, even under
// another spelling of its name, ends the run with the chain of includes.
TEST_F(Source, IncludeCyclesAreFatal) {
  write("self.inc", "a\n{$I self.inc}");
  write("one.inc", "{$I two.inc}");
  write("two.inc", "b\n\n{$I ONE.INC}");
  write("back.inc", "{$I main.pas}");
  struct Row {
    const char* source;
    const char* message;
  } rows[] = {
      {"{$I self.inc}", "(self.inc)2: Include cycle: self.inc includes self.inc\n"},
      {"{$I one.inc}", "(two.inc)3: Include cycle: one.inc includes two.inc, two.inc includes ONE.INC\n"},
      {"x {$I back.inc}", "(back.inc)1: Include cycle: main.pas includes back.inc, back.inc includes main.pas\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.source);
    write("main.pas", row.source);
    LexConversion t;
    open_source(t.cv, std::fopen("main.pas", "rb"), "main.pas", true);
    Lexed r;
    scan_all(t, r);
    EXPECT_EQ(r.errors, std::string(row.message) + abort_text);
  }
}

// As in Turbo Pascal, a name without an extension also names the .pas file.
TEST_F(Source, IncludeNameWithoutExtensionTriesPas) {
  write("defs.pas", "d");
  write("Sub/Tools.Pas", "t");
  write("plain", "p");
  write("plain.pas", "not this");
  write("x.inc.pas", "nor this");
  EXPECT_EQ(run("{$I defs}").tokens, "IDENT(d)");
  EXPECT_EQ(run("{$I DEFS }").tokens, "IDENT(d)");
  EXPECT_EQ(run("{$I defs the definitions}").tokens, "IDENT(d)");
  EXPECT_EQ(run("{$I sub\\tools}").tokens, "IDENT(t)");
  EXPECT_EQ(run("{$I plain}").tokens, "IDENT(p)");
  EXPECT_EQ(run("{$I x.inc}").errors,
            std::string("(main.pas)1: can't open include file \"x.inc\": not found in the folders tried: .\n") +
                abort_text);
}

TEST_F(Source, MissingIncludeIsFatal) {
  write("x.inc", "x");
  struct Row {
    const char* source;
    const char* message;
  };
  const Row rows[] = {
      {"a\n{$I nope.inc}", "(main.pas)2: can't open include file \"nope.inc\": not found in the folders tried: .\n"},
      // the name keeps its space
      {"{$I nope.inc }", "(main.pas)1: can't open include file \"nope.inc \": not found in the folders tried: .\n"},
      {"{$I FDEF X}", "(main.pas)1: can't open include file \"FDEF X\": not found in the folders tried: .\n"},
      {"{$I}", "(main.pas)1: can't open include file \"\": not found in the folders tried: .\n"},
      {"{$I .}", "(main.pas)1: can't open include file \".\": . is no file\n"},  // a folder is no file
      // nor a device, endless
      {"{$I /dev/zero}", "(main.pas)1: can't open include file \"/dev/zero\": /dev/zero is no file\n"},
      {"{$I /no/such.inc}", "(main.pas)1: can't open include file \"/no/such.inc\": no such file\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.source);
    Lexed r = run(row.source);
    EXPECT_EQ(r.tokens, row.source[0] == 'a' ? "IDENT(a) ABORT(1)" : "ABORT(1)");
    EXPECT_EQ(r.errors, std::string(row.message) + abort_text);
  }
}

// An include is looked for beside the file that holds the directive, which
// names it by the path it opened under, then in the current folder, then in
// each u= folder; the first that holds it wins.
TEST_F(Source, IncludesAreFoundBesideTheFileThatIncludesThem) {
  write("src/defs.inc", "d\n{$I Sub\\MORE.INC}");
  write("src/sub/more.inc", "m\n2e;");
  write("src/both.inc", "beside");
  write("both.inc", "current");
  write("here.inc", "h");
  write("lib/far.inc", "f");
  write("src/main.pas", "{$I defs.inc} {$I both.inc} {$I here.inc} {$I far.inc}");
  LexConversion t;
  t.cv.units.folders = {"nowhere", "lib"};
  open_source(t.cv, std::fopen("src/main.pas", "rb"), "src/main.pas", true);
  Lexed r;
  scan_all(t, r);
  EXPECT_EQ(r.tokens, "IDENT(d) IDENT(m) REALCONST(2e0) ; IDENT(beside) IDENT(h) IDENT(f)");
  EXPECT_EQ(r.errors, std::string("(src/sub/more.inc)2: ") + exponent + "2e\n");
}

TEST_F(Source, MissingIncludeNamesTheFoldersTried) {
  write("src/inc/main.inc", "{$I nope.inc}");
  write("src/main.pas", "\n{$I INC\\Main.Inc}");
  LexConversion t;
  t.cv.units.folders = {"lib", "src"};
  open_source(t.cv, std::fopen("src/main.pas", "rb"), "src/main.pas", true);
  Lexed r;
  scan_all(t, r);
  EXPECT_EQ(r.errors,
            std::string("(src/inc/main.inc)1: can't open include file \"nope.inc\": not found in the folders tried: "
                        "src/inc, ., lib, src\n") +
                abort_text);
}

TEST_F(Source, IncludeNamesIgnoreLetterCaseAndUseBackslashes) {
  write("sub.inc", "s");
  write("Lib/Defs.Inc", "d");
  EXPECT_EQ(run("{$I SUB.INC}").tokens, "IDENT(s)");
  EXPECT_EQ(run("{$I lib\\defs.inc}").tokens, "IDENT(d)");
  EXPECT_EQ(run("{$I LIB/DEFS.INC}").tokens, "IDENT(d)");
  EXPECT_EQ(include_path("NOPE\\SUB.INC"), "NOPE/SUB.INC");
}

TEST_F(Source, TrailingBlanksOfAnIncludeNameAreNoPartOfTheFileName) {
  write("x.inc", "x");
  write("Sub.Inc", "s");
  EXPECT_EQ(run("{$I x.inc }").tokens, "IDENT(x)");
  EXPECT_EQ(run("{$I SUB.INC  }").tokens, "IDENT(s)");
}

TEST_F(Source, ExactNameWinsOverCaseMatches) {
  write("a.inc", "lower");
  write("A.INC", "upper");
  write("A.inc", "mixed");
  EXPECT_EQ(run("{$I A.inc}").tokens, "IDENT(mixed)");
  EXPECT_EQ(run("{$I a.INC}").tokens, "IDENT(upper)");  // the smallest of the case matches
}

TEST_F(Source, ListingOfATwoLineFile) {
  Lexed r = run("a;\nb;\n", true, "prog.pas");
  EXPECT_EQ(r.out, "(prog.pas)   1\ta;\n(prog.pas)   2\tb;\n");
}

TEST_F(Source, ListingWithoutFinalNewlineAndOfStandardInput) {
  EXPECT_EQ(run("a;\n\nb", true, "(stdin)").out, "((stdin))   1\ta;\n((stdin))   2\t\n((stdin))   3\tb");
  EXPECT_EQ(run("", true).out, "");
}

TEST_F(Source, ListingOfStandardInputStream) {
  LexConversion t;
  t.cv.parse.listing_enabled = true;
  std::string text = "x\ny\n";
  std::FILE* in = fmemopen(text.data(), text.size(), "r");
  open_source(t.cv, in, "(stdin)", false);
  Lexed r;
  scan_all(t, r);
  std::fclose(in);
  EXPECT_EQ(r.tokens, "IDENT(x) IDENT(y)");
  EXPECT_EQ(r.out, "((stdin))   1\tx\n((stdin))   2\ty\n");
}

// An include's lines carry its own name; the main line goes on unprefixed.
TEST_F(Source, ListingAcrossAnInclude) {
  write("inc.pas", "x\ny\n");
  Lexed r = run("a {$I inc.pas} b\nc\n", true, "m.pas");
  EXPECT_EQ(r.out, "(m.pas)   1\ta {$I inc.pas}(inc.pas)   1\tx\n(inc.pas)   2\ty\n b\n(m.pas)   2\tc\n");
}

TEST_F(Source, DosTextGivesTheSameTokensAndLines) {
  const std::string dos = "a {x\r\ny}\r\n 'q' 2e;\r\n\r\nb 3e;\r\n{$I dos.inc}\r\n\x1a" "garbage 4e\r\n";
  const std::string unix_text = "a {x\ny}\n 'q' 2e;\n\nb 3e;\n{$I dos.inc}\n";
  write("dos.inc", "i\r\n5e;\r\n\x1a" "junk");
  Lexed from_dos = run(dos);
  Lexed from_unix = run(unix_text);
  EXPECT_EQ(from_dos.tokens,
            "IDENT(a) CHARCONST(113) REALCONST(2e0) ; IDENT(b) REALCONST(3e0) ; IDENT(i) REALCONST(5e0) ;");
  EXPECT_EQ(from_dos.tokens, from_unix.tokens);
  EXPECT_EQ(from_dos.comments, "[x][y]");
  EXPECT_EQ(from_dos.errors, std::string("(main.pas)3: ") + exponent + "2e\n" +
                                 "(main.pas)5: " + exponent + "3e\n" +
                                 "(dos.inc)2: " + exponent + "5e\n");
  EXPECT_EQ(from_dos.errors, from_unix.errors);
}

// A stream is read 64 KB at a time: a CR LF, a lone CR, a name and a Ctrl-Z
// that fall on the border between two parts read as they would in one.
TEST(SourceStream, PartBordersChangeNothing) {
  const size_t part = 1 << 16;
  struct Row {
    std::string text;
    const char* tokens;
    int last_line;
  };
  const Row rows[] = {
      {std::string(part - 2, ' ') + "ab\r\ncd\r\n", "IDENT(ab) IDENT(cd)", 3},
      {std::string(part - 1, ' ') + "\r\ncd", "IDENT(cd)", 2},
      {std::string(part - 2, ' ') + "x\ry", "IDENT(x) BADTOKEN IDENT(y)", 1},
      {std::string(part - 1, ' ') + "ab", "IDENT(ab)", 1},
      {std::string(part - 1, ' ') + "\r", "BADTOKEN", 1},
      {std::string(part + 5, ' ') + "z\x1a" "junk\nmore", "IDENT(z)", 1},
      {std::string(part - 1, ' ') + "\x1a" "junk", "", 1},
  };
  for (const Row& row : rows) {
    LexConversion t;
    std::string text = row.text;
    std::FILE* in = fmemopen(text.data(), text.size(), "r");
    open_source(t.cv, in, "s.pas", true);
    Lexed r;
    scan_all(t, r);
    EXPECT_EQ(r.tokens, row.tokens) << row.text.substr(part - 8);
    EXPECT_EQ(t.cv.parse.line_number, row.last_line) << row.text.substr(part - 8);
  }
}

TEST(DosText, CrLfAndCtrlZ) {
  EXPECT_EQ(dos_text("a\r\nb\rc\r\r\n\x1a" "d", 10), "a\nb\rc\r\n");
  EXPECT_EQ(dos_text("\r", 1), "\r");
  EXPECT_EQ(dos_text("\x1a", 1), "");
}

TEST(SourcePosition, LineCountingAndTheFirstLine) {
  LexConversion t;
  open_source_text(t.cv, "\n\nx", "p.pas");
  EXPECT_STREQ(t.cv.parse.current_file_name, "p.pas");
  EXPECT_EQ(t.cv.parse.line_number, 0);
  EXPECT_EQ(next_token(t.cv), IDENT);
  EXPECT_EQ(t.cv.parse.line_number, 3);
  EXPECT_EQ(read_char(t.cv), -1);
  EXPECT_EQ(read_char(t.cv), -1);
}

}  // namespace
