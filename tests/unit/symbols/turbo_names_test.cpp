// Messages for Turbo Pascal predefined names that are used and found nowhere.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "diag/diag.h"
#include "symbols/symbol.h"
#include "symbols/turbo_names.h"
#include "symbols_support.h"

namespace {

// Second line of the long explanation for a library name. The tests build that explanation from a
// first line naming the symbol, this note, large_hint in the small model only, and appendix.
const char* const long_library_note =
    "but exists in Pascal source form for inclusion in your Turbo Pascal program.\n";
const char* const large_hint = "You might also try the LARGE model ORVEL.\n";
// Closes both the long library explanation and the first message about an unsupported name.
const char* const appendix = "See Appendix H in the User Guide for more details.\n";

// Counts entries up to the null pointer that ends the list, which is not counted itself.
int list_length(const char* const* list) {
  int n = 0;
  while (list[n]) n++;
  return n;
}

}  // namespace

TEST(TurboNames, LibraryNamesInTheSmallModelExplainOnceThenBriefly) {
  SymbolConversion t(true);
  Symbol* wherex = t.use("WhereX");
  // The line number moves between the two uses so that the expected text shows which use gave
  // which message.
  t.cv.parse.line_number = 9;
  t.use("hI");
  EXPECT_EQ(t.errors(), std::string("(t.pas)4: The Turbo Pascal symbol 'WhereX' is not built into ORVEL,\n") +
                            long_library_note + large_hint + appendix +
                            "(t.pas)9: Symbol 'hI' undefined, try ORVEL's Turbo Pascal library\n");
  // The name still gets an undeclared symbol, but neither message counts as an error or sets the
  // flag behind the closing note.
  EXPECT_EQ(wherex->kind, K_UNDECLARED);
  EXPECT_EQ(t.cv.diag.error_count, 0);
  EXPECT_FALSE(t.cv.diag.unsupported_seen);
}

TEST(TurboNames, TheLargeModelFindsBuiltinsAndDropsTheLargeHint) {
  SymbolConversion t(false);
  // The builtin is found without a message, so circle below is the first name to need the long
  // explanation and gets it in full.
  EXPECT_EQ(t.use("wherex")->number, -154);
  EXPECT_EQ(t.errors(), "");
  t.use("circle");
  EXPECT_EQ(t.errors(), std::string("(t.pas)4: The Turbo Pascal symbol 'circle' is not built into ORVEL,\n") +
                            long_library_note + appendix);
}

TEST(TurboNames, OtherNamesAreUndeclaredAndDiagnosedOnce) {
  SymbolConversion t;
  Symbol* first = t.use("cuont");
  // The second use, in other letter case, finds the symbol that the first one entered, which is
  // why only one message appears.
  EXPECT_EQ(t.use("CUONT"), first);
  EXPECT_EQ(t.errors(), "(t.pas)4: Symbol 'cuont' has not been declared\n");
  EXPECT_EQ(t.cv.diag.error_count, 0);
}

TEST(TurboNames, UnsupportedNamesInEitherModelLeadToTheClosingNote) {
  for (bool small : {true, false}) {
    // A new conversion for each model, since the explanation after the first unsupported name is
    // given once per conversion.
    SymbolConversion t(small);
    t.use("bdos");
    t.use("Bios");
    EXPECT_EQ(t.errors(),
              std::string("(t.pas)4: Turbo Pascal symbol 'bdos' is not supported\n") +
                  "It will be necessary to modify your program for Orvel Pascal\n" + appendix +
                  "(t.pas)4: Turbo Pascal symbol 'Bios' is not supported\n")
        << (small ? "small" : "large");
    EXPECT_TRUE(t.cv.diag.unsupported_seen);
    EXPECT_EQ(t.cv.diag.error_count, 0);
    print_end_notes(t.cv);
    std::string note =
        "\nProgram converted despite use of unsupported Turbo Pascal features.\n"
        "It may be necessary to modify the program before use.\n";
    std::string errors = t.errors();
    // Must stop the test when it fails: the unsigned subtraction below would wrap round and substr
    // would throw.
    ASSERT_GE(errors.size(), note.size());
    EXPECT_EQ(errors.substr(errors.size() - note.size()), note);
  }
}

// Exit also stands in unsupported_list, as ListMatchingIgnoresCase checks, so this holds only
// while the lookup finds the builtin before that list matters.
TEST(TurboNames, ExitIsTheBuiltinInBothModels) {
  for (bool small : {true, false}) {
    SymbolConversion t(small);
    EXPECT_EQ(t.use("exit")->number, -139);
    EXPECT_EQ(t.errors(), "");
    EXPECT_FALSE(t.cv.diag.unsupported_seen);
  }
}

TEST(TurboNames, TheLongExplanationsAreTiedToTheConversion) {
  // Both conversions are alive together. If the record of what was already explained were shared,
  // b would get only the brief forms and differ from a.
  SymbolConversion a, b;
  a.use("crtinit");
  a.use("usr");
  b.use("crtinit");
  b.use("usr");
  EXPECT_EQ(a.errors(), b.errors());
  // Equal texts alone would also pass if both were brief, so the long note is looked for as well.
  EXPECT_NE(b.errors().find(long_library_note), std::string::npos);
}

TEST(TurboNames, ListMatchingIgnoresCase) {
  // The counts pin the lists: adding or dropping a name means changing the number here.
  EXPECT_EQ(list_length(turbo_library_list), 99);
  EXPECT_EQ(list_length(unsupported_list), 29);
  for (const char* name : {"WhereX", "WHEREX", "wherex", "LongFileSize", "blockread", "West"})
    EXPECT_TRUE(name_in_list(name, turbo_library_list)) << name;
  for (const char* name : {"BDOS", "ovrdrive", "Exit"}) EXPECT_TRUE(name_in_list(name, unsupported_list)) << name;
  // A name must match as a whole: "where" is only the beginning of WhereX, and "wherexy" runs past
  // it.
  EXPECT_FALSE(name_in_list("where", turbo_library_list));
  EXPECT_FALSE(name_in_list("wherexy", turbo_library_list));
  EXPECT_FALSE(name_in_list("wherex", unsupported_list));
}

TEST(TurboNames, SystemNamesWithoutAFormInOrvelAreCountedErrors) {
  struct Case {
    const char* written;
    const char* expected;
  } cases[] = {
      {"ExitProc", "(t.pas)4: ExitProc has no form in ORVEL: a program cannot install a routine that runs when it ends\n"},
      {"exitcode",
       "(t.pas)4: ExitCode has no form in ORVEL: a program cannot read or set the code it ends with (Halt(n) ends "
       "it with code n)\n"},
      {"ERRORADDR",
       "(t.pas)4: ErrorAddr has no form in ORVEL: ORVEL reports a run-time error itself, and a program cannot "
       "learn where it happened\n"},
  };
  for (const Case& c : cases) {
    // Each case starts with an error count of zero, so the two uses must leave exactly one. The
    // messages spell the name their own way: "exitcode" is reported as ExitCode.
    SymbolConversion t;
    Symbol* s = t.use(c.written);
    t.use(c.written);  // diagnosed once, like any undeclared name
    EXPECT_EQ(s->kind, K_UNDECLARED);
    EXPECT_EQ(t.errors(), c.expected);
    EXPECT_EQ(t.cv.diag.error_count, 1);
  }
}

namespace {

// A program whose scopes hold, from the outside in: the library's table, the
// table of a unit it uses, and its own.
struct LibraryAndUnit : TestConversion {
  Node* library = nullptr;
  // Borrowed: cv.units.all owns the unit, so the pointer is good as long as cv keeps it.
  Unit* unit = nullptr;
  LibraryAndUnit(bool small_model, const char* unit_name, bool standard) {
    cv.small_model = small_model;
    init_symbols(cv);
    reset_scopes(cv);
    library = cv.library.scope = new_symtab(cv);
    push_scope(cv, library, false);
    cv.units.all.push_back(std::make_unique<Unit>());
    unit = cv.units.all.back().get();
    unit->name = unit_name;
    unit->standard = standard;
    unit->scope = new_symtab(cv);
    push_scope(cv, unit->scope, true);
    cv.parse.used_units.push_back({unit_name, unit, 2, 0});
    Node* program = new_symtab(cv);
    push_scope(cv, program, true);
    // Names found nowhere are entered in the program's own table, the innermost one.
    cv.parse.scopes.undeclared_scope = program;
    cv.parse.current_file_name = "t.pas";
  }
  // Sets the line before the lookup, because the message takes its line number from cv.parse.
  void use(const char* name, int line) {
    cv.parse.line_number = line;
    lookup_symbol(cv, name, 1, nullptr, 1);
  }
};

// Follows the routine's name in a message and ends the line. The text in cannot has no line end,
// since advice may come after it.
const char* const large_only =
    " works only in the LARGE model of ORVEL: in the small model it stops the program when called (convert with "
    "portel +L)\n";
const char* const cannot = " cannot be carried out in ORVEL: it stops the program when called";

}  // namespace

TEST(FirstUseNotes, LibraryTypesAndLargeOnlyRoutinesAreToldOnceAtTheirFirstUse) {
  for (bool small : {true, false}) {
    LibraryAndUnit t(small, "Dos", true);
    // All are declared as types, routines such as filesize included, so the expected notes cannot
    // depend on the symbol's kind. Having circle in the table also keeps it from being explained
    // as a missing library name.
    for (const char* name : {"word", "longint", "shortint", "filesize", "paramstr", "circle"})
      declare_symbol(t.cv, name, K_TYPE, t.library);
    t.use("Word", 3);
    t.use("WORD", 4);
    t.use("ShortInt", 5);
    t.use("longint", 6);
    t.use("FileSize", 7);
    t.use("filesize", 8);
    t.use("circle", 9);
    std::string expected =
        "(t.pas)3: Word is ORVEL's integer here: values above 32767 overflow\n"
        "(t.pas)6: LongInt is ORVEL's integer here: values outside -32768..32767 overflow\n";
    if (small) expected += std::string("(t.pas)7: FileSize") + large_only;
    EXPECT_EQ(t.errors(), expected) << (small ? "small" : "large");
    EXPECT_EQ(t.cv.diag.error_count, 0);
  }
}

TEST(FirstUseNotes, RoutinesOfAStandardUnitAreToldAndAProgramsOwnUnitsAreNot) {
  for (bool standard : {true, false}) {
    // The unit is called Dos in both rounds; only the standard flag differs, and with it false
    // nothing at all is reported.
    LibraryAndUnit t(true, "Dos", standard);
    declare_symbol(t.cv, "FindFirst", K_PROCEDURE, t.unit->scope);
    declare_symbol(t.cv, "Exec", K_PROCEDURE, t.unit->scope);
    declare_symbol(t.cv, "FileSize", K_FUNCTION, t.unit->scope);  // a namesake of the library's
    t.use("findfirst", 5);
    t.use("Exec", 6);
    t.use("FileSize", 7);
    std::string expected =
        std::string("(t.pas)5: FindFirst") + cannot +
        " (ORVEL's OpenDir and ReadDir read folders in the LARGE model, portel +L)\n(t.pas)6: Exec" + cannot + "\n";
    EXPECT_EQ(t.errors(), standard ? expected : "") << (standard ? "standard" : "own");
  }
}

// In the LARGE model no note advises converting for it.
TEST(FirstUseNotes, TheLargeModelIsNotAdvisedInTheLargeModel) {
  LibraryAndUnit t(true, "Dos", true);
  // Changed after the scopes are set up but before the first use, so the advice has to follow the
  // model in force at the lookup.
  t.cv.small_model = false;
  declare_symbol(t.cv, "FindFirst", K_PROCEDURE, t.unit->scope);
  t.use("FindFirst", 5);
  EXPECT_EQ(t.errors(), std::string("(t.pas)5: FindFirst") + cannot + " (ORVEL's OpenDir and ReadDir read folders)\n");
}

// Every routine of the library and of the standard units that stops the
// program when called, as their sources say, is told at its first use.
TEST(FirstUseNotes, EveryRoutineThatStopsTheProgramIsTold) {
  struct Source {
    const char* file;
    const char* unit;  // null for the library
  } sources[] = {{"turbolib.pas", nullptr}, {"dos.pas", "Dos"}, {"graph.pas", "Graph"}};
  int routines = 0;
  for (const Source& source : sources) {
    // Reads the Pascal sources from the source tree, which must therefore be present when the test
    // runs.
    std::ifstream in(std::string(PORTEL_SOURCE_DIR) + "/lib/" + source.file);
    ASSERT_TRUE(in) << source.file;
    // Matches headings with lower-case keywords at the start of a line, after optional blanks;
    // group 2 is the routine's name.
    std::regex heading(R"(^\s*(procedure|function)\s+(\w+))");
    std::string line, routine;
    std::vector<std::pair<std::string, const char*>> stopping;
    for (std::smatch m; std::getline(in, line);) {
      // The name stays set over the following lines, so a stopping line belongs to the nearest
      // heading above it.
      if (std::regex_search(line, m, heading)) routine = m[2];
      const char* told = nullptr;
      if (line.find("turbolib_large_only('") != std::string::npos) told = large_only;
      if (line.find("is not available in ORVEL") != std::string::npos) told = cannot;
      if (line.find("CannotCarryOut('") != std::string::npos) told = cannot;
      // Comparing with the last entry records a routine once however many stopping lines it has,
      // with the text of the first.
      if (told && (stopping.empty() || stopping.back().first != routine)) stopping.push_back({routine, told});
    }
    // Without this, a source whose wording no longer matches the searches above would pass with
    // nothing checked.
    ASSERT_FALSE(stopping.empty()) << source.file;
    for (const auto& [name, told] : stopping) {
      // A library routine is declared in the library's table, beside a non-standard unit that
      // stays empty; a unit's routine goes in the table of its standard unit.
      LibraryAndUnit t(true, source.unit ? source.unit : "Tools", source.unit != nullptr);
      declare_symbol(t.cv, name.c_str(), K_PROCEDURE, source.unit ? t.unit->scope : t.library);
      t.use(name.c_str(), 4);
      std::string errors = t.errors(), lower;
      // Names are compared in lower case, as a message may spell one differently from its heading.
      // The cast matters because tolower is undefined for negative char values.
      for (char c : errors) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      std::string expected = "(t.pas)4: " + name;
      for (char& c : expected) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      // Searching backwards from position 0 can match only at the very start, so this asks whether
      // the output begins with the expected text.
      EXPECT_EQ(lower.rfind(expected, 0), 0u) << source.file << ": " << name << ": " << errors;
      EXPECT_NE(errors.find(told), std::string::npos) << source.file << ": " << name << ": " << errors;
      routines++;
    }
  }
  // The total of 50 catches routines that the scan misses in part of a source. It changes whenever
  // a stopping routine is added or removed.
  EXPECT_EQ(routines, 28 + 4 + 14 + 4);
}
