// The type of a variable access and of a symbol, as the parser and the
// symbol lookup need them.
#pragma once

struct Conversion;
struct Node;
struct Symbol;

// The type node or type symbol of a variable-access node.
Node* variable_type(Conversion& cv, Node* variable);
// The type node or type symbol of a symbol, kept in its sym_type once known.
Node* symbol_type(Conversion& cv, Symbol* symbol);
