// Declarations through the whole pipeline: the exact bytes of a small
// declaration-only program, and what the tree keeps that the save file does not.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "driver/run.h"
#include "lex/source.h"
#include "parse/parse.h"
#include "support.h"
#include "symbols/symbol.h"

namespace fs = std::filesystem;

namespace {

// The bytes are walked as unsigned char because a plain char may be signed: a byte such as D8
// would then be negative and b >> 4 would index before the digits. The space goes in front of a
// byte when something is already there, so the result has no trailing space, just like the
// expected text it is compared with.
std::string hex(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string s;
  for (unsigned char b : bytes) {
    if (!s.empty()) s += ' ';
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

// Converts source (read from standard input) and answers the save file's bytes.
std::string convert(const std::string& source, std::string& errors) {
  // mkdtemp replaces the X characters in place, so the pattern has to be a writable string; the
  // resulting directory is new for this call.
  std::string pattern = (fs::temp_directory_path() / "portel-decl-XXXXXX").string();
  fs::path dir = mkdtemp(pattern.data());
  // Kept in a named string because argv holds a pointer into it that must stay valid until
  // run_portel returns.
  std::string output = "o=" + (dir / "t.zq").string();
  const char* argv[] = {"portel", "+s", "l=", "i=", output.c_str()};
  // The stream reads directly from the caller's buffer, and mode "r" does not write to it, which
  // is what permits the const_cast. The length excludes the terminating null, so the converter
  // sees end of input right after the last character.
  std::FILE* in = fmemopen(const_cast<char*>(source.data()), source.size(), "r");
  Captured out, err;
  int status = run_portel(5, argv, in, out.file(), err.file());
  std::fclose(in);
  errors = err.text();
  // Binary mode keeps the 0A bytes as they are. If no file was written, the stream yields nothing
  // and the result is empty; the bytes must be read before the directory is removed.
  std::ifstream file(dir / "t.zq", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  fs::remove_all(dir);
  // EXPECT rather than ASSERT, since a fatal gtest assertion returns void and cannot be used in a
  // function that returns a string.
  EXPECT_EQ(status, 0);
  return bytes;
}

}  // namespace

TEST(DeclarationBytes, SmallProgramIsWrittenExactly) {
  std::string errors;
  std::string bytes = convert(
      "program p;\n"
      "label 007;\n"
      "const c = 'ab';\n"
      "var x: integer; { how many }\n"
      "begin end.\n",
      errors);
  // Counts take two bytes, low byte first: 65 03 00 opens a list of three. Texts run up to a 0A
  // byte, so 27 61 62 0A is 'ab without its closing quote. In the body a symbol is given by its
  // position in the table, counted from zero: label 7 is 67 00 00, c is 67 01 00 and x is 67 02
  // 00.
  const std::string expected =
      "5A 51 04 00 00 00 02 00 D8 00 03 00 "  // header: 3 symbols
      "02 00 00 "                             // N_PROGRAM
      "66 00 00 "                             // its table:
      "67 20 00 01 00 37 0A 00 00 "           //   label 7 (leading zeros stripped)
      "67 20 00 02 00 63 0A 00 00 "           //   constant c
      "67 20 00 05 00 78 0A 00 00 "           //   variable x
      "00 "
      "01 00 00 70 0A "                       // name: N_TEXT "p"
      "65 00 00 "                             // no parameters
      "65 01 00 62 00 00 1B 00 "              // comments: the routine-comment placeholder
      "65 03 00 "                             // three sections
      "03 00 00 65 01 00 67 00 00 "           // N_LABEL_SECTION [7]
      "04 00 00 65 01 00 0C 00 00 "           // N_CONST_SECTION [N_CONST_DECL
      "67 01 00 "                             //   c,
      "41 00 00 27 61 62 0A "                 //   N_STRING_CONST "'ab",
      "62 00 00 01 00 "                       //   no comment: placeholder of class 1]
      "06 00 00 65 01 00 0E 00 00 "           // N_VAR_SECTION [N_VAR_DECL
      "65 01 00 67 02 00 "                    //   [x],
      "63 FF FF "                             //   integer,
      "01 00 00 20 68 6F 77 20 6D 61 6E 79 20 0A "  // " how many "]
      "65 01 00 62 00 00 13 00";              // body: the statement placeholder
  EXPECT_EQ(hex(bytes), expected);
  EXPECT_EQ(errors, "");
}

TEST(StructuredConstant, KeepsTheLineOfItsValue) {
  TestConversion t;
  init_symbols(t.cv);
  reset_scopes(t.cv);
  open_source_text(t.cv,
                   "program p;\n"
                   "type t = array [1..3] of integer;\n"
                   "const v: t = (1,\n"
                   "              2, 3);\n"
                   "begin end.\n",
                   "t.pas");
  EXPECT_EQ(parse_program(t.cv), 0);
  ASSERT_EQ(t.cv.parse.program_root->type, N_PROGRAM);
  Node* sections = node_declarations(t.cv.parse.program_root);
  ASSERT_EQ(list_count(sections), 2);
  // Section 1 is the const section, after the type section; its first kid is the list of
  // declarations, and the first of those is v.
  Node* typed = sections->kid(1)->kid(0)->kid(0);
  ASSERT_EQ(typed->type, N_TYPED_CONST);
  Node* value = typed->kid(2);
  ASSERT_EQ(value->type, N_STRUCT_CONST);
  EXPECT_EQ(value->slot(1).number, 4);  // the line of the closing parenthesis
  EXPECT_EQ(list_count(value->kid(0)), 3);
  EXPECT_EQ(t.errors(), "");
}

TEST(MalformedDeclarations, ReportTheirKindAndCount) {
  struct Case {
    const char* declarations;
    const char* message;  // besides the syntax error; nullptr: none
  };
  const Case cases[] = {
      {"type t = ;\n", "Malformed type declaration"},
      {"var x integer;\n", "Malformed var declaration"},
      {"const c 1;\n", nullptr},
      {"type r = record a: integer; b integer end;\n", "Malformed record declaration"},
      {"type r = record case t: integer of 1: (a: integer) 2: () end;\n", "Malformed record declaration"},
      {"procedure q; begin end; 5; 6; 7;\n", "Malformed declaration"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.declarations);
    TestConversion t;
    init_symbols(t.cv);
    reset_scopes(t.cv);
    open_source_text(t.cv, std::string("program p;\n") + c.declarations + "begin end.\n", "t.pas");
    parse_program(t.cv);
    std::string errors = t.errors();
    EXPECT_NE(errors.find("syntax error"), std::string::npos) << errors;
    // The malformed message comes in addition to the syntax error, so two errors are the minimum
    // when one is expected. The constant case must give the syntax error without any "Malformed"
    // text. The count is a lower bound, which leaves room for further errors during recovery.
    if (c.message) {
      EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    } else {
      EXPECT_EQ(errors.find("Malformed"), std::string::npos) << errors;
    }
    EXPECT_GE(t.cv.diag.error_count, c.message ? 2 : 1);
  }
}

TEST(ForwardDeclarations, CompletedAsTheOtherKindOfRoutineIsARedeclaration) {
  const char* cases[] = {
      "procedure f; forward;\nfunction f: integer;\nbegin end;\n",
      "function f: integer; forward;\nprocedure f;\nbegin end;\n",
  };
  for (const char* declarations : cases) {
    SCOPED_TRACE(declarations);
    TestConversion t;
    init_symbols(t.cv);
    reset_scopes(t.cv);
    open_source_text(t.cv, std::string("program p;\n") + declarations + "begin end.\n", "t.pas");
    EXPECT_EQ(parse_program(t.cv), 0);
    EXPECT_EQ(t.errors(), "(t.pas)3: Symbol f redeclared\n");
    EXPECT_EQ(t.cv.diag.error_count, 1);
    // The forward declaration stays where it stood; the second routine is a node of its own.
    Node* declarations_list = node_declarations(t.cv.parse.program_root);
    ASSERT_EQ(list_count(declarations_list), 2);
    EXPECT_NE(declarations_list->kid(0)->type, N_FORWARD);
    EXPECT_NE(declarations_list->kid(0)->type, declarations_list->kid(1)->type);
  }
}
