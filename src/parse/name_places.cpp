// The kinds of symbol that fit each place of a name, and the error for a
// name that stands where its kind cannot: a name is a node N_NAME on its
// symbol, and only that shape is tested here (an access through an index, a
// field or a pointer is tested at its own name).
#include "parse/name_places.h"

#include "conversion/conversion.h"
#include "diag/diag.h"
#include "rewrites/const_fold.h"
#include "symbols/symbol.h"

namespace {

using Kinds = uint64_t;
// A kind outside the known ones (a damaged library's) fits no place.
constexpr Kinds bit(int kind) { return kind >= 0 && kind < 64 ? Kinds{1} << kind : 0; }

// A typed constant holds storage, not a constant: its symbol is a constant's
// declared by a typed constant's declaration, told apart by this bit.
constexpr int typed_constant = 63;

constexpr Kinds type_kinds = bit(K_TYPE) | bit(K_BASE_TYPE) | bit(K_STRUCT_TYPE);
constexpr Kinds constant_kinds = bit(K_CONST) | bit(K_ENUM_CONST) | bit(K_BUILTIN_CONST) | bit(K_BUILTIN_ENUM);
constexpr Kinds storage_kinds = bit(K_VAR) | bit(K_VALUE_PARAM) | bit(K_VAR_PARAM) | bit(K_ABSOLUTE_VAR) |
                                bit(K_FILE_VAR) | bit(K_MEM_ARRAY) | bit(K_PORT_ARRAY) | bit(typed_constant);
constexpr Kinds procedure_kinds = bit(K_PROCEDURE) | bit(K_PROC_PARAM) | bit(K_BUILTIN_PROC) |
                                  bit(K_BUILTIN_PROC2) | bit(K_WRITE_PROC) | bit(K_READ_PROC);
constexpr Kinds function_kinds = bit(K_FUNCTION) | bit(K_FUNC_PARAM) | bit(K_BUILTIN_FUNC) | bit(K_BUILTIN_FUNC2);
// A program's routine or procedural parameter, passed on as an argument.
constexpr Kinds routine_kinds = bit(K_PROCEDURE) | bit(K_FUNCTION) | bit(K_PROC_PARAM) | bit(K_FUNC_PARAM);

struct PlaceRow {
  NamePlace place;
  Kinds fits;
  const char* wanted;  // completes "..., where ... must stand"
};

// A function's own name is assigned its result within it (see
// assigns_own_result).
constexpr PlaceRow place_rows[] = {
    {NamePlace::value, storage_kinds | constant_kinds, "a value"},
    {NamePlace::argument, storage_kinds | constant_kinds | routine_kinds, "a value"},
    {NamePlace::assigned, storage_kinds, "a variable"},
    // indexed, selected from, dereferenced, or a with statement's record
    {NamePlace::accessed, storage_kinds | function_kinds | bit(K_UNSETTLED), "a variable"},
    {NamePlace::loop_variable, storage_kinds, "a variable"},
    // declared before: a name of the declaration itself has no kind yet
    {NamePlace::absolute_target, storage_kinds, "a variable declared before it"},
    {NamePlace::procedure, procedure_kinds, "a procedure"},
    {NamePlace::function, function_kinds, "a function"},
    {NamePlace::type, type_kinds, "a type"},
    // A typed constant or a record constant's field here has messages of its own.
    {NamePlace::constant, constant_kinds | bit(typed_constant) | bit(K_FIELD), "a constant"},
    {NamePlace::label, bit(K_LABEL), "a label"},
};

// Misfits that Turbo Pascal takes and ORVEL has no form for, each with a
// message of its own that says why: "f ...".
struct MisfitRow {
  NamePlace place;
  Kinds kinds;
  const char* why;
};

constexpr MisfitRow misfit_rows[] = {
    // Turbo Pascal's extended syntax calls a function as a statement.
    {NamePlace::procedure, function_kinds,
     "is a function, called as a statement: ORVEL calls a function only within an expression"},
    {NamePlace::accessed, constant_kinds,
     "is a constant, indexed or selected from: ORVEL selects from variables only"},
};

struct KindRow {
  Kinds kinds;
  const char* what;  // completes "x is ..."
};

constexpr KindRow kind_rows[] = {
    {type_kinds, "a type"},
    {bit(typed_constant), "a typed constant"},
    {constant_kinds, "a constant"},
    {bit(K_VALUE_PARAM) | bit(K_VAR_PARAM), "a parameter"},
    {storage_kinds, "a variable"},
    {bit(K_FIELD), "a record field"},
    {bit(K_PROC_PARAM) | bit(K_FUNC_PARAM), "a procedural parameter"},
    {procedure_kinds, "a procedure"},
    {function_kinds, "a function"},
    {bit(K_LABEL), "a label"},
    {bit(K_UNSETTLED), "a name still being declared"},
};

// A constant that no declaration of this source declares (the library's)
// may be either kind of constant, and is let stand as both. A routine's own
// name within it is of the routine's kind before its declaration is done.
Kinds kinds_of(const Symbol* s) {
  int declared_by = s->parent ? s->parent->type : -1;
  if (s->kind == K_UNSETTLED && declared_by == N_FUNCTION) return bit(K_FUNCTION);
  if (s->kind == K_UNSETTLED && declared_by == N_PROCEDURE) return bit(K_PROCEDURE);
  if (s->kind != K_CONST) return bit(s->kind);
  if (declared_by == N_TYPED_CONST) return bit(typed_constant);
  return declared_by == N_CONST_DECL ? bit(K_CONST) : bit(K_CONST) | bit(typed_constant);
}

const char* kind_text(Kinds kinds) {
  for (const KindRow& row : kind_rows)
    if (kinds & row.kinds) return row.what;
  return "a name of another kind";
}

const PlaceRow& row_of(NamePlace place) {
  for (const PlaceRow& row : place_rows)
    if (row.place == place) return row;
  return place_rows[0];
}

// Turbo Pascal's routines whose argument may be a type's name.
bool takes_a_type(const Node* callee) {
  if (!callee || callee->type != N_NAME) return false;
  const char* name = as_symbol(callee->slot(0).node)->name;
  return names_equal(name, "SizeOf") || names_equal(name, "High") || names_equal(name, "Low");
}

// Whether the function whose own name the symbol is encloses the statement:
// its table (kid 6 of its node) is an open scope. Kind 0 is a routine's own
// name before its declaration is complete.
bool assigns_own_result(const Conversion& cv, const Symbol* s) {
  if (s->kind != K_FUNCTION && s->kind != K_UNSETTLED) return false;
  if (!s->parent || s->parent->type != N_FUNCTION) return false;
  const Node* table = s->parent->kid(6);
  const Scopes& scopes = cv.parse.scopes;
  for (int level = 0; level <= scopes.scope_level && level < static_cast<int>(scopes.stack.size()); level++)
    if (table && scopes.stack[level].entry == table) return true;
  return false;
}

// The place's row, with more kinds where the callee takes them.
void test_name(Conversion& cv, const Node* node, const PlaceRow& row, Kinds more) {
  // The placeholder {+Type-Name}, which a name's place takes, fits a type's only.
  if (node && node->type == N_PLACEHOLDER && node->slot(0).number == CL_TYPE_NAME && row.place != NamePlace::type) {
    report_error(cv, "{+Type-Name} is a type's placeholder, where %s must stand", row.wanted);
    return;
  }
  if (!node || node->type != N_NAME) return;
  Node* target = node->slot(0).node;
  if (!target || target->type != N_SYMBOL) return;
  const Symbol* s = as_symbol(target);
  if (s->kind == K_UNDECLARED || s == cv.builtins.undefined_symbol) return;  // warned of as undeclared
  // A constant that portel made a variable (it holds control characters)
  // has a message of its own where a constant must stand.
  if (row.place == NamePlace::constant && is_control_string_variable(cv, s)) return;
  Kinds kinds = kinds_of(s);
  if (kinds & (row.fits | more)) return;
  if (row.place == NamePlace::assigned && assigns_own_result(cv, s)) return;
  int line = node->index_number ? static_cast<int>(node->index_number) : cv.parse.line_number;
  ReportingAt at(cv, cv.parse.current_file_name, line);
  for (const MisfitRow& misfit : misfit_rows)
    if (misfit.place == row.place && (kinds & misfit.kinds)) {
      report_error(cv, "%s %s", s->name, misfit.why);
      return;
    }
  report_error(cv, "%s is %s, where %s must stand", s->name, kind_text(kinds), row.wanted);
}

// The node, or each entry of a list (a continuation block holds no name).
void test_each(Conversion& cv, const Node* node, const PlaceRow& row, Kinds more = 0) {
  if (!is_list(node)) {
    test_name(cv, node, row, more);
    return;
  }
  for (int i = 0; i < list_count(node); i++) test_name(cv, node->kid(i), row, more);
}

}  // namespace

const Node* name_in_place(Conversion& cv, const Node* node, NamePlace place) {
  test_each(cv, node, row_of(place));
  return node;
}

Node* name_in_place(Conversion& cv, Node* node, NamePlace place) {
  name_in_place(cv, static_cast<const Node*>(node), place);
  return node;
}

void arguments_in_place(Conversion& cv, Node* callee, Node* args) {
  test_each(cv, args, row_of(NamePlace::argument), takes_a_type(callee) ? type_kinds : 0);
}
