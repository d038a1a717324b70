// One conversion's state: the run, which lasts from the command line to the
// save file, and the parse of the source being read, which a unit's source
// replaces whole while it is read. Every routine of the converter takes the
// conversion it works for; nothing of a run lives in global variables.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "conversion/input.h"
#include "conversion/library.h"
#include "conversion/names.h"
#include "conversion/slot.h"
#include "conversion/symbol_tables.h"
#include "conversion/tree_state.h"
#include "memory/arena.h"

struct Conversion;

// A place in a source, for --messages=gnu: the file by the path it was
// opened under, the line, and the column (from 1, in bytes) where a token
// begins.
struct SourcePlace {
  const char* file = nullptr;
  int line = 0;
  int column = 0;
};

// The diagnostics' stream and counts. The position they print is the
// parse's: each source has its own.
struct Diag {
  std::FILE* err = stderr;
  int16_t error_count = 0;
  int16_t syntax_error_count = 0;  // of those, the syntax errors
  bool unsupported_seen = false;
  // --messages=gnu: "file:line:column: error: text", which editors' error
  // lists read, in place of "(file)line: text".
  bool gnu_layout = false;
  // Where the last message of the gnu layout stood, for its follow-on notes
  // (file null: no place).
  SourcePlace last_place;
};

// The parse of one source: the program's, or a unit's while the uses clause
// that names it is read.
struct ParseState {
  SourceInput source;  // the main input and the include file
  // The source position that every diagnostic prints.
  const char* current_file_name = nullptr;
  int line_number = 0;
  bool listing_enabled = false;  // the program's source only: its units' are not listed
  // Where the current token and the one before it begin, which the scanner
  // keeps for --messages=gnu only: its messages stand at a token's column
  // rather than at the line the scanner has reached. No token is current
  // once the parse has ended (file null).
  SourcePlace token_place;
  SourcePlace previous_token_place;
  // The column of the place a ReportingAt names (0 when it gives none), or
  // -1 while messages speak of the current token.
  int reported_column = -1;

  ScannerState scanner;
  Conditionals conditionals;
  // The current token's value (a text, a number or a node) and its text,
  // which syntax errors quote; kept by the scanner.
  Slot token_value;
  const char* token_text = nullptr;
  // The lines of the last identifier token and of the one before it, so
  // that a name's line is known when the look-ahead has moved on.
  int identifier_line = 0;
  int previous_identifier_line = 0;
  CommentQueue comments;

  TreeState tree;  // pending pointer targets and the other tree-building state
  Scopes scopes;   // above the built-ins' table, which stands at level 0
  // The topmost node of the source's tree; the program (or unit) rule replaces it.
  Node* program_root = nullptr;
  // The names of the source's uses clauses, in order, with the units they name.
  std::vector<UsedUnit> used_units;
  Unit* unit = nullptr;  // the unit being read; null for the program
  // The next NamedType number: each source has its own series, so the
  // program's names do not depend on which units it uses.
  int16_t named_type_counter = 1;
};

struct Conversion {
  // Streams: standard input (for i= and i=-), the banner and listing.
  std::FILE* in = stdin;
  std::FILE* out = stdout;

  // Run-wide switches, set only while the command line is scanned.
  bool small_model = true;
  bool turbo_mode = true;
  // The conditional symbols of d=NAME, upper case: defined in every source.
  std::vector<std::string> defines;

  Arena arena;
  // Symbols stand together, apart from the tree, since every lookup and every
  // reference that the writer writes visits them.
  Arena symbol_arena;
  Diag diag;

  NameTable names;           // every identifier and keyword read so far, in any source
  SymbolIndex symbol_index;  // lookups by name in the larger symbol tables
  BuiltinScope builtins;
  TurboNames turbo_names;    // the long explanations printed for undeclared Turbo Pascal names
  LibraryState library;      // the library reader's file and indexes, the library's tree
  Units units;               // every unit read in this run, and where units are found

  ParseState parse;  // the source being read

  // The one call from the parser up to the driver: reads the unit that a
  // uses clause names (finds its source, parses it within the current
  // parse, finishes its tree). The driver sets it before the parse; the
  // parser cannot know how a unit's source is found.
  void (*read_unit)(Conversion& cv, Unit& unit) = nullptr;

  // The save header record: the output name and the root the writer saves.
  const char* output_name = nullptr;
  uint32_t save_files = 0;  // begun so far; the writer numbers symbols for each
};
