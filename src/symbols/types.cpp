// The type of a variable access and of a declared symbol, as field selection,
// with statements and the typed-constant check need them.
#include "symbols/types.h"

#include <vector>

#include "conversion/conversion.h"
#include "symbols/symbol.h"

// The built-in table never changes after it is made, so integer is looked up once.
static Symbol* builtin_integer(Conversion& cv) {
  Symbol*& integer = cv.builtins.builtin_integer;
  if (!integer) integer = find_symbol(cv, cv.builtins.builtin_table, "integer", name_hash("integer"));
  return integer;
}

// Declarations whose kid 1 is the type of the names they declare.
static bool holds_type(const Node* declaration) {
  switch (declaration->type) {
    case N_VAR_DECL: case N_FIELD_DECL: case N_VALUE_PARAM: case N_VAR_PARAM: case N_TYPE_DECL:
    case N_TYPED_CONST: case N_ABSOLUTE_VAR: case N_VARIANT_PART:
      return true;
    default:
      return false;
  }
}

// The type kid of a symbol's declaration, or nullptr when the declaration
// holds no type (a constant, an enumeration constant, a label, a routine, a
// name not placed in the tree).
Node* declared_type(Symbol* symbol) {
  Node* declaration = symbol->parent;
  if (is_list(declaration)) declaration = declaration->parent;
  if (!declaration || !holds_type(declaration)) return nullptr;
  return declaration->kid(1);
}

// A chain of type names is followed in a loop, and every symbol met keeps the
// answer. A symbol without a declared type answers integer, as an undeclared
// name does. While the chain is followed its symbols provisionally answer
// integer, so a declaration that names itself (type t = t) ends too.
Node* symbol_type(Conversion& cv, Symbol* symbol) {
  Node* integer = builtin_integer(cv);
  if (symbol->kind == K_UNDECLARED) return integer;
  if (symbol->sym_type) return symbol->sym_type;
  std::vector<Symbol*> chain;
  Node* type = nullptr;
  for (Symbol* s = symbol;;) {
    if (s->kind == K_UNDECLARED) {
      type = integer;
      break;
    }
    if (s->sym_type) {
      type = s->sym_type;
      break;
    }
    chain.push_back(s);
    s->sym_type = integer;
    Node* t = declared_type(s);
    if (t && t->type == N_NAME && t->kid(0)) {
      s = as_symbol(t->kid(0));
      continue;
    }
    type = t ? t : integer;
    if (type->type == N_PACKED && type->kid(0)) type = type->kid(0);
    break;
  }
  for (Symbol* s : chain) s->sym_type = type;
  return type;
}

// The structure behind a type as it stands in a type expression: a type name
// is followed and a packed type is looked through. A type symbol (integer,
// real, char, ...) and a placeholder have no structure to select in: the
// answer is nullptr.
static Node* structure_of(Conversion& cv, Node* type) {
  if (!type) return nullptr;
  if (type->type == N_NAME) type = symbol_type(cv, as_symbol(type->kid(0)));
  if (type && type->type == N_PACKED) type = type->kid(0);
  if (!type || type->type == N_SYMBOL || type->type == N_PLACEHOLDER) return nullptr;
  return type;
}

// The type of a name standing as a variable, or of a node that is no
// selection. The type of an undeclared name may still change, when a later
// declaration takes the name over.
static Node* base_type(Conversion& cv, Node* variable, bool& settled) {
  Symbol* symbol = nullptr;
  switch (variable->type) {
    case N_NAME:
    case N_WITH_FIELD: symbol = as_symbol(variable->kid(0)); break;
    case N_SYMBOL: symbol = as_symbol(variable); break;
    default: return nullptr;
  }
  if (symbol->kind == K_UNDECLARED) settled = false;
  return structure_of(cv, symbol_type(cv, symbol));
}

static bool is_selection(const Node* n) { return n->type == N_INDEX || n->type == N_DEREF || n->type == N_FIELD; }

// A selection keeps its type, once settled, in its aux slot (the one after
// its kids), which no save file holds; a selection whose type has no
// structure keeps no_structure there.
static const Node no_structure;
static Slot& settled_type(Node* selection) { return selection->slot(node_types[selection->type].kids); }

// The type that the selection yields from `base`, the type of its kid 0. A
// field is only ever its record's own: a name the record lacks has no type.
static Node* selected_type(Conversion& cv, Node* selection, Node* base) {
  if (!base) return nullptr;
  switch (selection->type) {
    case N_INDEX:
      if (base->type != N_ARRAY_TYPE) return nullptr;
      return structure_of(cv, base->kid(1));
    case N_DEREF:
      if (base->type != N_POINTER_TYPE && base->type != N_FILE_TYPE) return nullptr;
      return structure_of(cv, base->kid(0));
    default: {
      Node* field = selection->kid(1);
      if (base->type != N_RECORD_TYPE || !node_scope(base) || !field || field->type != N_NAME) return nullptr;
      Node* fields = node_scope(base);
      const char* name = as_symbol(field->kid(0))->name;
      Symbol* own = find_symbol(cv, fields, name, name_hash(name));
      return own ? structure_of(cv, symbol_type(cv, own)) : nullptr;
    }
  }
}

// The type of a variable access, or nullptr for a node that has none: a
// placeholder, an index into a non-array, a dereference of something that is
// neither a pointer nor a file, or a variable of a type without structure.
// A chain of selections (a[i]^.f ...) is followed in a loop, so that its
// length never weighs on the native stack, and the types of its selections
// are kept once settled, so that building a long chain one selection at a
// time costs linear time.
Node* variable_type(Conversion& cv, Node* variable) {
  if (!variable) return nullptr;
  std::vector<Node*> selections;
  Node* type = nullptr;
  bool settled = true;
  for (Node* n = variable; n;) {
    if (!is_selection(n)) {
      type = base_type(cv, n, settled);
      break;
    }
    if (Node* known = settled_type(n).node) {
      type = known == &no_structure ? nullptr : known;
      break;
    }
    selections.push_back(n);
    n = n->kid(0);
  }
  for (size_t i = selections.size(); i-- > 0;) {
    type = selected_type(cv, selections[i], type);
    if (settled) settled_type(selections[i]) = type ? type : const_cast<Node*>(&no_structure);
  }
  return type;
}
