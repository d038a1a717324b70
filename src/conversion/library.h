// What a run reads besides the program: the library (its file, its indexes,
// its program node and global scope) and the units that uses clauses name.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct Node;
struct Symbol;

struct LibraryState {
  std::FILE* stream = nullptr;          // open from load_library to close_library
  std::vector<Symbol*> builtin_index;   // [i]: the built-in whose serial number is -i
  std::vector<Symbol*> symbol_index;    // [n]: the library symbol with serial number n
  int library_counter = 0;              // serial number of the next symbol record
  Node* program = nullptr;  // the loaded library's program node
  Node* scope = nullptr;    // and its global scope
  bool used = false;        // the program used a name of it
  // A unit's parse found a name of the library: its declarations are read,
  // so that what the copies of the unit use of it can be copied too.
  bool needed = false;

  LibraryState() = default;
  LibraryState(const LibraryState&) = delete;
  LibraryState& operator=(const LibraryState&) = delete;
  // A run that ends early (a fatal error) still closes the library file.
  ~LibraryState() {
    if (stream) std::fclose(stream);
  }
};

// A unit (Turbo Pascal 4 to 7), read within the run that names it; its
// global table stands below the tables of the sources that use it.
struct Unit {
  const char* name = nullptr;       // as the uses clause spells it, then as the unit's heading does
  const char* file_name = nullptr;  // as opened: the position prefix of its diagnostics
  bool standard = false;            // Crt, Dos, Printer or Graph, found like the library
  bool interface_read = false;      // till then a unit that names it closes a cycle
  bool broken = false;              // its parse failed: no name of it can be trusted
  Node* program = nullptr;  // the unit's tree: an N_PROGRAM whose declarations the merge copies from
  Node* scope = nullptr;    // its global table; the names after last_public are private
  Symbol* last_public = nullptr;
  Unit* reader = nullptr;   // the unit whose clause named it first; null for the program
  std::vector<Unit*> uses;  // the units of its interface and implementation clauses, in order
  std::vector<std::pair<Node*, int>> headings;  // the interface's routines, each with its line
  Node* initialization_part = nullptr;  // its statements, until the unit is finished
  Symbol* initialization = nullptr;     // the routine that its initialization part became
  bool used = false;  // the program's parse found a name of it
};

// A name of a uses clause, and the unit it names: none for System, Turbo3
// and Graph3, whose names are the built-ins' and the library's.
struct UsedUnit {
  const char* name;
  Unit* unit;
  int line;    // where the clause names it, for the messages about it
  int column;  // for --messages=gnu; 0 when not known
};

// The units of one run, in the order they were read, and where to look.
struct Units {
  std::vector<std::unique_ptr<Unit>> all;
  std::vector<const char*> folders;  // the u= folders, in order
  std::string program_folder;        // the folder of the program's source ("" for none)
};
