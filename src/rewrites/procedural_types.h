// Procedural types (Turbo Pascal 5 and later): `type Fn = function (x:
// real): real`. ORVEL has procedural parameters only, so a procedural type
// becomes, at each value parameter of that type, the procedural parameter
// with the type's parameter list; its declaration stays as a comment of the
// routine (or program) that declares it, and any other use is an error. Exists for an extension of the original dialect.
#pragma once

struct Conversion;
struct Node;

// The procedural type PROCEDURE (params) or FUNCTION (params): result, its
// parameters declared in `table`; result is null for a procedure.
Node* procedural_type(Conversion& cv, Node* params, Node* table, Node* result);
// Whether the type node is a procedural type.
bool is_procedural_type(const Node* type);
// The declaration name = type of a procedural type: an empty declaration
// slot, which joining drops; the name becomes the type's.
Node* procedural_type_declaration(Conversion& cv, Node* name, Node* type);
// A reference to a name: one that names a procedural type is followed, so
// that a use no parameter takes is reported.
void note_procedural_type_ref(Conversion& cv, Node* ref);
// Value parameters names: type whose type names a procedural type: one
// procedural parameter for each name (a list); nullptr for any other type.
Node* procedural_parameters(Conversion& cv, Node* names, Node* type);
// After the parse: a procedural type that stands anywhere but in its
// declaration and the type of value parameters is an error at its line;
// the declared ones leave their tables.
void finish_procedural_types(Conversion& cv);
