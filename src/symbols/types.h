// The type of a variable access and of a symbol, as the parser and the
// symbol lookup need them.
#pragma once

struct Conversion;
struct Node;
struct Symbol;

// The type node of a variable-access node, with type names followed and packed
// types looked through; nullptr when the access has no type with structure (a
// placeholder, an index into a non-array, a dereference of neither a pointer
// nor a file, a variable of a type such as integer).
Node* variable_type(Conversion& cv, Node* variable);
// The type node or type symbol of a symbol, kept in its sym_type once known;
// integer for an undeclared symbol or one whose declaration holds no type.
Node* symbol_type(Conversion& cv, Symbol* symbol);
// The type kid of a symbol's declaration as written (a type name, whose
// own size may matter, or a type), or nullptr when it holds none.
Node* declared_type(Symbol* symbol);
