// Finishing a parsed tree, the program's or a unit's.
#pragma once

struct Conversion;

// The rewrites of the tree at cv.parse.program_root (the program's, or a
// unit's while it is read) after a parse without errors: constant
// expressions folded, the string type declared, anonymous types named.
void finish_parsed_tree(Conversion& cv);

// Where the program's units begin: the calls of their initialization parts,
// first in the program's body. Marks those routines used.
void call_initializations(Conversion& cv);
