// The steps after the parse that finish what the rules beyond the original
// dialect began: constant expressions become their values, and the
// program's string type is declared where a parameter or result needs it.
#pragma once

struct Conversion;
struct Node;

// Folds the constant expressions (reporting those that cannot be folded) and
// declares the program's string type; before the named types and the merge.
void finish_extensions(Conversion& cv);

// A reference to the program's own string type (string[255] under a name of
// its own), declared after the parse when anything refers to it.
Node* program_string_type_ref(Conversion& cv);
