// Procedural types (Turbo Pascal 5 and later), which ORVEL has only as the
// procedural parameters of standard Pascal. Exists for an extension of the
// original dialect.
//
// A procedural type is a procedural parameter without a name: N_PROC_PARAM
// or N_FUNC_PARAM whose kid 0 is empty, with the table of its parameters.
// Its declaration gives the type's symbol that node as its sym_type.
#include "rewrites/procedural_types.h"

#include <string>
#include <unordered_map>

#include "conversion/conversion.h"
#include "diag/diag.h"
#include "memory/alloc.h"
#include "rewrites/expression_text.h"
#include "symbols/symbol.h"
#include "tree/node.h"

namespace {

bool is_procedural_type_symbol(const Symbol* s) { return s->kind == K_TYPE && s->sym_type && is_procedural_type(s->sym_type); }

std::string name_text(const Node* n) { return n && n->type == N_SYMBOL ? as_symbol(const_cast<Node*>(n))->name : "?"; }

std::string names_text(Node* names) {
  if (!is_list(names)) return name_text(names);
  std::string text;
  for (int i = 0; i < list_count(names); i++) text += (i ? ", " : "") + name_text(names->kid(i));
  return text;
}

std::string params_text(Node* params);

// A parameter group as Pascal writes it: var a, b: t; function f(x: t): r.
std::string param_text(Node* p) {
  switch (p->type) {
    case N_VALUE_PARAM: case N_VAR_PARAM: {
      std::string text = (p->type == N_VAR_PARAM ? "var " : "") + names_text(p->kid(0));
      if (p->kid(1) && p->kid(1)->type == N_NAME) text += ": " + expression_text(p->kid(1));
      return text;
    }
    case N_FUNC_PARAM: case N_PROC_PARAM: {
      std::string name = p->kid(0) && p->kid(0)->type == N_SYMBOL ? as_symbol(p->kid(0))->name : "";
      std::string text = (p->type == N_FUNC_PARAM ? "function " : "procedure ") + name + params_text(p->kid(1));
      if (p->type == N_FUNC_PARAM) text += ": " + expression_text(p->kid(2));
      return text;
    }
    default:
      return "?";
  }
}

std::string params_text(Node* params) {
  if (!is_list(params) || list_count(params) == 0) return "";
  std::string text = "(";
  for (int i = 0; i < list_count(params); i++) text += (i ? "; " : "") + param_text(params->kid(i));
  return text + ")";
}

Node* copy_params(Conversion& cv, Node* params, Node* table);

// A copy of a parameter group whose names are declared anew in `table`.
Node* copy_param(Conversion& cv, Node* p, Node* table) {
  auto copy_name = [&](Node* n) -> Node* {
    if (!n || n->type != N_SYMBOL) return copy_tree(cv, n);
    Symbol* s = as_symbol(n);
    return declare_symbol(cv, s->name, s->kind, table);
  };
  switch (p->type) {
    case N_VALUE_PARAM: case N_VAR_PARAM: {
      Node* names = make_list(cv, nullptr);
      Node* old = p->kid(0);
      if (is_list(old))
        for (int i = 0; i < list_count(old); i++) names = list_append(cv, names, copy_name(old->kid(i)));
      else
        names = list_append(cv, names, copy_name(old));
      return make_node(cv, p->type, {names, copy_tree(cv, p->kid(1))});
    }
    case N_FUNC_PARAM: {
      Node* inner = new_symtab(cv);
      return make_node(cv, N_FUNC_PARAM,
                       {copy_name(p->kid(0)), copy_params(cv, p->kid(1), inner), copy_tree(cv, p->kid(2)), inner});
    }
    case N_PROC_PARAM: {
      Node* inner = new_symtab(cv);
      return make_node(cv, N_PROC_PARAM, {copy_name(p->kid(0)), copy_params(cv, p->kid(1), inner), inner});
    }
    default:
      return copy_tree(cv, p);
  }
}

Node* copy_params(Conversion& cv, Node* params, Node* table) {
  Node* list = make_list(cv, nullptr);
  for (int i = 0; is_list(params) && i < list_count(params); i++)
    list = list_append(cv, list, copy_param(cv, params->kid(i), table));
  return list;
}

// A type section that held procedural types alone is left with their empty
// slot: it leaves the declarations, and an emptied declarations list holds
// the empty Declarations slot.
void drop_emptied_section(Conversion& cv, Node* slot) {
  Node* list = slot ? slot->parent : nullptr;
  Node* section = list ? list->parent : nullptr;
  if (!section || section->type != N_TYPE_SECTION || list_count(list) != 1) return;
  Node* declarations = section->parent;
  if (!is_list(declarations)) return;
  int n = list_count(declarations);
  int at = get_kidnum(cv, section);
  for (int i = at; i + 1 < n; i++) set_kid(declarations, i, declarations->kid(i + 1));
  truncate_list(cv, declarations, n - 1);
  if (n == 1) list_append(cv, declarations, make_placeholder(cv, CL_DECLARATIONS));
}

}  // namespace

bool is_procedural_type(const Node* type) {
  return type && (type->type == N_PROC_PARAM || type->type == N_FUNC_PARAM) && !type->kid(0);
}

Node* procedural_type(Conversion& cv, Node* params, Node* table, Node* result) {
  Node* type = result ? make_node(cv, N_FUNC_PARAM, {nullptr, params, result, table})
                      : make_node(cv, N_PROC_PARAM, {nullptr, params, table});
  cv.parse.tree.procedural_uses.push_back({type, cv.parse.current_file_name, cv.parse.line_number});
  return type;
}

Node* procedural_type_declaration(Conversion& cv, Node* name, Node* type) {
  std::string text = "type " + std::string(name && name->type == N_SYMBOL ? as_symbol(name)->name : "?") + " = " +
                     (type->type == N_FUNC_PARAM ? "function" : "procedure") + params_text(type->kid(1));
  if (type->type == N_FUNC_PARAM) text += ": " + expression_text(type->kid(2));
  if (name && name->type == N_SYMBOL) {
    Symbol* s = as_symbol(name);
    s->kind = K_TYPE;
    s->sym_type = type;
    cv.parse.tree.procedural_types.push_back({s, cv.parse.scopes.current_scope, copy_string(cv, text.c_str()), nullptr});
  }
  auto& uses = cv.parse.tree.procedural_uses;  // the type stands where it may
  for (size_t i = uses.size(); i-- > 0;)
    if (uses[i].node == type) {
      uses.erase(uses.begin() + static_cast<long>(i));
      break;
    }
  Node* slot = make_placeholder(cv, CL_TYPE_DECLARATION);
  if (!cv.parse.tree.procedural_types.empty()) cv.parse.tree.procedural_types.back().slot = slot;
  return slot;
}

void note_procedural_type_ref(Conversion& cv, Node* ref) {
  if (ref->type == N_NAME && is_procedural_type_symbol(as_symbol(ref->slot(0).node)))
    cv.parse.tree.procedural_uses.push_back({ref, cv.parse.current_file_name, cv.parse.line_number});
}

Node* procedural_parameters(Conversion& cv, Node* names, Node* type) {
  if (!type || type->type != N_NAME || !is_procedural_type_symbol(as_symbol(type->slot(0).node))) return nullptr;
  Node* procedural = as_symbol(type->slot(0).node)->sym_type;
  bool function = procedural->type == N_FUNC_PARAM;
  Node* result = make_list(cv, nullptr);
  names = as_list(cv, names);
  for (int i = 0; i < list_count(names); i++) {
    Node* name = names->kid(i);
    set_kind(name, function ? K_FUNC_PARAM : K_PROC_PARAM);
    Node* table = new_symtab(cv);
    Node* params = copy_params(cv, procedural->kid(1), table);
    Node* p = function ? make_node(cv, N_FUNC_PARAM, {name, params, copy_tree(cv, procedural->kid(2)), table})
                       : make_node(cv, N_PROC_PARAM, {name, params, table});
    result = list_append(cv, result, p);
  }
  return result;
}

void finish_procedural_types(Conversion& cv) {
  for (const NodeAtLine& use : cv.parse.tree.procedural_uses) {
    if (!use.node->parent) continue;  // a parameter's type, which the parameter took
    ReportingAt at(cv, use.file, use.line);
    if (use.node->type == N_NAME)
      report_error(cv, "%s is a procedural type, used here for more than a value parameter: ORVEL has procedural "
                       "parameters only", as_symbol(use.node->slot(0).node)->name);
    else
      report_error(cv, "A procedural type stands here outside a type declaration: ORVEL has procedural "
                       "parameters only");
  }
  // A declared type has no declaration left in the tree: its text joins the
  // comments of the routine (or program) that declared it, and its name
  // leaves the table, whose index is made anew.
  auto& types = cv.parse.tree.procedural_types;
  if (types.empty()) return;
  std::unordered_map<const Node*, Node*> routines;  // a table: its routine
  walk_tree(cv.parse.program_root, [&](Node* n) {
    if (n->type == N_PROGRAM || n->type == N_PROCEDURE || n->type == N_FUNCTION) routines[node_scope(n)] = n;
    return true;
  });
  for (const DeclaredProceduralType& t : types) {
    drop_emptied_section(cv, t.slot);
    auto routine = routines.find(t.table);
    if (routine != routines.end()) {
      Node* r = routine->second;
      int comments = routine_comment_kid(r);
      set_kid(r, comments, join_lists(cv, r->kid(comments), comment_element(cv, t.text)));
    }
    remove_symbols(t.table, {t.symbol});
  }
}
