// Units (Turbo Pascal 4 to 7). A unit that a uses clause names is found,
// read and finished within the same run, in the middle of the parse that
// names it; afterwards its global table stands below the table of the
// source that uses it, as the library's does below every program's, and the
// merge copies what the program uses of it into a hidden block of its own.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

struct Conversion;
struct Node;
struct Symbol;

struct Unit {
  const char* name = nullptr;       // as the uses clause spells it, then as the unit's heading does
  const char* file_name = nullptr;  // as opened: the position prefix of its diagnostics
  bool standard = false;            // Crt, Dos, Printer or Graph, found like the library
  bool interface_read = false;      // till then a unit that names it closes a cycle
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
  int line;  // where the clause names it, for the messages about it
};

// The units of one run, in the order they were read, and where to look.
struct Units {
  std::vector<std::unique_ptr<Unit>> all;
  std::vector<const char*> folders;  // the u= folders, in order
  Unit* reading = nullptr;           // the unit being parsed; null while the program is
  std::string program_folder;        // the folder of the program's source ("" for none)
};

// The units that the names used_units[first..] of a uses clause name: each
// is read (once a run), and its table goes below the current source's own.
void use_units(Conversion& cv, size_t first);

// The unit heading's name: when portel was given a unit as the program, the
// run ends; otherwise it must be the name the uses clause looked for.
void unit_heading_name(Conversion& cv, const char* name);
// A routine heading of the interface, whose body the implementation must give.
void interface_heading(Conversion& cv, Node* routine);
// The interface is complete: the names declared from here on are private.
void implementation_begins(Conversion& cv);
// The unit's tree, from its parts: the heading's comments, its
// table, the declarations of interface and implementation, and the
// statements of its initialization part (null for none).
Node* unit_tree(Conversion& cv, Node* comments, Node* scope, Node* declarations, Node* initialization);

// Unit.Name, with the unit's name as the scanner's current identifier and
// the '.' next: the token QUALIFIED_NAME whose value is the symbol it names,
// or IDENT when the identifier names no unit of the clauses.
int qualified_name(Conversion& cv);

// The order in which Turbo Pascal initializes the program's units: each
// after the units it uses.
std::vector<Unit*> initialization_order(Conversion& cv);

// The unit whose table the entry is, among the units of the current
// source's clauses; null for any other entry.
Unit* unit_of_table(const Conversion& cv, const Node* entry);

// Where the program's units begin: the calls of their initialization parts,
// first in the program's body. Marks those routines used.
void call_initializations(Conversion& cv);
