// Turbo Pascal 4 to 7's value typecasts, T(x) with a type's name T, which
// ORVEL lacks: rewritten into the standard Pascal that means the same, or
// refused. Exists for an extension of the original dialect.
#pragma once

struct Conversion;
struct Node;

// The value that name(args) becomes when name is a type's: ord(x), chr(x),
// odd(x) or x itself; after an error, the call as it stands. nullptr when
// name is no type's, so the call is a call.
Node* rewritten_typecast(Conversion& cv, Node* name, Node* args);
