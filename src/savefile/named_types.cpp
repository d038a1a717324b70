// Named types for typed constants and absolute variables. A type written in
// place becomes "NamedTypeN = type" in a type section just before the
// declaring section, made or split off as needed; record constants are
// matched field by field against their record types.
#include "savefile/named_types.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "conversion/conversion.h"
#include "diag/diag.h"
#include "memory/alloc.h"
#include "symbols/symbol.h"
#include "symbols/types.h"

static bool is_block(const Node* n) { return n->type == N_SHOWN_BLOCK || n->type == N_HIDDEN_BLOCK; }

// Whether a continuation of a const or var section holds a declaration whose
// type is written in place. Those declarations are the section's own (the
// block only continues a list past its limit), so the section is split
// before the block, and its entries come to stand in a section of their own.
static bool continues_with_anonymous_type(const Node* r) {
  if (!is_continuation(r) || !is_list(r->kid(1))) return false;
  const Node* list = r->kid(1);
  for (int i = 0; i < list_count(list); i++) {
    const Node* d = list->kid(i);
    if (!d) continue;
    if (is_continuation(d)) return continues_with_anonymous_type(d);
    if ((d->type == N_TYPED_CONST || d->type == N_ABSOLUTE_VAR) && d->kid(1) && d->kid(1)->type != N_NAME) return true;
  }
  return false;
}

Node* preceding_type_list(Node* declarations, int i) {
  if (i <= 0) return nullptr;
  Node* e = declarations->kid(i - 1);
  if (!e || e->type != N_TYPE_SECTION || !is_list(e->kid(0))) return nullptr;
  return e->kid(0);
}

// Whether the name refers to a symbol of the kind that the section declares
// and that the type must therefore follow.
static Symbol* section_symbol(Conversion& cv, const Node* name, Node* section) {
  Symbol* s = as_symbol(name->slot(0).node);
  if (!s) return nullptr;
  bool kind_matches = (section->type == N_VAR_SECTION && s->kind == K_ENUM_CONST) ||
                      (section->type == N_CONST_SECTION && s->kind == K_CONST);
  return kind_matches && is_inside(cv, section, s) ? s : nullptr;
}

// The position in the section's list of the declaration that holds s, or -1.
static int declaration_position(const Node* section, const Symbol* s) {
  const Node* list = section->kid(0);
  for (const Node* n = s; n; n = n->parent) {
    if (n->parent != list) continue;
    for (int i = 0; i < list_count(list); i++)
      if (list->kid(i) == n) return i;
  }
  return -1;
}

// Whether the type refers to a symbol of the section declared at position j
// or later: no split before j can put a type section between the two.
static bool refers_from(Conversion& cv, Node* type, Node* section, int j) {
  if (!type) return false;
  if (type->type == N_NAME) {
    Symbol* s = section_symbol(cv, type, section);
    if (!s) return false;
    int position = declaration_position(section, s);
    return position < 0 || position >= j;
  }
  int n = kid_count(type);
  for (int i = 0; i < n; i++)
    if (refers_from(cv, type->kid(i), section, j)) return true;
  return false;
}

bool refers_into_section(Conversion& cv, Node* type, Node* section) { return refers_from(cv, type, section, 0); }

Node* split_section(Conversion& cv, Node* declarations, int i, int j) {
  int at = i;
  Node* rest = nullptr;
  if (j > 0) {
    Node* e = declarations->kid(i);
    Node* q = e->kid(0);
    // Appended one by one, so that the entries of a continuation among
    // them stand in the new section's list as its own entries.
    Node* d = make_list(cv, nullptr);
    for (int k = j; k < list_count(q); k++)
      if (q->kid(k)) d = list_append(cv, d, q->kid(k));
    truncate_list(cv, q, j);
    rest = make_node(cv, e->type, {d});
    at = i + 1;
  }
  declarations = list_insert(cv, declarations, at, make_node(cv, N_TYPE_SECTION, {new_list(cv, 0)}));
  if (rest) declarations = list_insert(cv, declarations, at + 1, rest);
  return declarations;
}

// Whether the loaded library declares the name globally. A library made
// from a program with typed constants holds NamedType names of its own; a
// copy of one would clash with the program's and be made to refer to the
// program's type, so the program's names pass over them.
static bool library_declares(const Conversion& cv, const char* name) {
  return cv.library.scope && table_declares(cv.library.scope, name);
}

const char generated_type_comment[] = "portel-generated named-type";

Node* generated_type_declaration(Conversion& cv, Symbol* name, Node* type) {
  Node* comment = make_node(cv, N_TEXT, {copy_string(cv, generated_type_comment)});
  return make_node(cv, N_TYPE_DECL, {name, type, comment});
}

std::string next_named_type_name(Conversion& cv) {
  std::string name = "NamedType" + std::to_string(cv.parse.named_type_counter++);
  return cv.parse.unit ? std::string(cv.parse.unit->name) + "_" + name : name;
}

Symbol* make_named_type(Conversion& cv, Node* type_list, Node* type, Node* scope) {
  std::string name;
  do name = next_named_type_name(cv);
  while (library_declares(cv, name.c_str()));
  Symbol* s = declare_symbol(cv, name.c_str(), K_TYPE, scope);
  // A full type list continues in a block, like every declaration list.
  list_append(cv, type_list, generated_type_declaration(cv, s, type));
  return s;
}

Node* value_structure(Conversion& cv, Node* type) {
  while (type) {
    if (type->type == N_NAME && type->slot(0).node)
      type = symbol_type(cv, as_symbol(type->slot(0).node));
    else if (type->type == N_PACKED)
      type = type->kid(0);
    else
      break;
  }
  return type;
}

// The field of that name in the record's own field table, or nullptr.
static Symbol* record_field(Conversion& cv, Node* record, const char* name) {
  Node* table = node_scope(record);
  if (!table) return nullptr;
  Symbol* s = find_symbol(cv, table, name, name_hash(name));
  if (!s || !lookup_accepts(cv, s)) return nullptr;
  return s;
}

// Values nest as deep as their parentheses: the pairs of type and value
// still to check stand on a stack of their own, taken in the order of a
// recursive walk, so that the messages come in the order of the source.
void check_structured_constant(Conversion& cv, Node* type, Node* value) {
  std::vector<std::pair<Node*, Node*>> pending{{type, value}};
  while (!pending.empty()) {
    auto [t, v] = pending.back();
    pending.pop_back();
    if (!v) continue;
    t = value_structure(cv, t);
    if (v->type == N_STRUCT_CONST) {
      cv.parse.line_number = static_cast<int>(v->slot(1).number);
      if (t && t->type == N_ARRAY_TYPE) t = t->kid(1);
      Node* elements = v->kid(0);
      if (!is_list(elements)) continue;
      for (int i = list_count(elements) - 1; i >= 0; i--) pending.push_back({t, elements->kid(i)});
    } else if (v->type == N_RECORD_CONST_FIELD) {
      Node* field_name = v->kid(0);
      Symbol* field;
      if (field_name && field_name->type == N_NAME) {
        field = as_symbol(field_name->slot(0).node);
      } else if (field_name && field_name->type == N_FIELD_NAME) {
        const char* n = field_name->slot(0).text;
        if (!t || t->type != N_RECORD_TYPE) {
          report_error(cv, "field '%s' is not in a record", n);
          continue;
        }
        field = record_field(cv, t, n);
        if (!field) {
          report_error(cv, "Bad constant: field '%s' doesn't exist", n);
          continue;
        }
        set_kid(v, 0, make_node(cv, N_NAME, {field}));
      } else {
        continue;
      }
      pending.push_back({symbol_type(cv, field), v->kid(1)});
    }
  }
}

void resolve_constant_fields(Conversion& cv, Node* node) {
  walk_tree(node, [&](Node* n) {
    if (n->type == N_SYMBOL) return false;
    if (n->type != N_TYPED_CONST) return true;
    check_structured_constant(cv, n->kid(1), n->kid(2));
    return false;
  });
}

// One declaration r at position j of section i. Answers false when the
// section was split before r: the loop over the declarations list meets the
// rest of the section again later.
static bool name_declaration(Conversion& cv, Node*& declarations, int i, int j, Node* scope) {
  Node* section = declarations->kid(i);
  Node* r = section->kid(0)->kid(j);
  if (!r) return true;
  if (continues_with_anonymous_type(r)) {
    declarations = split_section(cv, declarations, i, j);
    return false;
  }
  if (is_block(r)) {
    resolve_constant_fields(cv, r);
    return true;
  }
  if (r->type != N_TYPED_CONST && r->type != N_ABSOLUTE_VAR) return true;
  Node* type = r->kid(1);
  if (type && type->type != N_NAME) {
    Node* type_list = preceding_type_list(declarations, i);
    bool refers = refers_into_section(cv, type, section);
    if (refers && refers_from(cv, type, section, j)) {
      // It names something declared after it in its own section: no type
      // section can stand between them, and the save file has no form for
      // the type in place. Pascal declares a name before its use anyway.
      Node* value = r->type == N_TYPED_CONST ? r->kid(2) : nullptr;
      if (value && value->type == N_STRUCT_CONST) cv.parse.line_number = static_cast<int>(value->slot(1).number);
      Node* name = r->kid(0);
      report_error(cv, "The type of %s names a constant declared after it, which portel cannot name: declare it first",
                   name && name->type == N_SYMBOL ? as_symbol(name)->name : "?");
    } else if (!type_list || refers) {
      declarations = split_section(cv, declarations, i, j);
      return false;
    } else {
      Symbol* s = make_named_type(cv, type_list, type, scope);
      set_kid(r, 1, make_node(cv, N_NAME, {s}));
    }
  }
  if (r->type == N_TYPED_CONST) check_structured_constant(cv, r->kid(1), r->kid(2));
  return true;
}

// Routines nest as deep as the source nests them: the lists being walked,
// each with the entry to go on from, stand on a stack of their own rather
// than the native one, in the order a recursive walk would take them.
void name_anonymous_types(Conversion& cv, Node* declarations, Node* scope) {
  struct Walk {
    Node* declarations;
    Node* scope;
    int next;
  };
  std::vector<Walk> walks{{declarations, scope, 0}};
  while (!walks.empty()) {
    Walk& w = walks.back();
    if (!is_list(w.declarations) || w.next >= list_count(w.declarations)) {
      walks.pop_back();
      continue;
    }
    int i = w.next++;
    Node* e = w.declarations->kid(i);
    if (!e) continue;
    if (e->type == N_CONST_SECTION || e->type == N_VAR_SECTION) {
      if (!is_list(e->kid(0))) continue;
      for (int j = 0; j < list_count(e->kid(0)); j++)
        if (!name_declaration(cv, w.declarations, i, j, w.scope)) break;
    } else if (e->type == N_PROCEDURE || e->type == N_FUNCTION) {
      walks.push_back({node_declarations(e), node_scope(e), 0});
    } else if (is_continuation(e)) {
      // The declarations that did not fit go on in the block's list.
      walks.push_back({e->kid(1), w.scope, 0});
    } else if (is_block(e)) {
      resolve_constant_fields(cv, e);
    }
  }
}
