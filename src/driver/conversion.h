// One conversion's state. Every routine of the converter takes the conversion
// it works for; nothing of a run lives in global variables.
#pragma once

#include <cstdio>
#include <vector>

#include "memory/arena.h"
#include "diag/diag.h"
#include "driver/units.h"
#include "lex/comments.h"
#include "lex/scanner.h"
#include "lex/source.h"
#include "parse/tree_state.h"
#include "savefile/library_state.h"
#include "symbols/symbol.h"
#include "symbols/symbol_index.h"
#include "symbols/turbo_names.h"
#include "tree/node.h"

struct Conversion {
  // Streams: standard input (for i= and i=-), the banner and listing, diagnostics.
  std::FILE* in = stdin;
  std::FILE* out = stdout;

  // Run-wide switches, set only while the command line is scanned.
  bool small_model = true;
  bool turbo_mode = true;
  bool listing_enabled = false;

  Arena arena;
  // Symbols stand together, apart from the tree, since every lookup and every
  // reference that the writer writes visits them.
  Arena symbol_arena;
  Diag diag;

  // The current token's value (a text, a number or a node) and its text,
  // which syntax errors quote; kept by the scanner.
  Slot token_value;
  const char* token_text = nullptr;

  Scopes scopes;

  // Subsystem state: each subsystem adds its member on a line of its own below.
  TurboNames turbo_names;  // the long explanations printed for undeclared Turbo Pascal names
  LibraryState library;  // the library reader's file and indexes, the NamedType counter
  SymbolIndex symbol_index;  // lookups by name in the larger symbol tables

  // Source input: the main input, the include file and the saved position.
  SourceInput source;
  // Scanner state: token_text's storage, the pushback slot, the parenthesis depth.
  Scanner scanner;
  // The pending comment queue.
  CommentQueue comments;
  TreeState tree;  // pending pointer targets of the tree-building routines

  // The names of the uses clauses of the source being parsed, in order,
  // with the units they name.
  std::vector<UsedUnit> used_units;
  // Every unit read in this run, the one being read and where units are found.
  Units units;

  // The topmost node of the program tree; the program rule replaces it.
  Node* program_root = nullptr;
  // The save header record: the output name and the root the writer saves.
  const char* output_name = nullptr;
  uint32_t save_files = 0;  // begun so far; the writer numbers symbols for each

  // Library state: the loaded library's program node and global scope, and
  // whether the program used any of its names.
  Node* library_program = nullptr;
  Node* library_scope = nullptr;
  bool library_used = false;
  // A unit's parse found a name of the library: its declarations are read,
  // so that what the copies of the unit use of it can be copied too.
  bool library_needed = false;
};

// Most allocations of a conversion come through here.
inline void* must_alloc(Conversion& cv, size_t size) { return must_alloc(cv, cv.arena, size); }
