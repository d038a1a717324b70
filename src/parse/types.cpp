// Types of names and variable accesses: names, symbols and field selections.
#include "parse/types.h"

#include "driver/conversion.h"

// Resolves types by recursion: a field selection first needs its record's type, then looks the
// field up in that record's own scope, and names and symbols end in symbol_type. Null means no
// type was found, so callers must test for it.
Node* variable_type(Conversion& cv, Node* variable) {
  if (!variable) return nullptr;
  switch (variable->type) {
    case N_SYMBOL:
      return symbol_type(cv, as_symbol(variable));
    case N_NAME:
    case N_WITH_FIELD:
      return symbol_type(cv, as_symbol(variable->slot[0].node));
    case N_FIELD: {
      Node* record = variable_type(cv, variable->kid(0));
      if (!record || record->type != N_RECORD_TYPE) return nullptr;
      Symbol* field = lookup_symbol(cv, as_symbol(variable->kid(1)->slot[0].node)->name, 0, record->slot[1].node, 1);
      return symbol_type(cv, field);
    }
    default:
      return nullptr;
  }
}

Node* symbol_type(Conversion& cv, Symbol* symbol) {
  if (symbol->kind == K_UNDECLARED) return find_builtin(cv, 1);
  if (symbol->sym_type) return symbol->sym_type;
  Node* declaration = symbol->parent;
  // Symbols declared together may hang under a list, which puts their declaration one parent
  // higher.
  if (declaration && declaration->type == N_LIST) declaration = declaration->parent;
  if (!declaration || kid_count(declaration) < 2) return nullptr;
  Node* type = declaration->kid(1);
  if (type && type->type == N_NAME) type = symbol_type(cv, as_symbol(type->slot[0].node));
  if (type && type->type == N_PACKED) type = type->kid(0);
  // Later calls return this at once; a null result is worked out again.
  symbol->sym_type = type;
  return type;
}
