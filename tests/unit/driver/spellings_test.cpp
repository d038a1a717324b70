// Two spellings of the same program convert to the same save file, byte for
// byte: the Turbo Pascal 3 to 7 forms beyond the original dialect against
// the forms that the original dialect writes for them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "driver/run.h"
#include "support.h"

namespace fs = std::filesystem;

namespace {

struct Converted {
  int status;
  std::string errors;
  std::string bytes;
};

// Converts `source`, saved as `name` in a folder of its own together with
// the include files, with the default library turned off.
Converted convert(const std::string& name, const std::string& source,
                  std::initializer_list<std::pair<const char*, const char*>> includes = {}) {
  std::string pattern = (fs::temp_directory_path() / "portel-spelling-XXXXXX").string();
  fs::path dir = mkdtemp(pattern.data());
  for (auto [file, text] : includes) {
    fs::create_directories((dir / file).parent_path());
    std::ofstream(dir / file) << text;
  }
  std::ofstream(dir / name) << source;
  fs::path cwd = fs::current_path();
  fs::current_path(dir);
  const char* argv[] = {"portel", "+s", "l=", name.c_str(), "out.zq"};
  Captured out, err;
  Converted c;
  c.status = run_portel(5, argv, stdin, out.file(), err.file());
  c.errors = err.text();
  std::ifstream saved("out.zq", std::ios::binary);
  std::stringstream bytes;
  bytes << saved.rdbuf();
  c.bytes = bytes.str();
  fs::current_path(cwd);
  fs::remove_all(dir);
  return c;
}

}  // namespace

TEST(Spellings, TurboPascal3FormsGiveTheBytesOfTheOriginalForms) {
  struct Case {
    const char* what;
    const char* name;
    const char* original;
    const char* turbo3;
  } cases[] = {
      {"no heading", "count.pas", "program count;\nvar i: integer;\nbegin i := 1 end.\n",
       "var i: integer;\nbegin i := 1 end.\n"},
      {"no heading, no declarations", "x_2.pas", "program x_2;\nbegin end.\n", "begin end.\n"},
      {"case else without ';'", "t.pas",
       "program p; var i: integer;\nbegin case i of 1: i := 2; else i := 3; i := 4 end end.\n",
       "program p; var i: integer;\nbegin case i of 1: i := 2 else i := 3; i := 4 end end.\n"},
      {"case otherwise without ';'", "t.pas",
       "program p; var i: integer;\nbegin case i of 1: i := 2; otherwise i := 3 end end.\n",
       "program p; var i: integer;\nbegin case i of 1: i := 2 otherwise i := 3 end end.\n"},
      {"an else after an if arm belongs to the if", "t.pas",
       "program p; var i: integer;\nbegin case i of 1: if i = 1 then i := 2 else i := 3; end end.\n",
       "program p; var i: integer;\nbegin case i of 1: if i = 1 then i := 2 else i := 3 end end.\n"},
      {"(. and .)", "t.pas",
       "program p; var a: array [1..9] of integer; s: set of 0..9;\nbegin a[a[2]] := 1; s := [1, 3..5] end.\n",
       "program p; var a: array (.1..9.) of integer; s: set of 0..9;\nbegin a(.a(.2.).) := 1; s := (.1, 3..5.) end.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Converted original = convert(c.name, c.original);
    Converted turbo3 = convert(c.name, c.turbo3);
    ASSERT_EQ(original.status, 0) << original.errors;
    EXPECT_EQ(turbo3.status, 0) << turbo3.errors;
    EXPECT_EQ(turbo3.errors, "");
    EXPECT_EQ(turbo3.bytes, original.bytes);
  }
}

// A directive is a comment that no declaration absorbs, as a (* *) one, and
// a branch not taken adds its lines to it, then the text of the directive
// that ends it: the comment that holds those lines. A "//" comment is a
// "{ }" one; include files are their text in place; the text after the
// final "end." is none.
TEST(Spellings, TurboPascal7TextFormsGiveTheBytesOfTheOriginalForms) {
  struct Case {
    const char* what;
    const char* original;
    const char* turbo7;
    std::initializer_list<std::pair<const char*, const char*>> includes = {};
    const char* errors = "";
  } cases[] = {
      {"a branch taken and one not",
       "program p; var i: integer;\nbegin\n(*IFDEF X\n  i := 1;\nELSE*)\n  i := 2;\n(*ENDIF*)\n  i := 3\nend.\n",
       "program p; var i: integer;\nbegin\n{$IFDEF X}\n  i := 1;\n{$ELSE}\n  i := 2;\n{$ENDIF}\n  i := 3\nend.\n"},
      {"nested, with DEFINE, UNDEF, IFNDEF and IFOPT",
       "program p;\n(*DEFINE X*) var i: integer;\nbegin\n(*IFDEF X*)(*IFNDEF Y*) i := 1; (*ELSE\n i := 2; \nENDIF*)\n"
       "(*ENDIF*)(*UNDEF X*)(*IFDEF X\n i := 3; \nENDIF*)(*R+*)(*IFOPT R+*) i := 4 (*ENDIF*)\nend.\n",
       "program p;\n{$DEFINE X} var i: integer;\nbegin\n{$IFDEF X}{$IFNDEF Y} i := 1; {$ELSE} i := 2; {$ENDIF}\n"
       "{$ENDIF}{$UNDEF X}{$IFDEF X} i := 3; {$ENDIF}{$R+}{$IFOPT R+} i := 4 {$ENDIF}\nend.\n"},
      {"a branch not taken among declarations",
       "program p;\nconst a = 1;\n(*IFDEF X\n  b = 2;\nENDIF*)\n  c = 3;\nbegin end.\n",
       "program p;\nconst a = 1;\n{$IFDEF X}\n  b = 2;\n{$ENDIF}\n  c = 3;\nbegin end.\n"},
      {"\"//\" comments", "program p; { heading}\nvar i: integer; { the counter}\nbegin i := 1 { one}\nend.\n",
       "program p; // heading\nvar i: integer; // the counter\nbegin i := 1 // one\nend.\n"},
      {"includes three deep", "program p;\nconst a = 1;\n  b = 2;\n  c = 3;\nbegin end.\n",
       "program p;\n{$I one}\nbegin end.\n",
       {{"one.pas", "const a = 1;\n{$I Sub\\Two.Inc}\n"}, {"sub/two.inc", "  b = 2;\n{$I three.inc}\n"},
        {"three.inc", "  c = 3;\n"}}},
      {"text after the final end.", "program p;\nbegin\nend.\n", "program p;\nbegin\nend. end.\n\n( ' begin\n",
       {}, "(t.pas)3: Text after the final \"end.\" is not read\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Converted original = convert("t.pas", c.original);
    Converted turbo7 = convert("t.pas", c.turbo7, c.includes);
    ASSERT_EQ(original.status, 0) << original.errors;
    EXPECT_EQ(turbo7.status, 0) << turbo7.errors;
    EXPECT_EQ(turbo7.errors, c.errors);
    EXPECT_EQ(turbo7.bytes, original.bytes);
  }
}

TEST(Spellings, AnIncludeNameEndsAtItsFirstBlankWhenTheWholeTextOpensNoFile) {
  Converted plain = convert("t.pas", "program p;\n{$I defs.inc}\nbegin end.\n", {{"defs.inc", "const n = 1;\n"}});
  Converted remark =
      convert("t.pas", "program p;\n{$I DEFS.INC\tthe constants}\nbegin end.\n", {{"defs.inc", "const n = 1;\n"}});
  ASSERT_EQ(plain.status, 0) << plain.errors;
  EXPECT_EQ(remark.status, 0) << remark.errors;
  EXPECT_EQ(remark.bytes, plain.bytes);

  // A file whose name holds the blank is still taken as written.
  Converted whole = convert("t.pas", "program p;\n{$I my defs.inc}\nbegin end.\n",
                            {{"my defs.inc", "const n = 1;\n"}, {"my", "const m = 2;\n"}});
  EXPECT_EQ(whole.status, 0) << whole.errors;
  EXPECT_EQ(whole.bytes, plain.bytes);

  // No form opens: the message names the whole text, as for any include.
  Converted missing = convert("t.pas", "program p;\n{$I none.inc remark}\nbegin end.\n");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.errors.rfind(
                "(t.pas)2: can't open include file \"none.inc remark\": not found in the folders tried: .\n", 0),
            0u)
      << missing.errors;
}

TEST(Spellings, AStatementPlaceholderBetweenDeclarationsIsAnError) {
  Converted c = convert("t.pas", "program p;\nvar i: integer;\n{+Statement}\nbegin end.\n");
  EXPECT_EQ(c.status, 1);
  EXPECT_EQ(c.errors.rfind("(t.pas)3: A {+Statement} placeholder cannot stand between declarations\n", 0), 0u)
      << c.errors;
}

TEST(Spellings, ASwitchBetweenDeclarationsIsReportedWhereItStands) {
  Converted c = convert("t.pas", "program p;\n{$I defs.inc}\nvar i: integer;\nbegin end.\n",
                        {{"defs.inc", "const n = 1;\n{$I-}\n"}});
  EXPECT_EQ(c.status, 0) << c.errors;
  EXPECT_EQ(c.errors, "(defs.inc)2: {$I-} between declarations: the switch is made at the start of the next "
                      "statement part\n");
}
