// Actions of the rules beyond the original dialect. Turbo Pascal 3 forms: a
// program without a heading, and {$I-} and {$I+} between declarations, which
// wait for the next statement part to begin with them. Turbo Pascal 4 to 7:
// the uses clause, a unit's parts, qualified names, string without a length,
// constant expressions (in typed constants' values too) and untyped set
// constants; with the steps after the parse that finish them.
#include "parse/extensions.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "conversion/conversion.h"
#include "diag/diag.h"
#include "lex/comments.h"
#include "lex/scanner.h"
#include "memory/alloc.h"
#include "parse/action_list.h"
#include "parse/helpers.h"
#include "parse/name_places.h"
#include "parse/uses.h"
#include "rewrites/const_fold.h"
#include "rewrites/expression_text.h"
#include "rewrites/procedural_types.h"
#include "rewrites/system_rewrites.h"
#include "savefile/named_types.h"
#include "symbols/symbol.h"
#include "symbols/types.h"

// ---- Turbo Pascal 3 ----

static bool is_identifier(const std::string& text) {
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (text.empty() || !letter(text[0])) return false;
  for (char c : text)
    if (!letter(c) && !(c >= '0' && c <= '9')) return false;
  return true;
}

// The name of a program without a heading: the input file's name without
// its folders and from its first '.' on, when that is an identifier, no
// keyword and no name that the program declares (a heading of that name
// would declare it twice); otherwise (standard input is "(stdin)") the empty
// Ignored Name.
static Node* name_from_input(Conversion& cv, Node* table) {
  const char* name = cv.parse.source.main_name ? cv.parse.source.main_name : "";
  const char* base = name;
  for (const char* p = name; *p; p++)
    if (*p == '/' || *p == '\\') base = p + 1;
  std::string stem(base, std::strcspn(base, "."));
  bool declared = false;
  for (const Symbol* s = table_first(table); s && !declared; s = s->next)
    declared = s->kind != K_UNDECLARED && names_equal(s->name, stem.c_str());
  if (!is_identifier(stem) || keyword_lookup(cv, stem.c_str()) || declared)
    return make_placeholder(cv, CL_IGNORED_NAME);
  return make_node(cv, N_TEXT, {copy_string(cv, stem.c_str())});
}

// The tree of a program without a heading: that of a heading without parameters.
static Node* headless_program(Conversion& cv, Node* comments, Node* scope, Node* declarations, Node* body) {
  Node* program = make_node(cv, N_PROGRAM, {name_from_input(cv, scope), make_list(cv, nullptr), as_list(cv, comments),
                                            declarations, body, scope});
  return set_program_root(cv, program);
}

// heading_comments open_scope decl_part resolve_pointers compound_body '.' close_scope
void program_without_heading(Conversion& cv, Slot* v, Slot& result) {
  result = headless_program(cv, v[1].node, v[2].node, v[3].node, v[5].node);
}

// PH_STATEMENT between declarations or before the heading. The directive's
// hidden block waits for the next statement part; the declarations get
// nothing (an empty slot, which joining drops). A {+Statement} placeholder
// has no place there.
static void hold_switch(Conversion& cv, Slot* v, Slot& result, const char* where) {
  Node* statement = v[1].node;
  result = make_placeholder(cv, CL_DECLARATIONS);
  ReportingAt at(cv, cv.parse.comments.statement_comment_file, cv.parse.comments.statement_comment_line);
  if (!statement || statement->type != N_HIDDEN_BLOCK) {
    report_error(cv, "A {+Statement} placeholder cannot stand %s", where);
    return;
  }
  report_warning(cv, "{%s} %s: the switch is made at the start of the next statement part",
                 printable(statement->kid(0)->slot(0).text).c_str(), where);
  cv.parse.tree.pending_switches = list_append(cv, cv.parse.tree.pending_switches, statement);
}

void switch_between_declarations(Conversion& cv, Slot* v, Slot& result) {
  hold_switch(cv, v, result, "between declarations");
}

void switch_before_heading(Conversion& cv, Slot* v, Slot& result) {
  hold_switch(cv, v, result, "before the program heading");
}

static Node* control_string_assignments(Conversion& cv);

// compound_body: BEGIN statement_list END, the statement part of a program
// or routine; it begins by setting the block's string constants with
// control characters. Routine bodies do not nest, so the first statement part to be
// reduced after a switch is the first one after it in the source.
void statement_part(Conversion& cv, Slot* v, Slot& result) {
  Node*& switches = cv.parse.tree.pending_switches;
  if (!cv.parse.tree.control_strings_waiting.empty()) [[unlikely]]
    if (Node* assignments = control_string_assignments(cv)) v[2] = join_lists(cv, assignments, v[2].node);
  result = v[2];
  if (!switches) return;
  result = join_lists(cv, switches, v[2].node);
  switches = nullptr;
}

// ---- Turbo Pascal 4 to 7: the uses clause and units ----

// heading_comments PROGRAM program_name open_scope program_params_opt ';'
// comments_here uses_clause decl_part resolve_pointers compound_body '.' close_scope:
// the clause is a comment of the program, after those of its heading.
void program_with_uses(Conversion& cv, Slot* v, Slot& result) {
  Node* comments = join_lists(cv, join_lists(cv, v[1].node, v[7].node), v[8].node);
  result = make_node(cv, N_PROGRAM, {v[3], v[5], comments, v[9], v[11], v[4]});
  set_program_root(cv, result.node);
}

// heading_comments open_scope uses_clause decl_part resolve_pointers compound_body '.' close_scope
void program_without_heading_with_uses(Conversion& cv, Slot* v, Slot& result) {
  result = headless_program(cv, join_lists(cv, v[1].node, v[3].node), v[2].node, v[4].node, v[6].node);
}

// USES unit_list ';' comments_here: the clause's units are read, and the
// clause is kept as its text ("uses Crt, Dos": the word uses as written)
// with the comments after it.
void uses_clause_comment(Conversion& cv, Slot* v, Slot& result) {
  size_t first = cv.parse.used_units.size() - static_cast<size_t>(v[2].number);
  use_units(cv, first);
  std::string text = v[1].text;
  for (size_t i = first; i < cv.parse.used_units.size(); i++) {
    text += i == first ? " " : ", ";
    text += cv.parse.used_units[i].name;
  }
  result = join_lists(cv, comment_element(cv, copy_string(cv, text.c_str())), v[4].node);
}

// unit_list: unit_name, and unit_list ',' unit_name: how many names the clause has.
void first_unit_name(Conversion&, Slot*, Slot& result) { result = 1; }
void next_unit_name(Conversion&, Slot* v, Slot& result) { result = v[1].number + 1; }

// unit_name: IDENT. The names are kept in order; the clause reads their units.
void unit_name(Conversion& cv, Slot* v, Slot& result) {
  // The name is the current token, or the one before it once the parse has
  // read the token after it.
  const char* text = cv.parse.token_text;
  const SourcePlace& at =
      text && std::strcmp(text, v[1].text) == 0 ? cv.parse.token_place : cv.parse.previous_token_place;
  int column = at.line == cv.parse.line_number ? at.column : 0;
  cv.parse.used_units.push_back(UsedUnit{v[1].text, nullptr, cv.parse.line_number, column});
  result = nullptr;
}

// unit_name: OVERLAY, Turbo Pascal 3's word. Nothing is overlaid in ORVEL:
// the unit's routines do what they do when no overlay is there.
void overlay_unit_name(Conversion& cv, Slot*, Slot& result) {
  report_warning(cv, "Overlays are ignored: ORVEL loads the whole program, so the Overlay unit's routines do nothing");
  cv.parse.used_units.push_back(UsedUnit{"Overlay", nullptr, cv.parse.line_number, 0});
  result = nullptr;
}

// unit_heading: heading_comments UNIT IDENT. The heading's comments.
void unit_heading(Conversion& cv, Slot* v, Slot& result) {
  unit_heading_name(cv, v[3].text);
  result = v[1];
}

// unit_heading: heading_comments UNIT OVERLAY, the heading of our Overlay unit.
void overlay_unit_heading(Conversion& cv, Slot* v, Slot& result) {
  unit_heading_name(cv, "Overlay");
  result = v[1];
}

// IMPLEMENTATION
void implementation_part(Conversion& cv, Slot*, Slot&) { implementation_begins(cv); }

// procedure_heading resolve_pointers close_scope in an interface, and the
// same for a function: a heading whose body the implementation gives.
void interface_routine(Conversion& cv, Slot* v, Slot&) {
  Node* routine = v[1].node;
  if (routine->type == N_FUNCTION)
    mark_function(cv, routine);
  else
    mark_procedure(cv, routine);
  interface_heading(cv, routine);
}

// unit_heading open_scope ';' comments_here INTERFACE comments_here unit_uses
// interface_part resolve_pointers implementation_begins comments_here
// unit_uses decl_part resolve_pointers unit_end '.' close_scope: the unit's
// declarations are those of both parts, in order; the interface's routine
// headings stand there as forward declarations of the bodies.
void unit_program(Conversion& cv, Slot* v, Slot& result) {
  Node* declarations = join_lists(cv, v[8].node, v[13].node);
  result = unit_tree(cv, v[1].node, v[2].node, declarations, v[15].node);
}

// name_ref: QUALIFIED_NAME, and the same as a pointer's target: the scanner
// found the symbol.
void qualified_ref(Conversion& cv, Slot* v, Slot& result) { result = make_node(cv, N_NAME, {v[1].node}); }

// ---- Turbo Pascal 4 to 7: string without a length ----

static Node* string_type_node(Conversion& cv) {
  return make_node(cv, N_STRING_TYPE, {make_int_const(cv, copy_string(cv, "255"))});
}

// STRING as a type written in place: string[255] there.
void string_of_255(Conversion& cv, Slot*, Slot& result) {
  result = cv.parse.tree.bare_string_type = string_type_node(cv);
}

Node* program_string_type_ref(Conversion& cv) {
  Symbol*& stand_in = cv.parse.tree.string_type_stand_in;
  if (!stand_in) {
    stand_in = allocate_symbol(cv);
    stand_in->kind = K_TYPE;
    stand_in->sym_type = string_type_node(cv);
  }
  Node* ref = make_node(cv, N_NAME, {stand_in});
  cv.parse.tree.string_type_refs.push_back(ref);
  return ref;
}

// param_type: STRING. A parameter's type is a type name.
void program_string_type(Conversion& cv, Slot*, Slot& result) { result = program_string_type_ref(cv); }

// The program's string type, when a parameter or result needed it: string[255]
// under the first NamedType name that no identifier of the program or the
// library spells, in a type section of its own at the head of the program's
// declarations; every reference made to its stand-in now refers to it.
static void declare_program_string_type(Conversion& cv) {
  if (cv.parse.tree.string_type_refs.empty()) return;
  Node* root = cv.parse.program_root;
  std::string name;
  do name = next_named_type_name(cv);
  while (word_read(cv.names, name.c_str()));
  Symbol* type = declare_symbol(cv, name.c_str(), K_TYPE, node_scope(root));
  Node* declaration = generated_type_declaration(cv, type, string_type_node(cv));
  Node* section = make_node(cv, N_TYPE_SECTION, {make_list(cv, declaration)});
  insert_or_fill(cv, node_declarations(root), 0, section);
  for (Node* ref : cv.parse.tree.string_type_refs) ref->slot(0).node = type;
}

// ---- Turbo Pascal 4 to 7: string literals of pieces ----

// The characters of a literal of pieces that hold a control character
// ('a'#9'b', #13#10): the runs between them and the control characters,
// each a character code or -1 for a run.
struct LiteralPart {
  int code;  // a control character, or -1 for the run
  std::string run;
};

static std::vector<LiteralPart> literal_parts(const char* text) {
  std::vector<LiteralPart> parts;
  for (const char* p = text + 1; *p;) {
    if (*p == control_literal && p[1] && p[2]) {
      parts.push_back({static_cast<int>(std::strtol(std::string(p + 1, 2).c_str(), nullptr, 16)), ""});
      p += 3;
      continue;
    }
    if (parts.empty() || parts.back().code >= 0) parts.push_back({-1, ""});
    parts.back().run += *p++;
  }
  return parts;
}

// The concatenation that a literal with control characters means: the runs
// as strings (one character as a character constant), the control
// characters as character constants, joined by '+'.
static Node* literal_concatenation(Conversion& cv, const char* text) {
  Node* sum = nullptr;
  for (const LiteralPart& part : literal_parts(text)) {
    Node* piece;
    if (part.code >= 0)
      piece = make_node(cv, N_CHAR_CONST, {static_cast<long>(part.code)});
    else if (part.run.size() == 1)
      piece = make_node(cv, N_CHAR_CONST, {static_cast<long>(static_cast<signed char>(part.run[0]))});
    else
      piece = make_string_const(cv, copy_string(cv, ("'" + part.run).c_str()));
    sum = sum ? make_node(cv, N_ADD, {sum, piece}) : piece;
  }
  return sum;
}

// In an expression, the literal's concatenation.
void string_expression(Conversion& cv, Slot* v, Slot& result) {
  char* text = v[1].text;
  result = text[0] == control_literal ? literal_concatenation(cv, text) : make_string_const(cv, text);
}

// A string constant with control characters (#13#10, #27'[', ^M^J) becomes
// a variable of a string type of its length, which the body of the block
// that declares it sets to the literal's concatenation before anything
// else: routines run only once the body calls them, so every use sees the
// value. The declaration's comment says so.
static Node* control_string_variable(Conversion& cv, Node* name, Node* value, size_t length) {
  queue_comment(cv, copy_string(cv, ("constant " + expression_text(value) + ", set as the body begins").c_str()));
  Node* type = make_node(cv, N_STRING_TYPE, {make_int_const(cv, copy_string(cv, std::to_string(length).c_str()))});
  Node* declaration = declare_var_list(cv, N_VAR_DECL, K_VAR, make_list(cv, name), type);
  if (!name || name->type != N_SYMBOL) return declaration;
  Symbol* s = as_symbol(name);
  cv.parse.tree.control_strings_waiting.push_back({s, value, cv.parse.scopes.block_scope});
  cv.parse.tree.control_string_variables.push_back(s);
  return declaration;
}

// decl_name '=' STRINGCONST ';'. A literal of printable characters is the
// constant it was.
void string_const_declaration(Conversion& cv, Slot* v, Slot& result) {
  char* text = v[3].text;
  if (text[0] != control_literal) {
    result = declare_const(cv, v[1].node, make_string_const(cv, text));
    return;
  }
  size_t length = 0;
  for (const LiteralPart& part : literal_parts(text)) length += part.code >= 0 ? 1 : part.run.size();
  result = control_string_variable(cv, v[1].node, literal_concatenation(cv, text), length);
}

// decl_name '=' char_constant ';'. A single character is the constant it
// was; control characters in a row (^M^J), the concatenation of their
// character constants, are a string constant with control characters.
void characters_const_declaration(Conversion& cv, Slot* v, Slot& result) {
  Node* value = v[3].node;
  if (!value || value->type != N_ADD) {
    result = declare_const(cv, v[1].node, value);
    return;
  }
  size_t length = 1;
  for (const Node* n = value; n->type == N_ADD; n = n->kid(0)) length++;
  result = control_string_variable(cv, v[1].node, value, length);
}

// The assignments that begin the current block's body: one for each string
// constant with control characters that it declares.
static Node* control_string_assignments(Conversion& cv) {
  auto& waiting = cv.parse.tree.control_strings_waiting;
  Node* statements = nullptr;
  for (size_t i = 0; i < waiting.size();) {
    if (waiting[i].block != cv.parse.scopes.block_scope) {
      i++;
      continue;
    }
    Node* target = make_node(cv, N_NAME, {waiting[i].symbol});
    statements = join_lists(cv, statements, make_node(cv, N_ASSIGN, {target, waiting[i].value}));
    waiting.erase(waiting.begin() + static_cast<long>(i));
  }
  return statements;
}

// unit_end: UNIT_END. A unit without an initialization part gets one when
// its constants need setting.
void unit_end_without_body(Conversion& cv, Slot*, Slot& result) { result = control_string_assignments(cv); }

// char_constant POINTER IDENT: ^M^J, control characters in a row. Each
// further ^X joins the literal as a character constant, the literal being
// the concatenation in an expression; one that stands where a constant must
// is the error of a string with control characters. Under -t, as before, a
// caret after a control character is no part of it.
void control_characters(Conversion& cv, Slot* v, Slot& result) {
  const char* name = v[3].text;
  if (!cv.turbo_mode || std::strlen(name) != 1 || v[2].number == '@') {
    syntax_error(cv, "syntax error");
    result = v[1];
    return;
  }
  Node* next = make_node(cv, N_CHAR_CONST, {static_cast<long>(static_cast<unsigned char>(name[0]) & 31)});
  result = make_node(cv, N_ADD, {v[1].node, next});
}

// constant: char_constant; control characters in a row (^M^J) are no
// constant of ORVEL's.
void character_constant(Conversion& cv, Slot* v, Slot& result) {
  if (v[1].node && v[1].node->type == N_ADD)
    report_error(cv, "Control characters in a row hold more than one character, which an ORVEL constant cannot "
                     "hold; portel rewrites them only in expressions");
  result = v[1];
}

// A constant holds printable characters only: one with control characters
// is an error that names it.
void string_constant(Conversion& cv, Slot* v, Slot& result) {
  char* text = v[1].text;
  if (text[0] == control_literal)
    report_error(cv, "The string %s holds control characters, which an ORVEL constant cannot hold; portel rewrites "
                     "them only in expressions", printable(cv.parse.token_text).c_str());
  result = make_string_const(cv, text);
}

// ---- Turbo Pascal 5 to 7: procedural types ----

// PROCEDURE record_scope formal_params_opt close_scope
void procedure_type(Conversion& cv, Slot* v, Slot& result) { result = procedural_type(cv, v[3].node, v[2].node, nullptr); }

// FUNCTION record_scope formal_params_opt close_scope ':' name_ref
void function_type(Conversion& cv, Slot* v, Slot& result) {
  result = procedural_type(cv, v[3].node, v[2].node, name_in_place(cv, v[6].node, NamePlace::type));
}

// A type name: one of a procedural type is followed until a parameter takes it.
void type_name_ref(Conversion& cv, Slot* v, Slot&) {
  note_procedural_type_ref(cv, name_in_place(cv, v[1].node, NamePlace::type));
}

// ---- Turbo Pascal 4 to 7: constant expressions ----

// The nodes that the constant rules of the original dialect give: a constant
// without an operator is kept as it is.
static bool is_plain_constant(const Node* n) {
  if (!n) return true;
  switch (n->type) {
    case N_INT_CONST: case N_REAL_CONST: case N_CHAR_CONST: case N_STRING_CONST: case N_NAME:
    case N_PLUS_CONST: case N_MINUS_CONST: case N_PLACEHOLDER:
      return true;
    default:
      return false;
  }
}

// A constant expression where a constant stands: its text is queued as a
// comment written there, which the comment placement puts beside it, and it
// is folded after the parse, when the library's constants are at hand too.
// The elements of an untyped set constant leave the comment to the set. A
// bound, a case label and a set's element are ordinal.
static Node* constant_expression(Conversion& cv, Node* expression, bool ordinal) {
  if (is_plain_constant(expression)) return expression;
  std::string text = expression_text(expression);
  if (!cv.parse.tree.reading_set_constant) queue_comment(cv, text.c_str());
  cv.parse.tree.pending_folds.push_back(
      {expression, copy_string(cv, text.c_str()), cv.parse.current_file_name, cv.parse.line_number, ordinal});
  return expression;
}

// decl_name '=' op_const_expr ';'
void folded_const_declaration(Conversion& cv, Slot* v, Slot& result) {
  result = declare_const(cv, v[1].node, constant_expression(cv, v[3].node, false));
}

// a .. b as a type or a case label, either bound an expression.
void folded_subrange(Conversion& cv, Slot* v, Slot& result) {
  Node* low = constant_expression(cv, v[1].node, true);
  result = make_node(cv, N_SUBRANGE, {low, constant_expression(cv, v[3].node, true)});
}

// a .. b in a set constant.
void folded_range(Conversion& cv, Slot* v, Slot& result) {
  Node* low = constant_expression(cv, v[1].node, true);
  result = make_node(cv, N_RANGE, {low, constant_expression(cv, v[3].node, true)});
}

// A case label or an element of a set constant.
void folded_constant(Conversion& cv, Slot* v, Slot& result) { result = constant_expression(cv, v[1].node, true); }

// name_ref '(' const_expr ')': ord(c), chr(n) and the like.
// High(x) and Low(x) keep their call until the folding, so that the
// expression's text shows it.
void constant_function_call(Conversion& cv, Slot* v, Slot& result) {
  Node* args = make_list(cv, v[3].node);
  Node* bound = rewritten_function_call(cv, v[1].node, args);
  result = make_node(cv, N_FUNC_CALL, {v[1].node, args});
  if (bound) cv.parse.tree.bound_calls.push_back({result.node, bound});
}

// ---- Turbo Pascal 4 to 7: constant expressions in typed constants ----

// The structured value of one element, as the original rules build (c).
static Node* one_element_value(Conversion& cv, Node* element) {
  return make_node(cv, N_STRUCT_CONST, {make_list(cv, element), static_cast<long>(cv.parse.line_number)});
}

// Parentheses around a constant without an operator, (-1) and ((-1)): the
// structured value of one element that the original rules read; nullptr
// for any other value.
static Node* parenthesized_constant(Conversion& cv, Node* value) {
  if (!value || value->type != N_PAREN) return nullptr;
  Node* inner = value->kid(0);
  if (is_plain_constant(inner)) return one_element_value(cv, inner);
  Node* structured = parenthesized_constant(cv, inner);
  return structured ? one_element_value(cv, structured) : nullptr;
}

// typed_const_value: op_const_expr. An expression is folded, as where a
// constant stands, and its text is the comment written there.
void folded_typed_value(Conversion& cv, Slot* v, Slot& result) {
  Node* structured = parenthesized_constant(cv, v[1].node);
  result = structured ? structured : constant_expression(cv, v[1].node, false);
}

// '-' '(' const_expr ')' and '+' '(' const_expr ')': the sign stands for the term.
void minus_parentheses(Conversion& cv, Slot* v, Slot& result) {
  result = make_node(cv, N_UMINUS, {make_node(cv, N_PAREN, {v[3]})});
}
void plus_parentheses(Conversion& cv, Slot* v, Slot& result) {
  result = make_node(cv, N_UPLUS, {make_node(cv, N_PAREN, {v[3]})});
}

// '(' '-' unsigned_constant ')' and '(' '+' unsigned_constant ')'
void parenthesized_minus_constant(Conversion& cv, Slot* v, Slot& result) {
  result = make_node(cv, N_PAREN, {make_node(cv, N_MINUS_CONST, {v[3]})});
}
void parenthesized_plus_constant(Conversion& cv, Slot* v, Slot& result) {
  result = make_node(cv, N_PAREN, {make_node(cv, N_PLUS_CONST, {v[3]})});
}

// The expression to fold is what the parentheses held.
static void fold_within(Conversion& cv, Node* parentheses, Node* expression) {
  auto& folds = cv.parse.tree.pending_folds;
  for (size_t i = folds.size(); i-- > 0;)
    if (folds[i].expression == parentheses) {
      folds[i].expression = expression;
      return;
    }
}

// A value matched against its type where the grammar could not tell, as
// Turbo Pascal reads it: parenthesized where the type is an array, it is
// the array's value of one element.
static Node* value_of_type(Conversion& cv, Node* type, Node* value, int depth) {
  Node* t = value_structure(cv, type);
  if (!value || !t || depth > 100) return value;
  if (t->type == N_ARRAY_TYPE && value->type == N_PAREN) {
    Node* element = value->kid(0);
    fold_within(cv, value, element);
    return one_element_value(cv, value_of_type(cv, t->kid(1), element, depth + 1));
  }
  if (value->type != N_STRUCT_CONST || !is_list(value->kid(0))) return value;
  Node* elements = value->kid(0);
  for (int i = 0; i < list_count(elements); i++) {
    Node* e = elements->kid(i);
    if (t->type == N_ARRAY_TYPE) {
      Node* shaped = value_of_type(cv, t->kid(1), e, depth + 1);
      if (shaped != e) set_kid(elements, i, shaped);
    } else if (t->type == N_RECORD_TYPE && e && e->type == N_RECORD_CONST_FIELD && node_scope(t) &&
               e->kid(0) && e->kid(0)->type == N_FIELD_NAME) {
      const char* name = e->kid(0)->slot(0).text;
      Symbol* field = find_symbol(cv, node_scope(t), name, name_hash(name));
      if (!field) continue;
      Node* shaped = value_of_type(cv, symbol_type(cv, field), e->kid(1), depth + 1);
      if (shaped != e->kid(1)) set_kid(e, 1, shaped);
    }
  }
  return value;
}

Node* typed_constant_value(Conversion& cv, Node* type, Node* value) {
  bool parenthesized = false;
  walk_tree(value, [&](Node* n) {
    parenthesized = parenthesized || n->type == N_PAREN;
    return !parenthesized && n->type != N_SYMBOL;
  });
  return parenthesized ? value_of_type(cv, type, value, 0) : value;
}

// ---- Turbo Pascal 4 to 7: untyped set constants ----

// The name that a declaration declares, for messages; a placeholder has none.
static const char* declared_name_text(Node* name) {
  return name && name->type == N_SYMBOL && as_symbol(name)->name ? as_symbol(name)->name : "?";
}

// set_constant_begins: the elements' texts make no comments of their own.
void set_constant_begins(Conversion& cv, Slot*, Slot&) { cv.parse.tree.reading_set_constant = true; }

// decl_name '=' set_constant_begins '[' set_const_elements ']' ';': a typed
// constant whose set type its elements give once they are folded; the
// set's text is its comment.
void set_constant_declaration(Conversion& cv, Slot* v, Slot& result) {
  cv.parse.tree.reading_set_constant = false;
  SetConstant constant{nullptr, cv.parse.current_file_name, cv.parse.line_number};
  Node* set = make_node(cv, N_SET, {v[5]});
  queue_comment(cv, expression_text(set).c_str());
  result = constant.declaration = declare_typed_const(cv, v[1].node, make_node(cv, N_SET_TYPE, {nullptr}), set);
  cv.parse.tree.set_constants.push_back(constant);
}

// decl_name '=' set_constant_begins '[' ']' ';'
void empty_set_constant(Conversion& cv, Slot* v, Slot& result) {
  cv.parse.tree.reading_set_constant = false;
  report_error(cv, "Set constant %s cannot become a typed constant: it is empty, so no element gives it a type",
               declared_name_text(v[1].node));
  result = declare_const(cv, v[1].node, make_node(cv, N_SET, {new_list(cv, 0)}));
}

void check_constant_use(Conversion& cv, const Node* constant) {
  if (!constant || constant->type != N_NAME) return;
  const Symbol* s = as_symbol(constant->slot(0).node);
  if (is_control_string_variable(cv, s))
    report_error(cv, "%s holds control characters, so portel makes it a variable: it cannot stand where Pascal needs a constant",
                 s->name);
  if (cv.parse.tree.set_constants.empty()) return;
  if (is_set_constant(cv, s))
    report_error(cv, "%s is a set constant, which portel makes a typed constant: it cannot stand where Pascal needs a constant",
                 s->name);
}

// A constant where Pascal needs one: a typed constant's value, a case label,
// an element of a set constant.
void constant_use(Conversion& cv, Slot* v, Slot&) { check_constant_use(cv, v[1].node); }

// A case label; a set constant's elements have messages of their own.
void case_label_use(Conversion& cv, Slot* v, Slot&) {
  check_constant_use(cv, name_in_place(cv, v[1].node, NamePlace::constant));
}

// constant DOTDOT constant in a set constant.
void constant_range(Conversion& cv, Slot* v, Slot& result) {
  check_constant_use(cv, v[1].node);
  check_constant_use(cv, v[3].node);
  range_of_values(cv, v, result);
}

// constant DOTDOT constant as a case label.
void case_label_range(Conversion& cv, Slot* v, Slot& result) {
  check_constant_use(cv, v[1].node);
  check_constant_use(cv, v[3].node);
  subrange(cv, v, result);
}

namespace {

// The type of a set constant's elements.
struct SetBase {
  FoldedKind kind = FK_INTEGER;
  Node* enumeration = nullptr;  // the N_ENUM_TYPE of enumeration constants
};

const char* base_text(const SetBase& b) {
  if (b.enumeration) return "an enumeration's constant";
  return b.kind == FK_CHARACTER ? "a character" : b.kind == FK_BOOLEAN ? "a boolean" : "an integer";
}

}  // namespace

// The base type of one element, or why it has none.
static bool element_base(Conversion& cv, Node* element, SetBase& base, std::string& why) {
  if (!is_plain_constant(element)) return false;  // its expression could not be folded, and said why
  std::string text = expression_text(element);
  if (const Symbol* e = enumeration_constant_named(element)) {
    Node* list = e->parent;
    base = {FK_INTEGER, list ? list->parent : nullptr};
    if (!base.enumeration || base.enumeration->type != N_ENUM_TYPE) {
      why = "the enumeration of its element " + text + " is not at hand";
      return false;
    }
    return true;
  }
  FoldResult r = fold_constant(cv, element);
  if (!r.folded) {
    why = r.reason;
    return false;
  }
  const FoldedValue& v = r.value;
  if (v.kind == FK_REAL || v.kind == FK_STRING) {
    why = "its element " + text + " is of no ordinal type";
    return false;
  }
  if (v.kind == FK_INTEGER && (v.value < 0 || v.value > 255)) {
    why = "its element " + text + (text == std::to_string(v.value) ? "" : ", " + std::to_string(v.value) + ",") +
          " is outside 0..255";
    return false;
  }
  base = {v.kind, nullptr};
  return true;
}

// The set's base type as a type node: char, boolean, 0..255 or the
// enumeration's type name; nullptr when the enumeration has none.
static Node* base_type_node(Conversion& cv, const SetBase& b) {
  if (b.enumeration) {
    Node* declaration = b.enumeration->parent;
    if (!declaration || declaration->type != N_TYPE_DECL) return nullptr;
    return make_node(cv, N_NAME, {declaration->kid(0)});
  }
  if (b.kind == FK_INTEGER) {
    return make_node(cv, N_SUBRANGE,
                     {make_int_const(cv, copy_string(cv, "0")), make_int_const(cv, copy_string(cv, "255"))});
  }
  const char* name = b.kind == FK_CHARACTER ? "char" : "boolean";
  return make_node(cv, N_NAME, {find_symbol(cv, cv.builtins.builtin_table, name, name_hash(name))});
}

// The set type of a set constant's elements, or why it has none.
static Node* set_constant_type(Conversion& cv, Node* set, std::string& why) {
  Node* elements = set->kid(0);
  SetBase first;
  bool any = false;
  for (int i = 0; i < list_count(elements); i++) {
    Node* e = elements->kid(i);
    for (Node* value : {e->type == N_RANGE ? e->kid(0) : e, e->type == N_RANGE ? e->kid(1) : nullptr}) {
      if (!value) continue;
      SetBase b;
      if (!element_base(cv, value, b, why)) return nullptr;
      if (any && (b.kind != first.kind || b.enumeration != first.enumeration)) {
        why = std::string("its elements are of two types, ") + base_text(first) + " and " + base_text(b);
        if (b.enumeration && first.enumeration) why = "its elements are constants of two enumerations";
        return nullptr;
      }
      first = b;
      any = true;
    }
  }
  Node* type = base_type_node(cv, first);
  if (!type) why = "its enumeration has no type name";
  return type;
}

// After the folding: each set constant's type is the set of its elements'
// type.
static void type_set_constants(Conversion& cv) {
  for (const SetConstant& c : cv.parse.tree.set_constants) {
    Node* set = c.declaration->kid(2);
    std::string why;
    Node* type = set_constant_type(cv, set, why);
    if (type) {
      set_kid(c.declaration->kid(1), 0, type);
    } else if (!why.empty()) {
      ReportingAt at(cv, c.file, c.line);
      report_error(cv, "Set constant %s cannot become a typed constant: %s", declared_name_text(c.declaration->kid(0)),
                   why.c_str());
    }
  }
}

// Each constant expression becomes its value, or an error that names it.
static void fold_constant_expressions(Conversion& cv) {
  std::unordered_map<const Node*, Node*> bounds;  // a call: its bound
  for (auto [call, bound] : cv.parse.tree.bound_calls) {
    if (Node* holder = call->parent) set_kid(holder, get_kidnum(cv, call), bound);
    bounds[call] = bound;
  }
  for (PendingFold& f : cv.parse.tree.pending_folds) {
    // An expression that is a bound's call alone is that bound now; an
    // enumeration's constant stays the name it is.
    if (auto b = bounds.find(f.expression); b != bounds.end()) f.expression = b->second;
    Node* holder = f.expression->parent;
    if (!holder) continue;  // it stands in no node, so nothing refers to it
    if (f.expression->type == N_NAME && as_symbol(f.expression->slot(0).node)->kind == K_ENUM_CONST) continue;
    FoldResult r = fold_constant(cv, f.expression, f.ordinal ? CP_ORDINAL : CP_ANY_VALUE);
    if (r.folded && r.turbo_size && !cv.turbo_names.turbo_size_told) {
      ReportingAt at(cv, f.file, f.line);
      report_warning(cv, "SizeOf in '%s' is Turbo Pascal 7's size: ORVEL's own storage may differ",
                     printable(f.text).c_str());
      cv.turbo_names.turbo_size_told = true;
    }
    if (r.folded) {
      set_kid(holder, get_kidnum(cv, f.expression), folded_value_node(cv, r.value));
    } else {
      ReportingAt at(cv, f.file, f.line);
      report_error(cv, "Constant expression '%s' cannot be folded: %s", printable(f.text).c_str(),
                   printable(r.reason).c_str());
    }
  }
}

// The constant expressions fold before the names left unrewritten are
// reported: a constant expression takes MaxLongInt.
void finish_extensions(Conversion& cv) {
  finish_system_rewrites(cv);
  finish_procedural_types(cv);
  fold_constant_expressions(cv);
  report_unrewritten_names(cv);
  type_set_constants(cv);
  declare_program_string_type(cv);
}
