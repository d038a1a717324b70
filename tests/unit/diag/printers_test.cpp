// The printers' common layout, counting rules and abort text.
#include <gtest/gtest.h>

#include "diag/diag.h"
#include "memory/alloc.h"
#include "support.h"

// Sets up a conversion's state by hand, calls the printers in diag/diag.h and compares the whole
// text they leave in errors() with an exact string. What a printer puts before its message depends
// on the file name, line number and token places that a test stores in cv.parse, so these are set
// before the call. The text adds up over the calls on one conversion, so the expected strings
// follow the order of the calls. Printers that end the run go through abort_status, after which
// the same conversion can still be examined. The plain layout is the default; tests that set
// diag.gnu_layout expect the other one.
static const char abort_lines[] =
    "Input aborted due to errors\n"
    "The PORTEL program is intended for Pascal programs that are already\n"
    "correct.  It was not designed to properly handle syntax errors in your program.\n";

TEST(Printers, PrefixOnlyWhenAFileIsOpen) {
  TestConversion t;
  // No file name is set yet, so this message has no position; the next one, printed after the name
  // and line are stored, starts with (prog.pas)12.
  report_warning(t.cv, "Invalid option +%c\n", 'x');
  t.cv.parse.current_file_name = "prog.pas";
  t.cv.parse.line_number = 12;
  // The text up to the backquote is a key and is not printed: the expected line starts at
  // "Symbol". Of the two messages only this one raises error_count; the warning before it does
  // not.
  report_error(t.cv, "redeclared`Symbol %s redeclared\n", "x");
  EXPECT_EQ(t.errors(), "Invalid option +x\n(prog.pas)12: Symbol x redeclared\n");
  EXPECT_EQ(t.cv.diag.error_count, 1);
}

TEST(Printers, NewlineAddedOnlyWhenTheFormatLacksOne) {
  TestConversion t;
  report_warning(t.cv, "Comment too long");
  report_warning(t.cv, "Bad control character '%s'\n", "^?");
  // A key with nothing after it leaves an empty message, which still gets its newline: that is the
  // blank line in the expected text.
  report_warning(t.cv, "key`");
  report_warning(t.cv, "%s", "ends in newline\n");  // the format decides, not the result
  EXPECT_EQ(t.errors(), "Comment too long\nBad control character '^?'\n\nends in newline\n\n");
  EXPECT_EQ(t.cv.diag.error_count, 0);
}

TEST(Printers, UnsupportedAndSmallModel) {
  TestConversion t;
  // This part relies on TestConversion starting out in the small model; the second conversion has
  // to switch small_model off itself.
  report_small_model_error(t.cv, "Absolute variables not allowed in small model ORVEL");
  EXPECT_TRUE(t.cv.diag.unsupported_seen);
  EXPECT_EQ(t.errors(),
            "Absolute variables not allowed in small model ORVEL\n"
            "Try the +L option if using LARGE model ORVEL\n");

  TestConversion large;
  large.cv.small_model = false;
  // Outside the small model the call does nothing at all: no text, and unsupported_seen stays
  // false, so the closing notes would not be set off by it.
  report_small_model_error(large.cv, "colons in array index not permitted in small model Orvel");
  EXPECT_FALSE(large.cv.diag.unsupported_seen);
  EXPECT_EQ(large.errors(), "");

  // Unlike the small-model message, this one is printed whatever the model is. It sets
  // unsupported_seen, which print_end_notes needs for its closing lines, but it leaves error_count
  // at 0.
  report_unsupported(large.cv, "Warning: Turbo Pascal OVERLAY directive ignored");
  EXPECT_TRUE(large.cv.diag.unsupported_seen);
  EXPECT_EQ(large.cv.diag.error_count, 0);
  print_end_notes(large.cv);
  EXPECT_EQ(large.errors(),
            "Warning: Turbo Pascal OVERLAY directive ignored\n"
            "\nProgram converted despite use of unsupported Turbo Pascal features.\n"
            "It may be necessary to modify the program before use.\n");
}

TEST(Printers, EndNotesSilentWithoutUnsupported) {
  // Nothing was reported, so unsupported_seen was never set and the closing notes print nothing,
  // not even their leading blank line.
  TestConversion t;
  print_end_notes(t.cv);
  EXPECT_EQ(t.errors(), "");
}

TEST(Printers, FatalAndInternalErrorsAbort) {
  TestConversion t;
  t.cv.parse.current_file_name = "p.pas";
  t.cv.parse.line_number = 3;
  // An empty message still prints its position and a newline in this layout, followed by the abort
  // text.
  EXPECT_EQ(abort_status([&] { fatal_error(t.cv, "%s", ""); }), 1);
  EXPECT_EQ(t.errors(), std::string("(p.pas)3: \n") + abort_lines);

  // A second conversion starts with empty text and a zero count, so the checks below see the
  // internal error alone.
  TestConversion u;
  u.cv.parse.current_file_name = "p.pas";
  u.cv.parse.line_number = 4;
  EXPECT_EQ(abort_status([&] { internal_error(u.cv, "growlist(%x) on full list", 0x1234); }), 1);
  // "Internal error:" stands before the position here, not after it, and no space separates the
  // two. The argument 0x1234 prints as 1234 because the format is a bare %x.
  EXPECT_EQ(u.errors(), std::string("Internal error:(p.pas)4: growlist(1234) on full list\n") + abort_lines);
  EXPECT_EQ(u.cv.diag.error_count, 1);
}

TEST(Printers, SyntaxErrorNamesTheToken) {
  TestConversion t;
  t.cv.parse.token_text = "begin";
  // With no file open there is no prefix. The printer itself adds " at or near" and the current
  // token_text, so that text has to be set before the call.
  syntax_error(t.cv, "syntax error");
  EXPECT_EQ(t.errors(), "syntax error at or near begin\n");
  EXPECT_EQ(t.cv.diag.error_count, 1);
}

// Each printer in the layout of --messages=gnu, with a file open (prog.pas,
// line 12) and before one is: the kind is what the error count makes of it.
// No token has been read, so the column is the line's first.
TEST(Printers, GnuLayout) {
  // Each row has a file name (null for none open), a printer call and the text it must give. The
  // lambdas capture nothing, which lets them convert to plain function pointers. Two rows differ
  // from the plain layout: "ends in newlines\n\n" comes out with a single newline, and the bare
  // key prints nothing instead of a blank line. File and usage errors begin with "portel:" even
  // while prog.pas is open.
  struct Case {
    const char* file;
    void (*print)(Conversion&);
    const char* expected;
  } cases[] = {
      {"prog.pas", [](Conversion& cv) { report_error(cv, "redeclared`Symbol %s redeclared\n", "x"); },
       "prog.pas:12:1: error: Symbol x redeclared\n"},
      {"prog.pas", [](Conversion& cv) { report_warning(cv, "undef`Symbol '%s' has not been declared", "k"); },
       "prog.pas:12:1: warning: Symbol 'k' has not been declared\n"},
      {"prog.pas", [](Conversion& cv) { report_unsupported(cv, "Turbo Pascal symbol '%s' is not supported\n", "bdos"); },
       "prog.pas:12:1: warning: Turbo Pascal symbol 'bdos' is not supported\n"},
      {"prog.pas", [](Conversion& cv) { report_small_model_error(cv, "Absolute variables not allowed in small model ORVEL"); },
       "prog.pas:12:1: warning: Absolute variables not allowed in small model ORVEL\n"
       "prog.pas:12:1: note: Try the +L option if using LARGE model ORVEL\n"},
      {"prog.pas", [](Conversion& cv) { cv.parse.token_text = "end"; syntax_error(cv, "syntax error"); },
       "prog.pas:12:1: error: syntax error at or near end\n"},
      {"prog.pas", [](Conversion& cv) { report_warning(cv, "%s", "ends in newlines\n\n"); },
       "prog.pas:12:1: warning: ends in newlines\n"},
      {"prog.pas", [](Conversion& cv) { report_warning(cv, "key`"); }, ""},
      {"prog.pas", [](Conversion& cv) { report_file_error(cv, "Can't open %s: %s\n", "out.zq", "Permission denied"); },
       "portel: error: Can't open out.zq: Permission denied\n"},
      {nullptr, [](Conversion& cv) { report_error(cv, "Invalid option +%c\n", 'x'); },
       "portel: error: Invalid option +x\n"},
      {"prog.pas", [](Conversion& cv) { report_usage_error(cv, "Two input files: %s and %s", "a", "b"); },
       "portel: error: Two input files: a and b\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // A fresh conversion for each row keeps one row's text and flags out of the next.
    TestConversion t;
    t.cv.diag.gnu_layout = true;
    t.cv.parse.current_file_name = c.file;
    t.cv.parse.line_number = 12;
    c.print(t.cv);
    EXPECT_EQ(t.errors(), c.expected);
    EXPECT_EQ(t.cv.parse.current_file_name, c.file);  // the file's message leaves the position as it was
  }
}

// Where a message of the gnu layout stands: at the current token's start;
// at a place that a ReportingAt names, with its column, or that of the
// current or previous token on that line, or the line's first.
TEST(Printers, GnuLayoutPlaces) {
  struct Case {
    const char* at_file;  // null: no ReportingAt
    int at_line, at_column;
    const char* expected;
  } cases[] = {
      {nullptr, 0, 0, "inc/a.inc:4:7: error: e\n"},
      {"p.pas", 9, 5, "p.pas:9:5: error: e\n"},
      {"inc/a.inc", 4, 0, "inc/a.inc:4:7: error: e\n"},
      {"p.pas", 3, 0, "p.pas:3:12: error: e\n"},
      {"p.pas", 2, 0, "p.pas:2:1: error: e\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    TestConversion t;
    t.cv.diag.gnu_layout = true;
    t.cv.parse.current_file_name = "inc/a.inc";
    t.cv.parse.line_number = 5;  // the scanner has read past the token's line
    t.cv.parse.token_place = {"inc/a.inc", 4, 7};
    t.cv.parse.previous_token_place = {"p.pas", 3, 12};
    if (c.at_file) {
      // This has to be a named local in the same block as the report: a temporary would be
      // destroyed at the end of its own statement, before report_error ran.
      ReportingAt at(t.cv, c.at_file, c.at_line, c.at_column);
      report_error(t.cv, "e");
    } else {
      report_error(t.cv, "e");
    }
    EXPECT_EQ(t.errors(), c.expected);
  }
}

// The abort's position alone says nothing to an error list; the abort text
// is notes of no place, and so are the closing lines of a conversion that
// met unsupported features. A follow-on line is a note at its message's
// place.
TEST(Printers, GnuLayoutNotes) {
  TestConversion t;
  t.cv.diag.gnu_layout = true;
  t.cv.parse.current_file_name = "p.pas";
  t.cv.parse.line_number = 3;
  const char* abort_notes =
      "portel: note: Input aborted due to errors\n"
      "portel: note: The PORTEL program is intended for Pascal programs that are already\n"
      "portel: note: correct.  It was not designed to properly handle syntax errors in your program.\n";
  // The message is empty, so no line carries the position p.pas:3 and the notes come out alone.
  // Compare the plain layout, which prints the bare position.
  EXPECT_EQ(abort_status([&] { fatal_error(t.cv, "%s", ""); }), 1);
  EXPECT_EQ(abort_status([&] { internal_error(t.cv, "growlist(%x) on full list", 0x1234); }), 1);
  EXPECT_EQ(t.errors(), std::string(abort_notes) + "p.pas:3:1: error: Internal error: growlist(1234) on full list\n" +
                            abort_notes);
  // Both aborts count, the first one too, although it printed no error line.
  EXPECT_EQ(t.cv.diag.error_count, 2);

  TestConversion u;
  u.cv.diag.gnu_layout = true;
  u.cv.parse.current_file_name = "p.pas";
  // No line_number is set here: the 2:4 in the expected text comes from the token's place alone,
  // and the note after the warning repeats it.
  u.cv.parse.token_place = {"p.pas", 2, 4};
  report_unsupported(u.cv, "Turbo Pascal symbol '%s' is not supported\n", "bdos");
  report_note(u.cv, "It will be necessary to modify your program for Orvel Pascal\n");
  print_end_notes(u.cv);
  EXPECT_EQ(u.errors(),
            "p.pas:2:4: warning: Turbo Pascal symbol 'bdos' is not supported\n"
            "p.pas:2:4: note: It will be necessary to modify your program for Orvel Pascal\n"
            "portel: note: Program converted despite use of unsupported Turbo Pascal features.\n"
            "portel: note: It may be necessary to modify the program before use.\n");
}

// The open file p.pas must not show up in the message, since the trouble lies with another file.
// The count stays 0 even though the gnu layout labels the same message an error.
TEST(Printers, FileErrorsHaveNoPositionAndDoNotCount) {
  TestConversion t;
  t.cv.parse.current_file_name = "p.pas";
  t.cv.parse.line_number = 3;
  report_file_error(t.cv, "Can't open %s: %s\n", "out.zq", "No such file or directory");
  EXPECT_EQ(t.errors(), "Can't open out.zq: No such file or directory\n");
  EXPECT_EQ(t.cv.diag.error_count, 0);
}

// make_node depends on this: it stores only the type and the values it is handed, so the flags,
// the parent link and the remaining slots of a new node are zero just because the block is.
TEST(Memory, AllocationIsZeroFilled) {
  TestConversion t;
  for (size_t size : {1u, 7u, 64u, 100000u, 1000000u}) {
    auto* p = static_cast<unsigned char*>(must_alloc(t.cv, size));
    // ASSERT leaves the test at the first nonzero byte, where EXPECT could report up to a million
    // of them.
    for (size_t i = 0; i < size; i++) ASSERT_EQ(p[i], 0) << size;
    // Writing the last byte uses the block to its full size and leaves it dirty, so a later block
    // that overlapped this one would fail its zero check.
    p[size - 1] = 0xFF;
  }
  char* s = copy_string(t.cv, "count");
  EXPECT_STREQ(s, "count");
}
