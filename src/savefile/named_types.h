// The post-pass over a parsed program: anonymous types of typed constants
// and absolute variables become declared NamedType types, and the field
// names of record constants become references to the record's fields.
#pragma once

#include <string>

struct Conversion;
struct Node;
struct Symbol;

// The pass over one declarations list whose names belong to scope; it calls
// itself for the routines of the list.
void name_anonymous_types(Conversion& cv, Node* declarations, Node* scope);
// The declarations of element i-1 when it is a type section, else nullptr.
Node* preceding_type_list(Node* declarations, int i);
// Whether the type names a constant (in a const section) or an enumeration
// constant (in a var section) that the section itself declares.
bool refers_into_section(Conversion& cv, Node* type, Node* section);
// Makes room for a new type section before declaration j of section i;
// answers the declarations list.
Node* split_section(Conversion& cv, Node* declarations, int i, int j);
// The next name of the NamedType series: NamedType1, NamedType2 ... in the
// program; in a unit the unit's name and an underscore before it, so that a
// unit's types take no name that the program would choose.
std::string next_named_type_name(Conversion& cv);
// Declares the next NamedType in scope as the last declaration of the type list.
Symbol* make_named_type(Conversion& cv, Node* type_list, Node* type, Node* scope);
// The comment of a type that portel declares itself.
extern const char generated_type_comment[];
// The declaration of such a type: its name, the type and that comment.
Node* generated_type_declaration(Conversion& cv, Symbol* name, Node* type);
// The structure a typed constant's value is matched against: type names
// followed, packed types looked through, whether reached through a name or
// written in place.
Node* value_structure(Conversion& cv, Node* type);
// Matches a typed constant's value against its type, resolving field names.
void check_structured_constant(Conversion& cv, Node* type, Node* value);
// Resolves the field names of every typed constant under node, without
// naming any type: for Turbo mode off, and for blocks, which the naming
// leaves alone.
void resolve_constant_fields(Conversion& cv, Node* node);
