// Turbo Pascal 4 to 7's System routines that ORVEL lacks, rewritten as the
// parse meets them into the Pascal that means the same. Exists for an
// extension of the original dialect.
//
// A name is taken for Turbo Pascal's only where neither the source nor the
// library declares it, so a program's own Inc stays its own. Until its call
// is rewritten, a reference stands for a symbol in no table; one that no
// rewrite takes (Inc as a value, Break outside a loop) is an error.
#include "rewrites/system_rewrites.h"

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "conversion/conversion.h"
#include "diag/diag.h"
#include "memory/alloc.h"
#include "names/keywords.h"
#include "names/name_table.h"
#include "rewrites/const_fold.h"
#include "rewrites/expression_text.h"
#include "savefile/reader.h"
#include "symbols/symbol.h"
#include "symbols/types.h"
#include "tree/node.h"

namespace {

enum SystemName { INC, DEC, INCLUDE, EXCLUDE, HIGH, LOW, BREAK, CONTINUE, ASSIGNED, MAX_LONGINT };

// How each is rewritten, completing "portel rewrites X only ...", in the
// order of system_routine_names.
constexpr const char* system_name_usages[] = {
    "as the statement Inc(x) or Inc(x, n)",
    "as the statement Dec(x) or Dec(x, n)",
    "as the statement Include(s, x)",
    "as the statement Exclude(s, x)",
    "as High(x) of an ordinal type, an array or a string, or of a variable of one",
    "as Low(x) of an ordinal type, an array or a string, or of a variable of one",
    "as a statement inside a for, while or repeat loop",
    "as a statement inside a for, while or repeat loop",
    "as Assigned(p) of a pointer variable",
    "within a constant expression, as 2147483647, where the expression's value fits ORVEL's integer",
};
static_assert(std::size(system_name_usages) == system_routine_count);
static_assert(std::size(BuiltinScope{}.rewritten_names) == system_routine_count);

// Which of the names the symbol stands for, or -1.
int system_name_of(const Conversion& cv, const Node* name) {
  if (!name || name->type != N_NAME) return -1;
  const Node* s = name->slot(0).node;
  if (!s || as_symbol(const_cast<Node*>(s))->kind != K_UNDECLARED) return -1;
  for (int i = 0; i < system_routine_count; i++)
    if (s == cv.builtins.rewritten_names[i]) return i;
  return -1;
}

// The reference is rewritten: it no longer waits for a rewrite. Answers
// where it stands, where messages about the rewrite point.
NodeAtLine taken(Conversion& cv, const Node* name) {
  auto& refs = cv.parse.tree.rewrite_refs;
  for (size_t i = refs.size(); i-- > 0;)
    if (refs[i].node == name) {
      NodeAtLine at = refs[i];
      refs.erase(refs.begin() + static_cast<long>(i));
      return at;
    }
  return {nullptr, cv.parse.current_file_name, cv.parse.line_number};
}

Symbol* builtin(Conversion& cv, const char* name) {
  return find_symbol(cv, cv.builtins.builtin_table, name, name_hash(name));
}

Node* call(Conversion& cv, const char* function, Node* argument) {
  return make_node(cv, N_FUNC_CALL, {make_node(cv, N_NAME, {builtin(cv, function)}), make_list(cv, argument)});
}

// ---- The type of what a rewrite works on ----

enum class Ordinal { none, integer, character, enumeration };

// A type as its structure: type names followed, packed types looked
// through, built-in types with a structure (Boolean, Byte) opened.
Node* type_structure(Conversion& cv, Node* type) {
  for (int steps = 0; type && steps < 100; steps++) {
    if (type->type == N_NAME) {
      type = symbol_type(cv, as_symbol(type->slot(0).node));
    } else if (type->type == N_PACKED) {
      type = type->kid(0);
    } else if (type->type == N_SYMBOL) {
      Node* t = symbol_type(cv, as_symbol(type));
      if (t == type) return type;
      type = t;
    } else {
      return type;
    }
  }
  return type;
}

// The library's declarations, which are read after the parse, are read now:
// a type of the library (ShortInt) has its bounds only in its declaration.
void read_library_types(Conversion& cv) {
  if (cv.library.program && cv.library.stream && (cv.library.used || cv.library.needed))
    read_library_declarations(cv);
}

// The type of a variable access, or of a type name standing for its type.
Node* access_type(Conversion& cv, Node* access) {
  switch (access->type) {
    case N_NAME: case N_WITH_FIELD: {
      Symbol* s = as_symbol(access->slot(0).node);
      return type_structure(cv, symbol_type(cv, s));
    }
    case N_INDEX: {
      Node* base = variable_type(cv, access->kid(0));
      if (base && base->type == N_STRING_TYPE) return builtin(cv, "char");
      return base && base->type == N_ARRAY_TYPE ? type_structure(cv, base->kid(1)) : nullptr;
    }
    case N_FIELD:
      return access->kid(1) ? access_type(cv, access->kid(1)) : nullptr;
    case N_DEREF: {
      Node* base = variable_type(cv, access->kid(0));
      return base && base->type == N_POINTER_TYPE ? type_structure(cv, base->kid(0)) : nullptr;
    }
    default:
      return nullptr;
  }
}

Ordinal constant_kind(Conversion& cv, const Node* c) {
  if (!c) return Ordinal::none;
  switch (c->type) {
    case N_INT_CONST: case N_MINUS_CONST: case N_PLUS_CONST: return Ordinal::integer;
    case N_CHAR_CONST: return Ordinal::character;
    case N_STRING_CONST: return c->slot(1).number == 2 ? Ordinal::character : Ordinal::none;
    case N_NAME: {
      const Symbol* s = as_symbol(c->slot(0).node);
      if (s->kind == K_ENUM_CONST || s->kind == K_BUILTIN_ENUM) return Ordinal::enumeration;
      if (s->kind == K_CONST || s->kind == K_BUILTIN_CONST) {
        const Node* declaration = s->parent;
        if (declaration && declaration->type == N_CONST_DECL) return constant_kind(cv, declaration->kid(1));
        return Ordinal::integer;
      }
      return Ordinal::none;
    }
    default:
      return Ordinal::none;
  }
}

Ordinal ordinal_kind(Conversion& cv, Node* type) {
  if (!type) return Ordinal::none;
  switch (type->type) {
    case N_SYMBOL:
      if (type == builtin(cv, "integer")) return Ordinal::integer;
      if (type == builtin(cv, "char")) return Ordinal::character;
      return Ordinal::none;
    case N_ENUM_TYPE: return Ordinal::enumeration;
    case N_SUBRANGE: return constant_kind(cv, type->kid(0));
    default: return Ordinal::none;
  }
}

// The function whose call the access makes, or nullptr: an assignment made
// of the access twice would make the call twice.
const Node* call_inside(const Node* access) {
  const Node* found = nullptr;
  walk_tree(const_cast<Node*>(access), [&](Node* n) {
    if (found) return false;
    if (n->type == N_FUNC_CALL) found = n;
    return true;
  });
  return found;
}

bool is_access(const Node* n) {
  switch (n->type) {
    case N_NAME: case N_WITH_FIELD: case N_INDEX: case N_FIELD: case N_DEREF: return true;
    default: return false;
  }
}

// The call's text for messages: Inc(a[f(i)], 2).
std::string call_text(const char* name, Node* args) {
  std::string text = std::string(name) + "(";
  for (int i = 0; args && i < list_count(args); i++) text += (i ? ", " : "") + expression_text(args->kid(i));
  return printable(text + ")");
}

// The variable that the rewrite assigns to, or nullptr after an error.
Node* assigned_variable(Conversion& cv, const char* name, Node* args) {
  Node* variable = args->kid(0);
  std::string text = call_text(name, args);
  if (!is_access(variable)) {
    report_error(cv, "%s cannot become an assignment: %s is no variable", text.c_str(),
                 printable(expression_text(variable)).c_str());
    return nullptr;
  }
  if (const Node* inner = call_inside(variable)) {
    report_error(cv, "%s cannot become an assignment: it would call %s twice", text.c_str(),
                 printable(expression_text(inner->kid(0))).c_str());
    return nullptr;
  }
  return variable;
}

Node* failed(Conversion& cv) { return make_placeholder(cv, CL_STATEMENT); }

// Inc(x) is x := succ(x), Inc(x, n) is x := x + n, of a character
// c := chr(ord(c) + n); Dec the same with pred and '-'.
Node* increment(Conversion& cv, int which, Node* args) {
  const char* name = system_routine_names[which];
  int count = args ? list_count(args) : 0;
  if (count < 1 || count > 2) {
    report_error(cv, "%s takes a variable and an optional amount: %s", name, call_text(name, args).c_str());
    return failed(cv);
  }
  Node* x = assigned_variable(cv, name, args);
  if (!x) return failed(cv);
  read_library_types(cv);
  Ordinal kind = ordinal_kind(cv, access_type(cv, x));
  std::string text = call_text(name, args);
  if (kind == Ordinal::none) {
    report_error(cv, "%s cannot become an assignment: %s is of no ordinal type", text.c_str(),
                 printable(expression_text(x)).c_str());
    return failed(cv);
  }
  bool up = which == INC;
  Node* value;
  if (count == 1) {
    value = call(cv, up ? "succ" : "pred", copy_tree(cv, x));
  } else if (kind == Ordinal::enumeration) {
    report_error(cv, "%s cannot become an assignment: %s is of an enumeration, which ORVEL cannot count in steps",
                 text.c_str(), printable(expression_text(x)).c_str());
    return failed(cv);
  } else {
    Node* n = args->kid(1);
    int op = up ? N_ADD : N_SUB;
    if (kind == Ordinal::integer)
      value = make_node(cv, op, {copy_tree(cv, x), n});
    else
      value = call(cv, "chr", make_node(cv, op, {call(cv, "ord", copy_tree(cv, x)), n}));
  }
  return make_node(cv, N_ASSIGN, {x, value});
}

// Include(s, x) is s := s + [x], Exclude(s, x) is s := s - [x].
Node* set_change(Conversion& cv, int which, Node* args) {
  const char* name = system_routine_names[which];
  if (!args || list_count(args) != 2) {
    report_error(cv, "%s takes a set variable and an element: %s", name, call_text(name, args).c_str());
    return failed(cv);
  }
  Node* s = assigned_variable(cv, name, args);
  if (!s) return failed(cv);
  Node* element = make_node(cv, N_SET, {make_list(cv, args->kid(1))});
  return make_node(cv, N_ASSIGN, {s, make_node(cv, which == INCLUDE ? N_ADD : N_SUB, {copy_tree(cv, s), element})});
}

// ---- Break and Continue ----

// The lowest label number that the block does not declare.
Symbol* new_label(Conversion& cv, Node* block) {
  for (int n = 1;; n++) {
    std::string text = std::to_string(n);
    if (!find_symbol(cv, block, text.c_str(), name_hash(text.c_str())))
      return declare_symbol(cv, text.c_str(), K_LABEL, block);
  }
}

Node* jump(Conversion& cv, int which) {
  auto& loops = cv.parse.tree.loops;
  if (loops.empty()) {
    report_error(cv, "%s stands outside any loop: portel rewrites it only %s", system_routine_names[which],
                 system_name_usages[which]);
    return failed(cv);
  }
  LoopLabels& loop = loops.back();
  Symbol*& label = which == BREAK ? loop.break_label : loop.continue_label;
  bool first = !label;
  if (first) label = new_label(cv, loop.block);
  Node* go = make_node(cv, N_GOTO, {make_node(cv, N_NAME, {label})});
  if (first) cv.parse.tree.portel_labels.push_back({label, go});
  return go;
}

// Whether the symbol is declared by one of the declarations, rather than
// as a parameter of the routine.
bool declared_in(const Node* symbol, const Node* declarations) {
  for (const Node* n = symbol->parent; n; n = n->parent)
    if (n == declarations) return true;
  return false;
}

// The labels move in the routine's table to where the label section's
// names stand, after the parameters and the labels the source declares, as
// when the source declares them itself.
void place_labels(Node* table, const Node* declarations, const std::vector<Symbol*>& labels) {
  remove_symbols(table, std::unordered_set<const Symbol*>(labels.begin(), labels.end()));
  Symbol* before = nullptr;
  for (Symbol* s = table_first(table); s && (s->kind == K_LABEL || !declared_in(s, declarations)); s = s->next)
    before = s;
  insert_symbols(table, before, labels);
}

Node* label_statement(Conversion& cv, Symbol* label) {
  return make_node(cv, N_LABEL_STMT, {make_node(cv, N_NAME, {label})});
}

// ---- High and Low ----

// A constant as an expression: a sign before it is the operator, and
// -32768, whose magnitude is no integer, is -32767 - 1.
Node* as_expression(Conversion& cv, Node* constant) {
  if (!constant) return nullptr;
  if (constant->type == N_MINUS_CONST) return make_node(cv, N_UMINUS, {constant->kid(0)});
  if (constant->type == N_PLUS_CONST) return make_node(cv, N_UPLUS, {constant->kid(0)});
  return constant;
}

Node* integer_bound(Conversion& cv, bool high) {
  if (high) return folded_value_node(cv, {FK_INTEGER, 32767});
  Node* magnitude = make_node(cv, N_UMINUS, {folded_value_node(cv, {FK_INTEGER, 32767})});
  return make_node(cv, N_SUB, {magnitude, folded_value_node(cv, {FK_INTEGER, 1})});
}

Node* bound(Conversion& cv, int which, Node* args);

// A copy of a subrange's bound; a High or Low in it, whose constant
// expression waits for the folding, is its constant in the copy.
Node* copy_bound(Conversion& cv, Node* b) {
  Node* copy = copy_tree(cv, b);
  if (int which = system_name_of(cv, copy && copy->type == N_FUNC_CALL ? copy->kid(0) : nullptr);
      which == HIGH || which == LOW)
    return bound(cv, which, copy->kid(1));
  for (int i = 0; copy && i < kid_count(copy); i++)
    if (Node* k = copy->kid(i); k && kid_count(k) > 0) set_kid(copy, i, copy_bound(cv, k));
  return copy;
}

Node* bound_of(Conversion& cv, Node* type, bool high) {
  type = type_structure(cv, type);
  if (!type) return nullptr;
  switch (type->type) {
    case N_SYMBOL:
      if (type == builtin(cv, "integer")) return integer_bound(cv, high);
      if (type == builtin(cv, "char")) return folded_value_node(cv, {FK_CHARACTER, high ? 255 : 0});
      return nullptr;
    case N_ENUM_TYPE: {
      Node* constants = type->kid(0);
      if (!is_list(constants) || list_count(constants) == 0) return nullptr;
      Node* c = constants->kid(high ? list_count(constants) - 1 : 0);
      return c && c->type == N_SYMBOL ? make_node(cv, N_NAME, {c}) : nullptr;
    }
    case N_SUBRANGE: return as_expression(cv, copy_bound(cv, type->kid(high ? 1 : 0)));
    case N_ARRAY_TYPE: return bound_of(cv, type->kid(0), high);
    case N_STRING_TYPE: return high ? copy_tree(cv, type->kid(0)) : folded_value_node(cv, {FK_INTEGER, 0});
    default: return nullptr;
  }
}

bool is_type_name(const Node* n) {
  if (n->type != N_NAME) return false;
  int kind = as_symbol(n->slot(0).node)->kind;
  return kind == K_TYPE || kind == K_BASE_TYPE || kind == K_STRUCT_TYPE;
}

Node* bound(Conversion& cv, int which, Node* args) {
  read_library_types(cv);
  const char* name = system_routine_names[which];
  Node* x = args && list_count(args) == 1 ? args->kid(0) : nullptr;
  // An undeclared name has no bounds: taking integer's would be a guess.
  if (x && x->type == N_NAME && as_symbol(x->slot(0).node)->kind == K_UNDECLARED) {
    report_error(cv, "%s cannot be converted: %s has not been declared, so it has no bounds",
                 call_text(name, args).c_str(), as_symbol(x->slot(0).node)->name);
    return folded_value_node(cv, {FK_INTEGER, 0});
  }
  Node* type = !x ? nullptr : is_type_name(x) ? x : is_access(x) ? access_type(cv, x) : nullptr;
  if (Node* value = type ? bound_of(cv, type, which == HIGH) : nullptr) return value;
  report_error(cv, "%s cannot be converted: portel rewrites %s only %s", call_text(name, args).c_str(), name,
               system_name_usages[which]);
  return folded_value_node(cv, {FK_INTEGER, 0});
}

// Assigned(p) is (p <> nil), in parentheses as a call needs none, for a
// pointer variable p. (A procedural variable has no nil in ORVEL.)
Node* assigned(Conversion& cv, Node* args) {
  Node* p = args && list_count(args) == 1 ? args->kid(0) : nullptr;
  Node* type = p && is_access(p) ? access_type(cv, p) : nullptr;
  bool pointer = type && (type->type == N_POINTER_TYPE || (type->type == N_SYMBOL && names_equal(as_symbol(type)->name, "pointer")));
  if (pointer && !call_inside(p)) return make_node(cv, N_PAREN, {make_node(cv, N_NE, {p, make_node(cv, N_NIL)})});
  report_error(cv, "%s cannot be converted: portel rewrites Assigned only %s", call_text("Assigned", args).c_str(),
               system_name_usages[ASSIGNED]);
  return folded_value_node(cv, {FK_BOOLEAN, 0});
}

}  // namespace

Node* system_name_ref(Conversion& cv, char* identifier) {
  int which = word_of(identifier).system_routine - 1;
  if (which < 0) return nullptr;
  if (lookup_symbol(cv, identifier, 0, nullptr, 0) != cv.builtins.undefined_symbol) return nullptr;
  Symbol*& symbol = cv.builtins.rewritten_names[which];
  if (!symbol) symbol = new_symbol(cv, system_routine_names[which], K_UNDECLARED);
  Node* ref = make_node(cv, N_NAME, {symbol});
  cv.parse.tree.rewrite_refs.push_back({ref, cv.parse.current_file_name, cv.parse.line_number});
  return ref;
}

Node* rewritten_call_statement(Conversion& cv, Node* name, Node* args) {
  int which = system_name_of(cv, name);
  if (which < 0 || which == HIGH || which == LOW || which == ASSIGNED || which == MAX_LONGINT) return nullptr;
  if ((which == BREAK || which == CONTINUE) && args) return nullptr;
  NodeAtLine ref = taken(cv, name);
  ReportingAt at(cv, ref.file, ref.line);
  switch (which) {
    case INC: case DEC: return increment(cv, which, args);
    case INCLUDE: case EXCLUDE: return set_change(cv, which, args);
    default: return jump(cv, which);
  }
}

Node* rewritten_function_call(Conversion& cv, Node* name, Node* args) {
  int which = system_name_of(cv, name);
  if (which != HIGH && which != LOW && which != ASSIGNED) return nullptr;
  NodeAtLine ref = taken(cv, name);
  ReportingAt at(cv, ref.file, ref.line);
  return which == ASSIGNED ? assigned(cv, args) : bound(cv, which, args);
}

bool take_max_longint(Conversion& cv, const Node* name) {
  if (system_name_of(cv, name) != MAX_LONGINT) return false;
  taken(cv, name);
  return true;
}

void loop_begins(Conversion& cv) { cv.parse.tree.loops.push_back({cv.parse.scopes.block_scope}); }

Node* loop_ends(Conversion& cv, Node* loop) {
  auto& loops = cv.parse.tree.loops;
  if (loops.empty()) return loop;  // a loop whose beginning the error recovery dropped
  LoopLabels labels = loops.back();
  loops.pop_back();
  if (labels.continue_label) {
    int body = loop->type == N_REPEAT ? 0 : loop->type == N_WHILE ? 1 : 3;
    set_kid(loop, body, join_lists(cv, loop->kid(body), label_statement(cv, labels.continue_label)));
  }
  if (!labels.break_label) return loop;
  return join_lists(cv, loop, label_statement(cv, labels.break_label));
}

void report_unrewritten_names(Conversion& cv) {
  for (const NodeAtLine& ref : cv.parse.tree.rewrite_refs) {
    if (!ref.node->parent) continue;  // in no node: nothing refers to it
    int which = system_name_of(cv, ref.node);
    ReportingAt at(cv, ref.file, ref.line);
    report_error(cv, "%s cannot be converted here: portel rewrites it only %s", system_routine_names[which],
                 system_name_usages[which]);
  }
}

void finish_system_rewrites(Conversion& cv) {
  // Each label joins the label section of the routine whose body holds its
  // goto, in the order the labels were made; a routine without one gets one
  // as its first declaration.
  std::vector<std::pair<Node*, std::vector<Symbol*>>> routines;
  for (const PortelLabel& l : cv.parse.tree.portel_labels) {
    Node* routine = l.jump;
    while (routine && routine->type != N_PROCEDURE && routine->type != N_FUNCTION && routine->type != N_PROGRAM)
      routine = routine->parent;
    if (!routine) continue;
    Node* declarations = node_declarations(routine);
    Node* first = list_count(declarations) > 0 ? declarations->kid(0) : nullptr;
    if (first && first->type == N_LABEL_SECTION)
      set_kid(first, 0, list_append(cv, first->kid(0), l.label));
    else
      insert_or_fill(cv, declarations, 0, make_node(cv, N_LABEL_SECTION, {make_list(cv, l.label)}));
    if (routines.empty() || routines.back().first != routine) routines.push_back({routine, {}});
    routines.back().second.push_back(l.label);
  }
  for (auto& [routine, labels] : routines) place_labels(node_scope(routine), node_declarations(routine), labels);
}
