// The type of a variable access and of a declared symbol.
#pragma once

struct Conversion;
struct Node;
struct Symbol;

Node* variable_type(Conversion& cv, Node* variable);
Node* symbol_type(Conversion& cv, Symbol* symbol);
