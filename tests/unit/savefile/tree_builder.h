// Test support: declaration trees built by hand, in the shapes the parser
// builds, and a one-line description of a declarations list.
#pragma once

#include <initializer_list>
#include <string>

#include "memory/alloc.h"
#include "support.h"
#include "symbols/symbol.h"
#include "tree/catalogue.h"
#include "tree/node.h"

// Builds declaration trees node by node for tests, and sums up a declarations list as one line of
// text. A test first declares its symbols in a table, hands them to the declaration builders,
// groups the results with section, and wraps those in program or procedure. The nodes are made in
// the Conversion behind cv, which is held by reference and must outlive the builder. describe then
// walks such a list and calls type_text for the types it prints, so a test can compare a whole
// tree shape with one string.
struct TreeBuilder {
  Conversion& cv;
  explicit TreeBuilder(Conversion& c) : cv(c) {}

  Node* text(const char* t) { return make_node(cv, N_TEXT, {copy_string(cv, t)}); }
  Node* ph(int cls) { return make_placeholder(cv, cls); }
  // Stores the number twice: int_const(10) holds the text "10" and then the value 10.
  Node* int_const(int v) { return make_node(cv, N_INT_CONST, {copy_string(cv, std::to_string(v).c_str()), v}); }
  Node* name(Symbol* s) { return make_node(cv, N_NAME, {s}); }
  Node* list(std::initializer_list<Node*> items) {
    Node* l = new_list(cv, static_cast<int>(items.size()));
    int i = 0;
    for (Node* n : items) set_kid(l, i++, n);
    return l;
  }
  Symbol* declare(const char* n, int kind, Node* table) { return declare_symbol(cv, n, kind, table); }

  Node* section(int type, std::initializer_list<Node*> decls) { return make_node(cv, type, {list(decls)}); }
  Node* const_decl(Symbol* s, Node* value) { return make_node(cv, N_CONST_DECL, {s, value, ph(1)}); }
  Node* typed_const(Symbol* s, Node* type, Node* value) { return make_node(cv, N_TYPED_CONST, {s, type, value, ph(1)}); }
  Node* type_decl(Symbol* s, Node* type) { return make_node(cv, N_TYPE_DECL, {s, type, ph(1)}); }
  Node* var_decl(std::initializer_list<Node*> names, Node* type) {
    return make_node(cv, N_VAR_DECL, {list(names), type, ph(1)});
  }
  Node* absolute_var(Symbol* s, Node* type, Node* target) { return make_node(cv, N_ABSOLUTE_VAR, {s, type, target, ph(1)}); }
  Node* subrange(int lo, int hi) { return make_node(cv, N_SUBRANGE, {int_const(lo), int_const(hi)}); }
  // For bounds that are not plain integers, such as a name node for a constant.
  Node* subrange(Node* lo, Node* hi) { return make_node(cv, N_SUBRANGE, {lo, hi}); }
  Node* array(Node* index, Node* element) { return make_node(cv, N_ARRAY_TYPE, {index, element}); }
  Node* enum_type(std::initializer_list<Node*> constants) { return make_node(cv, N_ENUM_TYPE, {list(constants)}); }
  // A record type whose field table is given; the fields are declared in it.
  Node* record(Node* table, std::initializer_list<Node*> field_decls) {
    // The slots run the other way round from the parameters: declarations first, table second.
    return make_node(cv, N_RECORD_TYPE, {list(field_decls), table});
  }
  Node* field_decl(std::initializer_list<Node*> names, Node* type) {
    return make_node(cv, N_FIELD_DECL, {list(names), type, ph(1)});
  }
  Node* struct_const(int line, std::initializer_list<Node*> values) {
    return make_node(cv, N_STRUCT_CONST, {list(values), line});
  }
  Node* field_value(const char* field, Node* value) {
    return make_node(cv, N_RECORD_CONST_FIELD, {make_node(cv, N_FIELD_NAME, {copy_string(cv, field)}), value});
  }
  Node* program(Node* table, Node* decls) {
    return make_node(cv, N_PROGRAM, {text("p"), list({}), list({ph(27)}), decls, list({ph(19)}), table});
  }
  Node* procedure(Symbol* s, Node* table, Node* decls) {
    // Overwrites whatever kind the symbol was declared with.
    s->kind = K_PROCEDURE;
    return make_node(cv, N_PROCEDURE, {s, list({}), list({ph(27)}), decls, list({ph(19)}), table});
  }
  Node* hidden_block(Node* contents) {
    Node* b = make_node(cv, N_HIDDEN_BLOCK, {text("hidden"), contents});
    b->flags2 = 0x02;
    return b;
  }
};

// How a type stands in a declaration: a name, or the node type of a type written in place.
inline std::string type_text(const Node* t) {
  if (!t) return "-";
  // A name node prints as its symbol's name; a subrange written in place prints as N_SUBRANGE.
  if (t->type == N_NAME) return as_symbol(t->slot(0).node)->name;
  return node_types[t->type].name;
}

// "const n, a:NamedType1; type NamedType1=N_ARRAY_TYPE; procedure q": each
// element of a declarations list with the names it declares.
inline std::string describe(const Node* decls) {
  std::string out;
  for (int i = 0; i < list_count(decls); i++) {
    const Node* e = decls->kid(i);
    // The first element gets no separator. An empty out marks it, since each case below appends
    // some text.
    if (!out.empty()) out += "; ";
    switch (e->type) {
      case N_CONST_SECTION: out += "const"; break;
      case N_TYPE_SECTION: out += "type"; break;
      case N_VAR_SECTION: out += "var"; break;
      // Kid 0 is the symbol itself here, not a list, so continue skips the walk over declarations.
      case N_PROCEDURE: out += std::string("procedure ") + as_symbol(e->kid(0))->name; continue;
      case N_HIDDEN_BLOCK: out += "hidden"; continue;
      default: out += node_types[e->type].name; continue;
    }
    const Node* q = e->kid(0);
    for (int j = 0; j < list_count(q); j++) {
      const Node* d = q->kid(j);
      out += j ? ", " : " ";
      if (d->type == N_HIDDEN_BLOCK) {
        out += "hidden";
        continue;
      }
      const Node* n = d->kid(0);
      // A declaration with a list of names is shown by its first one: x, y: integer gives
      // "x:integer". The entries must be symbols, not name nodes.
      if (is_list(n)) n = n->kid(0);
      out += as_symbol(const_cast<Node*>(n))->name;
      // An untyped constant prints its name alone, because its kid 1 is the value and not a type.
      if (d->type == N_TYPED_CONST || d->type == N_ABSOLUTE_VAR || d->type == N_VAR_DECL) out += ":" + type_text(d->kid(1));
      if (d->type == N_TYPE_DECL) out += "=" + type_text(d->kid(1));
    }
  }
  return out;
}
