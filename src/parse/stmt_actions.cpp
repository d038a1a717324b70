// Rule actions for statements, case arms, with statements, variable access,
// expressions and actual parameters. Every statement slot of the tree holds a
// statement list; a nested begin ... end adds its statements to the enclosing
// list instead of becoming a node of its own.
#include <algorithm>
#include <utility>
#include <vector>

#include "conversion/conversion.h"
#include "diag/diag.h"
#include "memory/alloc.h"
#include "parse/action_list.h"
#include "parse/helpers.h"
#include "parse/name_places.h"
#include "rewrites/system_rewrites.h"
#include "rewrites/typecasts.h"
#include "symbols/symbol.h"

// ---- Statement lists ----------------------------------------------------

// The empty statement, which join_lists drops once the list has other content.
void empty_statement(Conversion& cv, Slot*, Slot& result) { result = make_placeholder(cv, CL_STATEMENT); }

// ---- Simple statements --------------------------------------------------

// The name of a label that a goto or a labelled statement gives, and the
// use of the label when it is a declared label's (nullptr otherwise).
static LabelUse* label_use(Conversion& cv, const char* text, Node*& name) {
  name = name_in_place(cv, make_name_ref(cv, strip_leading_zeros(cv, text)), NamePlace::label);
  Node* target = name && name->type == N_NAME ? name->slot(0).node : nullptr;
  if (!target || target->type != N_SYMBOL || as_symbol(target)->kind != K_LABEL) return nullptr;
  return &cv.parse.tree.label_uses[as_symbol(target)];
}

// label_ref ':' statement: the label is an element of its own before the
// statement. A label labels one statement only.
void labelled_statement(Conversion& cv, Slot* v, Slot& result) {
  Node* name;
  if (LabelUse* use = label_use(cv, v[1].text, name)) {
    if (use->placed) report_error(cv, "The label %s labels a second statement", as_symbol(name->slot(0).node)->name);
    use->placed = true;
  }
  result = join_lists(cv, make_node(cv, N_LABEL_STMT, {name}), v[3].node);
}

// Turbo Pascal's Break and Continue become gotos.
void call_without_args(Conversion& cv, Slot* v, Slot& result) {
  if (Node* rewritten = rewritten_call_statement(cv, v[1].node, nullptr)) {
    result = rewritten;
    return;
  }
  result = make_node(cv, N_PROC_CALL, {name_in_place(cv, v[1].node, NamePlace::procedure), make_list(cv, nullptr)});
}

// Turbo Pascal's Inc, Dec, Include and Exclude become assignments.
void call_with_args(Conversion& cv, Slot* v, Slot& result) {
  if (Node* rewritten = rewritten_call_statement(cv, v[1].node, v[3].node)) {
    result = rewritten;
    return;
  }
  name_in_place(cv, v[1].node, NamePlace::procedure);
  arguments_in_place(cv, v[1].node, v[3].node);
  result = make_node(cv, N_PROC_CALL, {v[1].node, v[3].node});
}

void malformed_statement(Conversion& cv, Slot*, Slot& result) {
  result = comment_element(cv, copy_string(cv, "Error Statement"));
  report_error(cv, "Malformed statement");
}

// The target stays a variable access: a function's own name is not a call here.
void assignment(Conversion& cv, Slot* v, Slot& result) {
  name_in_place(cv, v[1].node, NamePlace::assigned);
  result = make_node(cv, N_ASSIGN, {v[1].node, name_in_place(cv, v[3].node, NamePlace::value)});
}

void goto_statement(Conversion& cv, Slot* v, Slot& result) {
  Node* name;
  if (LabelUse* use = label_use(cv, v[2].text, name); use && !use->placed && !use->goto_file)
    *use = {cv.parse.current_file_name, cv.parse.line_number, false};
  result = make_node(cv, N_GOTO, {name});
}

void check_label_uses(Conversion& cv) {
  std::vector<std::pair<const Symbol*, const LabelUse*>> unplaced;
  for (const auto& [label, use] : cv.parse.tree.label_uses)
    if (use.goto_file && !use.placed) unplaced.push_back({label, &use});
  std::sort(unplaced.begin(), unplaced.end(),
            [](const auto& a, const auto& b) { return a.second->goto_line < b.second->goto_line; });
  for (const auto& [label, use] : unplaced) {
    ReportingAt at(cv, use->goto_file, use->goto_line);
    report_error(cv, "goto %s: the label %s labels no statement", label->name, label->name);
  }
}

// INLINE '(' error ')': the parse loop has told the statement as what
// ORVEL lacks; its place keeps a comment.
void inline_statement(Conversion& cv, Slot*, Slot& result) {
  result = comment_element(cv, copy_string(cv, "Inline assembler"));
}

// ---- Structured statements ----------------------------------------------

void case_statement(Conversion& cv, Slot* v, Slot& result) {
  result = make_node(cv, N_CASE, {name_in_place(cv, v[2].node, NamePlace::value), v[4].node});
}

// A loop's body begins (loop_begins): Break and Continue in it go to it.
void loop_body_begins(Conversion& cv, Slot*, Slot&) { loop_begins(cv); }

// Each loop ends with the labels that Break and Continue in its body go to.
void while_statement(Conversion& cv, Slot* v, Slot& result) {
  result = loop_ends(cv, make_node(cv, N_WHILE, {name_in_place(cv, v[2].node, NamePlace::value), make_list(cv, v[5].node)}));
}

void repeat_statement(Conversion& cv, Slot* v, Slot& result) {
  result = loop_ends(cv, make_node(cv, N_REPEAT, {v[3].node, name_in_place(cv, v[5].node, NamePlace::value)}));
}

// The loop's variable, then its bounds (the value slots 2, 4 and 6).
static Slot for_header(Conversion& cv, Slot* v) {
  name_in_place(cv, v[4].node, NamePlace::value);
  name_in_place(cv, v[6].node, NamePlace::value);
  return name_in_place(cv, v[2].node, NamePlace::loop_variable);
}

void for_to_statement(Conversion& cv, Slot* v, Slot& result) {
  result = loop_ends(cv, make_node(cv, N_FOR_TO, {for_header(cv, v), v[4].node, v[6].node, make_list(cv, v[9].node)}));
}

void for_downto_statement(Conversion& cv, Slot* v, Slot& result) {
  result = loop_ends(cv, make_node(cv, N_FOR_DOWNTO, {for_header(cv, v), v[4].node, v[6].node, make_list(cv, v[9].node)}));
}

void if_statement(Conversion& cv, Slot* v, Slot& result) {
  result = make_node(cv, N_IF, {name_in_place(cv, v[2].node, NamePlace::value), make_list(cv, v[4].node)});
}

void if_else_statement(Conversion& cv, Slot* v, Slot& result) {
  result = make_node(cv, N_IF_ELSE, {name_in_place(cv, v[2].node, NamePlace::value), make_list(cv, v[4].node), make_list(cv, v[6].node)});
}

// The do special comment: {+do if v set s; }.
void do_if_set_statement(Conversion& cv, Slot* v, Slot& result) {
  result = make_node(cv, N_DO_IF_SET, {v[3].node, make_list(cv, v[5].node)});
}

// ---- Case arms ----------------------------------------------------------

void malformed_first_case(Conversion& cv, Slot*, Slot& result) {
  result = make_list(cv, make_placeholder(cv, CL_CASE_INSTANCE));
  report_error(cv, "Malformed statement in case");
}

void malformed_case(Conversion& cv, Slot* v, Slot& result) {
  report_error(cv, "Malformed statement in case");
  result = v[1];
}

// The empty arm after a last ';', dropped by join_lists when other arms exist.
void empty_case_element(Conversion& cv, Slot*, Slot& result) {
  result = make_placeholder(cv, CL_CASE_INSTANCE);
}

void case_element(Conversion& cv, Slot* v, Slot& result) {
  result = make_node(cv, N_CASE_ELEMENT, {v[1].node, make_list(cv, v[3].node)});
}

// ELSE statement_list and OTHERWISE statement.
void case_else(Conversion& cv, Slot* v, Slot& result) {
  result = make_node(cv, N_CASE_ELSE, {make_list(cv, v[2].node)});
}

// ---- With statements ----------------------------------------------------

// After each record variable ($0) of a with statement: its N_WITH becomes the
// innermost scope, so names are looked up in its fields first while the body
// is parsed.
void open_with_scope(Conversion& cv, Slot* v, Slot& result) {
  Node* with = make_node(cv, N_WITH, {name_in_place(cv, v[0].node, NamePlace::accessed), nullptr});
  push_scope(cv, with, false);
  result = with;
}

// The body becomes kid 1 of this variable's N_WITH, innermost first.
void close_with_scope(Conversion& cv, Slot* v, Slot& result) {
  set_kid(v[3].node, 1, make_list(cv, v[4].node));
  pop_scope(cv);
  result = v[3];
}

// ---- Variables ----------------------------------------------------------

// a[i:j], which only the large model knows.
void colon_index(Conversion& cv, Slot* v, Slot& result) {
  report_small_model_error(cv, "colons in array index not permitted in small model Orvel");
  name_in_place(cv, v[3].node, NamePlace::value);
  name_in_place(cv, v[5].node, NamePlace::value);
  result = make_node(cv, N_INDEX, {name_in_place(cv, v[1].node, NamePlace::accessed),
                                   make_node(cv, N_COLON, {v[3].node, v[5].node})});
}

// a[i, j] is the same chain as a[i][j]: one N_INDEX per index, the first innermost.
void index_chain(Conversion& cv, Slot* v, Slot& result) {
  Node* variable = name_in_place(cv, v[1].node, NamePlace::accessed);
  Node* indexes = v[3].node;
  int n = list_count(indexes);
  for (int i = 0; i < n; i++)
    variable = make_node(cv, N_INDEX, {variable, name_in_place(cv, indexes->kid(i), NamePlace::value)});
  result = variable;
}

void field_selection(Conversion& cv, Slot* v, Slot& result) {
  // A field of no record has its own error, which says all.
  int errors = cv.diag.error_count;
  result = make_field_ref(cv, v[1].node, v[3].text);
  if (cv.diag.error_count == errors) name_in_place(cv, v[1].node, NamePlace::accessed);
}

// v^, and v followed by the at sign.
void dereference(Conversion& cv, Slot* v, Slot& result) {
  result = make_node(cv, N_DEREF, {name_in_place(cv, v[1].node, NamePlace::accessed)});
}

// ---- Expressions --------------------------------------------------------

void expr_nil(Conversion& cv, Slot*, Slot& result) { result = make_node(cv, N_NIL); }

// A variable used as a value; a bare function name becomes a call.
void variable_value(Conversion& cv, Slot* v, Slot& result) { result = bare_function_call(cv, v[1].node); }

static bool is_builtin_concat(const Node* n) {
  if (!n || n->type != N_NAME) return false;
  const Symbol* s = as_symbol(n->slot(0).node);
  return (s->sym_flags & SF_BUILTIN) && names_equal(s->name, "Concat");
}

// name '(' expressions ')'. concat(a, b, c) is the sum (a + b) + c, with
// Turbo mode off too: the built-in Concat shares its number with MemW, so a
// call of it would be read back as a call of the memory array. In Turbo mode
// High(x) and Low(x) are the bounds' constants. A typecast T(x) is the
// standard Pascal that means the same.
void function_call(Conversion& cv, Slot* v, Slot& result) {
  Node* args = v[3].node;
  if (Node* rewritten = rewritten_function_call(cv, v[1].node, args)) {
    result = rewritten;
    return;
  }
  if (Node* cast = rewritten_typecast(cv, v[1].node, args)) {
    result = cast;
    return;
  }
  arguments_in_place(cv, v[1].node, args);
  if (is_builtin_concat(v[1].node)) {
    Node* sum = args->kid(0);
    for (int i = 1; i < list_count(args); i++) sum = make_node(cv, N_ADD, {sum, args->kid(i)});
    sum->parent = nullptr;  // it no longer belongs to the argument list
    result = sum;
    return;
  }
  result = make_node(cv, N_FUNC_CALL, {name_in_place(cv, v[1].node, NamePlace::function), args});
}

// The parentheses stay in the tree.
void parenthesized(Conversion& cv, Slot* v, Slot& result) {
  result = make_node(cv, N_PAREN, {name_in_place(cv, v[2].node, NamePlace::value)});
}

void set_of_nothing(Conversion& cv, Slot*, Slot& result) {
  result = make_node(cv, N_SET, {make_list(cv, nullptr)});
}

// Write parameters e:w and e:w:d.
void write_width(Conversion& cv, Slot* v, Slot& result) {
  name_in_place(cv, v[1].node, NamePlace::value);
  result = make_node(cv, N_COLON, {v[1].node, name_in_place(cv, v[3].node, NamePlace::value)});
}

void write_width_decimals(Conversion& cv, Slot* v, Slot& result) {
  name_in_place(cv, v[1].node, NamePlace::value);
  name_in_place(cv, v[3].node, NamePlace::value);
  result = make_node(cv, N_COLON2, {v[1].node, v[3].node, name_in_place(cv, v[5].node, NamePlace::value)});
}

// ---- Operators ----------------------------------------------------------

// expression operator expression; the operator yielded its node type.
void binary_operation(Conversion& cv, Slot* v, Slot& result) {
  name_in_place(cv, v[1].node, NamePlace::value);
  result = make_node(cv, static_cast<int>(v[2].number), {v[1].node, name_in_place(cv, v[3].node, NamePlace::value)});
}

void unary_plus(Conversion& cv, Slot* v, Slot& result) {
  result = make_node(cv, N_UPLUS, {name_in_place(cv, v[2].node, NamePlace::value)});
}
void unary_minus(Conversion& cv, Slot* v, Slot& result) {
  result = make_node(cv, N_UMINUS, {name_in_place(cv, v[2].node, NamePlace::value)});
}
void logical_not(Conversion& cv, Slot* v, Slot& result) {
  result = make_node(cv, N_NOT, {name_in_place(cv, v[2].node, NamePlace::value)});
}
