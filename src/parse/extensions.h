// The steps after the parse that finish what the rules beyond the original
// dialect began: constant expressions become their values, set constants
// get their set types, and the program's string type is declared where a
// parameter or result needs it; and what the constant rules ask of them.
#pragma once

struct Conversion;
struct Node;

// Folds the constant expressions (reporting those that cannot be folded),
// types the set constants and declares the program's string type; before
// the named types and the merge.
void finish_extensions(Conversion& cv);

// A reference to the program's own string type (string[255] under a name of
// its own), declared after the parse when anything refers to it.
Node* program_string_type_ref(Conversion& cv);

// A typed constant's value as its type reads it (Turbo Pascal 4 and later):
// parenthesized where the type is an array, a value is the array's value of
// one element.
Node* typed_constant_value(Conversion& cv, Node* type, Node* value);

// An untyped set constant standing where Pascal needs a constant is an error
// that names it.
void check_constant_use(Conversion& cv, const Node* constant);
