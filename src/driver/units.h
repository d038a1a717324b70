// Units (Turbo Pascal 4 to 7). A unit that a uses clause names is found,
// read and finished within the same run, in the middle of the parse that
// names it; afterwards its global table stands below the table of the
// source that uses it, as the library's does below every program's, and the
// merge copies what the program uses of it into a hidden block of its own.
#pragma once

#include <vector>

#include "conversion/library.h"

struct Conversion;
struct Node;
struct Symbol;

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
