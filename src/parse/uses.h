// The uses clause, the unit heading, interface and implementation, and the
// qualified names Unit.Name (Turbo Pascal 4 to 7). A unit that a clause
// names is read once a run, through the hook the driver sets
// (Conversion::read_unit); afterwards its global table stands below the
// table of the source that uses it, as the library's does below every
// program's.
#pragma once

#include <cstddef>

struct Conversion;
struct Node;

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
