// The actions of the declaration rules: the program heading, scope markers,
// declaration sections and blocks, labels, constants, types, records,
// variables, routines and their parameters, and declared and used names.
#include <cstring>
#include <string>

#include "conversion/conversion.h"
#include "diag/diag.h"
#include "memory/alloc.h"
#include "names/name_table.h"
#include "parse/action_list.h"
#include "parse/extensions.h"
#include "parse/helpers.h"
#include "parse/name_places.h"
#include "rewrites/procedural_types.h"
#include "rewrites/system_rewrites.h"
#include "symbols/symbol.h"

// A routine's comment list stands just before its declarations and body
// (after a function's result type).
// ---- Program ----

// program: heading_comments PROGRAM program_name open_scope program_params_opt ';'
//          comments_here decl_part resolve_pointers compound_body '.' close_scope
// The comments before the heading and those after its ';' form one list.
void program_node(Conversion& cv, Slot* v, Slot& result) {
  Node* comments = join_lists(cv, v[1].node, v[7].node);
  result = make_node(cv, N_PROGRAM, {v[3], v[5], comments, v[8], v[10], v[4]});
  set_program_root(cv, result.node);
}

// program_name: IDENT. The program's name is kept as text; it is not declared.
void program_name_text(Conversion& cv, Slot* v, Slot& result) { result = make_node(cv, N_TEXT, {v[1].text}); }

// ---- Scope markers ----

void close_scope_marker(Conversion& cv, Slot*, Slot&) { pop_scope(cv); }

void resolve_pointers_marker(Conversion& cv, Slot*, Slot&) { resolve_pending_pointers(cv); }

// The first table opened, the program's, receives the undeclared names.
void open_scope_marker(Conversion& cv, Slot*, Slot& result) {
  Node* table = new_symtab(cv);
  push_scope(cv, table, true);
  if (!cv.parse.scopes.undeclared_scope) cv.parse.scopes.undeclared_scope = table;
  clear_pending_pointers(cv);
  result = table;
}

void record_scope_marker(Conversion& cv, Slot*, Slot& result) {
  Node* table = new_symtab(cv);
  push_scope(cv, table, false);
  clear_pending_pointers(cv);
  result = table;
}

// ---- Declaration part and blocks ----

// An empty declaration part is an empty Declarations slot.
void empty_decl_part(Conversion& cv, Slot*, Slot& result) { result = make_list(cv, make_placeholder(cv, CL_DECLARATIONS)); }

void malformed_declaration(Conversion& cv, Slot* v, Slot& result) {
  report_error(cv, "Malformed declaration");
  result = v[1];
}

// class_header: HIDE REVEALED. HIDE carries 1 for a block whose text follows "Hide".
void hidden_block_header(Conversion& cv, Slot* v, Slot& result) {
  result = make_node(cv, N_HIDDEN_BLOCK, {v[2], nullptr});
  if (v[1].number == 1) result.node->flags2 = HIDDEN_FLAG2;
}

void shown_block_header(Conversion& cv, Slot* v, Slot& result) {
  result = make_node(cv, N_SHOWN_BLOCK, {v[1], nullptr});
}

void label_section_node(Conversion& cv, Slot* v, Slot& result) { result = make_node(cv, N_LABEL_SECTION, {v[1]}); }
// A const section. The string constants with control characters that it
// declares are variables now: each run of them is a var section of its own
// between the runs of constants, in the order written.
void const_section_node(Conversion& cv, Slot* v, Slot& result) {
  Node* entries = v[1].node;
  bool has_variables = false;
  for (int i = 0; !cv.parse.tree.control_string_variables.empty() && is_list(entries) && i < list_count(entries); i++)
    has_variables |= entries->kid(i) && entries->kid(i)->type == N_VAR_DECL;
  if (!has_variables) {
    result = make_node(cv, N_CONST_SECTION, {v[1]});
    return;
  }
  Node* sections = nullptr;
  Node* run = nullptr;
  bool run_of_variables = false;
  auto close_run = [&] {
    if (run) sections = join_lists(cv, sections, make_node(cv, run_of_variables ? N_VAR_SECTION : N_CONST_SECTION, {run}));
    run = nullptr;
  };
  for (int i = 0; i < list_count(entries); i++) {
    Node* entry = entries->kid(i);
    bool variable = entry && entry->type == N_VAR_DECL;
    bool declaration = entry && (variable || entry->type == N_CONST_DECL || entry->type == N_TYPED_CONST);
    // A comment stays in the run it follows.
    if (declaration && run && variable != run_of_variables) close_run();
    if (!run) run_of_variables = variable;
    run = join_lists(cv, run, entry);
  }
  close_run();
  result = sections;
}
void type_section_node(Conversion& cv, Slot* v, Slot& result) { result = make_node(cv, N_TYPE_SECTION, {v[1]}); }
void var_section_node(Conversion& cv, Slot* v, Slot& result) { result = make_node(cv, N_VAR_SECTION, {v[1]}); }

// ---- Labels ----

void label_declaration_node(Conversion& cv, Slot* v, Slot& result) { result = declare_label(cv, v[1].text); }

// ---- Constants ----

// decl_name '=' constant ';'
void const_declaration(Conversion& cv, Slot* v, Slot& result) {
  check_constant_use(cv, name_in_place(cv, v[3].node, NamePlace::constant));
  result = declare_const(cv, v[1].node, v[3].node);
}

// Whether a typed constant's value is nil or holds it: an initializer of
// the save file has no form for nil.
static bool holds_nil(Node* value) {
  bool nil = false;
  walk_tree(value, [&](Node* n) {
    nil = nil || n->type == N_NIL;
    return !nil && n->type != N_SYMBOL;
  });
  return nil;
}

// decl_name ':' type '=' typed_const_value ';'
void typed_const_declaration(Conversion& cv, Slot* v, Slot& result) {
  Node* value = typed_constant_value(cv, v[3].node, v[5].node);
  if (holds_nil(value)) {
    Node* name = v[1].node;
    report_error(cv,
                 "The typed constant %s holds nil, which an ORVEL typed constant cannot hold: declare a variable "
                 "and assign nil to it",
                 name && name->type == N_SYMBOL ? as_symbol(name)->name : "?");
  }
  result = declare_typed_const(cv, v[1].node, v[3].node, value);
}

void malformed_const(Conversion& cv, Slot*, Slot& result) { result = make_placeholder(cv, CL_CONST_DECLARATION); }

void plus_constant(Conversion& cv, Slot* v, Slot& result) { result = make_node(cv, N_PLUS_CONST, {v[2]}); }
void minus_constant(Conversion& cv, Slot* v, Slot& result) { result = make_node(cv, N_MINUS_CONST, {v[2]}); }

// ---- Character constants ----

static Node* char_const(Conversion& cv, long code) { return make_node(cv, N_CHAR_CONST, {code}); }

void char_code_constant(Conversion& cv, Slot* v, Slot& result) { result = char_const(cv, v[1].number); }

// ^X, written as POINTER IDENT.
// '@' before a name, a bracket or a caret is the address operator of
// Turbo Pascal 4 and later, never a control character: ORVEL has no
// addresses. (In a type, @T is ^T, as in standard Pascal.)
static bool address_operator(Conversion& cv, Slot* v, Slot& result) {
  if (v[1].number != '@') return false;
  report_address_operator(cv);
  result = char_const(cv, 0);
  return true;
}

void control_char_ident(Conversion& cv, Slot* v, Slot& result) {
  if (address_operator(cv, v, result)) return;
  const char* name = v[2].text;
  if (std::strlen(name) != 1) report_warning(cv, "Bad control character '%s'\n", printable(name).c_str());
  result = char_const(cv, static_cast<unsigned char>(name[0]) & 31);
}

void control_char_escape(Conversion& cv, Slot* v, Slot& result) {
  if (!address_operator(cv, v, result)) result = char_const(cv, 27);
}
void control_char_group_separator(Conversion& cv, Slot* v, Slot& result) {
  if (!address_operator(cv, v, result)) result = char_const(cv, 29);
}

// ^^ is 30; a caret followed by the at sign is 0.
void control_char_pointer(Conversion& cv, Slot* v, Slot& result) {
  if (!address_operator(cv, v, result)) result = char_const(cv, v[2].number & 31);
}

// ---- Typed-constant values ----

// '(' values ')': the line is kept for the messages of the later check against the type.
void structured_value(Conversion& cv, Slot* v, Slot& result) {
  result = make_node(cv, N_STRUCT_CONST, {v[2], static_cast<long>(cv.parse.line_number)});
}

void empty_set_value(Conversion& cv, Slot*, Slot& result) { result = make_node(cv, N_SET, {new_list(cv, 0)}); }

// IDENT ':' typed_const_value: the field name stays text until it is matched to a field.
void record_value_field(Conversion& cv, Slot* v, Slot& result) {
  result = make_node(cv, N_RECORD_CONST_FIELD, {make_node(cv, N_FIELD_NAME, {v[1].text}), v[3]});
}

// ---- Types ----

// decl_name '=' type ';'
// A procedural type's declaration stays as a comment.
void type_declaration(Conversion& cv, Slot* v, Slot& result) {
  if (is_procedural_type(v[3].node))
    result = procedural_type_declaration(cv, v[1].node, v[3].node);
  else
    result = declare_type(cv, v[1].node, v[3].node);
}

void malformed_type(Conversion& cv, Slot*, Slot& result) {
  result = make_placeholder(cv, CL_TYPE_DECLARATION);
  report_error(cv, "Malformed type declaration");
}

void pointer_to_type(Conversion& cv, Slot* v, Slot& result) { result = make_node(cv, N_POINTER_TYPE, {v[2]}); }
void packed_structure(Conversion& cv, Slot* v, Slot& result) { result = make_packed(cv, v[2].node); }

// name_ref '[' constant ']': a Turbo Pascal buffered file type; the size is dropped.
void buffered_file_type(Conversion& cv, Slot* v, Slot& result) {
  report_warning(cv, "Turbo Pascal style buffer size ignored");
  result = name_in_place(cv, v[1].node, NamePlace::type);
}

void enumeration(Conversion& cv, Slot* v, Slot& result) { result = make_enum_type(cv, v[2].node); }

// ARRAY '[' index_type_list ']' OF type: one node per index, the first index outermost.
void array_of_indexes(Conversion& cv, Slot* v, Slot& result) {
  Node* indexes = v[3].node;
  Node* type = v[6].node;
  for (int i = list_count(indexes) - 1; i >= 0; i--) type = make_node(cv, N_ARRAY_TYPE, {indexes->kid(i), type});
  result = type;
}

void sized_string_type(Conversion& cv, Slot* v, Slot& result) { result = make_node(cv, N_STRING_TYPE, {v[3]}); }
void file_of_type(Conversion& cv, Slot* v, Slot& result) { result = make_node(cv, N_FILE_TYPE, {v[3]}); }

// An untyped file is the built-in type AnyFile, whatever the program or a
// unit declares under that name (the Dos unit's AnyFile is a constant).
static Node* untyped_file(Conversion& cv) {
  return make_node(cv, N_NAME, {find_symbol(cv, cv.builtins.builtin_table, "AnyFile", name_hash("AnyFile"))});
}

void untyped_file_as_anyfile(Conversion& cv, Slot*, Slot& result) { result = untyped_file(cv); }

void set_of_type(Conversion& cv, Slot* v, Slot& result) { result = make_node(cv, N_SET_TYPE, {v[3]}); }

// RECORD record_scope field_list resolve_pointers close_scope END
void record_with_fields(Conversion& cv, Slot* v, Slot& result) { result = make_node(cv, N_RECORD_TYPE, {v[3], v[2]}); }

// index_type_list ',' simple_type: index types are kept as they are, placeholders included.
void index_type_next(Conversion& cv, Slot* v, Slot& result) {
  result = list_append(cv, v[1].node, v[3].node);
  check_bounded_list(cv, result.node, LIST_INDEX_TYPES);
}

// Enumeration constants go to the innermost block's table, even inside a record.
void enum_constant(Conversion& cv, Slot* v, Slot& result) {
  result = declare_symbol(cv, v[1].text, K_ENUM_CONST, cv.parse.scopes.block_scope);
}

void pointer_target_name(Conversion& cv, Slot* v, Slot& result) { result = pointer_target_ref(cv, v[1].text); }

// ---- Records and variants ----

// field_decl_list variant_part_opt: the fixed fields and the variant part are one list.
void fields_and_variants(Conversion& cv, Slot* v, Slot& result) {
  if (!v[1].node && !v[2].node)
    result = make_list(cv, make_placeholder(cv, CL_FIELD_DECLARATION));
  else
    result = join_lists(cv, v[1].node, v[2].node);
}

void malformed_record(Conversion& cv, Slot*, Slot& result) {
  report_error(cv, "Malformed record declaration");
  result = nullptr;
}

// ident_list ':' type
void field_declaration_node(Conversion& cv, Slot* v, Slot& result) {
  result = declare_var_list(cv, N_FIELD_DECL, K_FIELD, v[1].node, v[3].node);
}

// CASE name_ref OF variant_list
void untagged_variant_part(Conversion& cv, Slot* v, Slot& result) {
  result = make_node(cv, N_VARIANT_PART, {make_placeholder(cv, CL_NAME), v[2], v[4]});
}

// CASE decl_name ':' name_ref OF variant_list: the tag is a field of the record.
void tagged_variant_part(Conversion& cv, Slot* v, Slot& result) {
  set_kind(v[2].node, K_FIELD);
  result = make_node(cv, N_VARIANT_PART, {v[2], v[4], v[6]});
}

// const_list ':' '(' field_list ')'
void variant_arm(Conversion& cv, Slot* v, Slot& result) { result = make_node(cv, N_VARIANT, {v[1], v[4]}); }

// ---- Variables ----

// ident_list ':' type ';'
void var_declaration(Conversion& cv, Slot* v, Slot& result) {
  result = declare_var_list(cv, N_VAR_DECL, K_VAR, v[1].node, v[3].node);
}

// Whether a type written in place declares names of its own (a record's
// fields, an enumeration's constants), which a copy of it cannot declare again.
static bool declares_names(const Node* type) {
  if (!type) return false;
  if (type->type == N_SYMBOL) return true;
  for (int i = 0; i < kid_count(type); i++)
    if (declares_names(type->kid(i))) return true;
  return false;
}

// ident_list ':' type ABSOLUTE absolute_target ';'. An absolute variable's
// declaration holds one name, so var a, b: t absolute x; is the declarations
// a: t absolute x; b: t absolute x; which mean the same, each with a copy of
// the type and the target. A type written in place that declares names
// cannot be copied, and a name left out of the tree would be lost: an error.
void absolute_var_declaration(Conversion& cv, Slot* v, Slot& result) {
  report_small_model_error(cv, "Absolute variables not allowed in small model ORVEL");
  Node* names = v[1].node;
  Node* type = v[3].node;
  Node* target = v[5].node;
  if (!is_list(names) || list_count(names) <= 1) {
    result = declare_absolute_var(cv, names, type, target);
    return;
  }
  if (declares_names(type)) {
    report_error(cv, "Only one ID allowed in an absolute declaration whose type declares fields or constants: "
                     "declare the type by name");
    result = declare_absolute_var(cv, names, type, target);
    return;
  }
  Node* declarations = nullptr;
  for (int i = 0; i < list_count(names); i++) {
    Node* name = names->kid(i);
    Node* declaration = i == 0 ? declare_absolute_var(cv, name, type, target)
                               : declare_absolute_var(cv, name, copy_tree(cv, type), copy_tree(cv, target));
    declarations = list_append(cv, declarations, declaration);
  }
  result = declarations;
}

void malformed_var(Conversion& cv, Slot*, Slot& result) {
  result = make_placeholder(cv, CL_VAR_DECLARATION);
  report_error(cv, "Malformed var declaration");
}

// expression ':' expression: segment and offset.
void absolute_address(Conversion& cv, Slot* v, Slot& result) { result = make_node(cv, N_COLON, {v[1], v[3]}); }

// ---- Procedures and functions ----

// A routine name that already stands in the tree was answered by
// declare_symbol as the earlier, body-less declaration of the same routine: a
// forward declaration. Its node moves to the place of this heading, the level
// just opened takes over its table (so the body sees the forward heading's
// parameters) and an N_FORWARD marks where it stood. The comments in front of
// this heading join its comment list; its parameters and result type are
// dropped. A procedure declared forward cannot be completed as a function or
// the other way round: that is a redeclaration. Answers nullptr when a new
// node is to be built.
static Node* take_over_forward(Conversion& cv, int heading_type, Node* name, Node* heading_comments) {
  if (!name || name->type != N_SYMBOL || !name->parent) return nullptr;
  Node* routine = name->parent;
  if (routine->type != N_PROCEDURE && routine->type != N_FUNCTION) return nullptr;
  if (routine->type != heading_type) {
    report_error(cv, "redeclared`Symbol %s redeclared\n", as_symbol(name)->name);
    return nullptr;
  }
  set_scope(cv, node_scope(routine), true);
  if (Node* holder = routine->parent) {
    Node* mark = make_node(cv, N_FORWARD, {make_node(cv, N_NAME, {name})});
    set_kid(holder, get_kidnum(cv, routine), mark);
  }
  int comments = routine_comment_kid(routine);
  set_kid(routine, comments, join_lists(cv, routine->kid(comments), heading_comments));
  return routine;
}

// CONST ident_list ':' param_type (Turbo Pascal 7): value parameters, which
// mean the same for a routine that cannot assign to them; the word stays as
// a comment of the routine's heading.
void const_params(Conversion& cv, Slot* v, Slot& result) {
  Node* names = as_list(cv, v[2].node);
  std::string text = "const";
  for (int i = 0; i < list_count(names); i++)
    if (names->kid(i) && names->kid(i)->type == N_SYMBOL) text += (i ? ", " : " ") + std::string(as_symbol(names->kid(i))->name);
  Node*& pending = cv.parse.tree.const_param_comments;
  pending = join_lists(cv, pending, comment_element(cv, copy_string(cv, text.c_str())));
  if (Node* procedural = procedural_parameters(cv, v[2].node, v[4].node))
    result = procedural;
  else
    result = declare_params(cv, N_VALUE_PARAM, v[2].node, v[4].node);
}

// The heading's comments, then those of its const parameters.
static Node* with_const_param_comments(Conversion& cv, Node* comments) {
  Node*& pending = cv.parse.tree.const_param_comments;
  if (!pending) return comments;
  Node* all = join_lists(cv, comments, pending);
  pending = nullptr;
  return all;
}

// heading_comments overlay_opt PROCEDURE decl_name open_scope formal_params_opt ';'
void procedure_heading_node(Conversion& cv, Slot* v, Slot& result) {
  cv.parse.tree.heading_line = cv.parse.line_number;
  v[1] = with_const_param_comments(cv, v[1].node);
  if (Node* earlier = take_over_forward(cv, N_PROCEDURE, v[4].node, v[1].node)) {
    result = earlier;
    return;
  }
  result = make_node(cv, N_PROCEDURE, {v[4], v[6], v[1], nullptr, nullptr, v[5]});
}

// heading_comments overlay_opt FUNCTION decl_name open_scope formal_params_opt result_type_opt ';'
void function_heading_node(Conversion& cv, Slot* v, Slot& result) {
  cv.parse.tree.heading_line = cv.parse.line_number;
  v[1] = with_const_param_comments(cv, v[1].node);
  if (Node* earlier = take_over_forward(cv, N_FUNCTION, v[4].node, v[1].node)) {
    result = earlier;
    return;
  }
  // A result written `string` (Turbo Pascal 4 and later) needs a type name.
  Node* result_type = v[7].node;
  if (result_type && result_type == cv.parse.tree.bare_string_type) result_type = program_string_type_ref(cv);
  result = make_node(cv, N_FUNCTION, {v[4], v[6], result_type, v[1], nullptr, nullptr, v[5]});
}

// heading resolve_pointers close_scope routine_directive ';': the directive word is ignored.
void procedure_directive(Conversion& cv, Slot* v, Slot&) { mark_procedure(cv, v[1].node); }
void function_directive(Conversion& cv, Slot* v, Slot&) { mark_function(cv, v[1].node); }

// heading comments_here decl_part resolve_pointers compound_body ';' close_scope:
// the comments after the heading's ';' join the heading comments.
void routine_body(Conversion& cv, Slot* v, Slot& result) {
  Node* routine = v[1].node;
  int comments = routine_comment_kid(routine);
  set_kid(routine, comments, join_lists(cv, routine->kid(comments), v[2].node));
  set_kid(routine, comments + 1, v[3].node);
  set_kid(routine, comments + 2, v[5].node);
  if (routine->type == N_FUNCTION)
    mark_function(cv, routine);
  else
    mark_procedure(cv, routine);
  result = routine;
}

void external_routine(Conversion& cv, Slot*, Slot&) { fatal_error(cv, "external routines not supported"); }

void overlay_directive(Conversion& cv, Slot*, Slot&) {
  report_unsupported(cv, "Warning: Turbo Pascal OVERLAY directive ignored");
}

// heading call_model ';': the word joins the heading's comments.
void call_model_comment(Conversion& cv, Slot* v, Slot&) {
  Node* routine = v[1].node;
  if (!routine || !v[2].node) return;
  int comments = routine_comment_kid(routine);
  set_kid(routine, comments, join_lists(cv, routine->kid(comments), v[2].node));
}

// far, near or export: ORVEL calls every routine alike, so the word only
// stays as a comment of the heading, spelt as written.
void call_model_word(Conversion& cv, Slot* v, Slot& result) { result = comment_element(cv, copy_string(cv, v[1].text)); }

// interrupt: a routine that the processor calls, which ORVEL cannot have.
void interrupt_routine(Conversion& cv, Slot*, Slot& result) {
  report_error(cv, "An interrupt routine is not supported: ORVEL has no interrupts");
  result = nullptr;
}

// ---- Formal parameters ----

// ident_list ':' param_type
// Value parameters of a procedural type are procedural parameters.
void value_params(Conversion& cv, Slot* v, Slot& result) {
  if (Node* procedural = procedural_parameters(cv, v[1].node, v[3].node))
    result = procedural;
  else
    result = declare_params(cv, N_VALUE_PARAM, v[1].node, v[3].node);
}

// VAR ident_list ':' param_type
void var_params(Conversion& cv, Slot* v, Slot& result) { result = declare_params(cv, N_VAR_PARAM, v[2].node, v[4].node); }

// VAR ident_list: an untyped var parameter has an empty Type-Name slot.
void untyped_var_params(Conversion& cv, Slot* v, Slot& result) {
  result = declare_params(cv, N_VAR_PARAM, v[2].node, make_placeholder(cv, CL_TYPE_NAME));
}

// FUNCTION decl_name open_scope formal_params_opt resolve_pointers close_scope ':' name_ref
void function_param(Conversion& cv, Slot* v, Slot& result) {
  set_kind(v[2].node, K_FUNC_PARAM);
  result = make_node(cv, N_FUNC_PARAM, {v[2], v[4], name_in_place(cv, v[8].node, NamePlace::type), v[3]});
}

// PROCEDURE decl_name open_scope formal_params_opt resolve_pointers close_scope
void procedure_param(Conversion& cv, Slot* v, Slot& result) {
  set_kind(v[2].node, K_PROC_PARAM);
  result = make_node(cv, N_PROC_PARAM, {v[2], v[4], v[3]});
}

void untyped_file_param(Conversion& cv, Slot*, Slot& result) {
  result = untyped_file(cv);
  report_unsupported(cv, "Note: untyped file mapped to AnyFile");
}

void conformant_array(Conversion& cv, Slot*, Slot&) { fatal_error(cv, "Conformant arrays not supported"); }

// ---- Declared and used names, comments ----

// A declared name enters the current table with kind 0; the declaration sets
// its kind. Pointer types waiting for this name now refer to it.
void declared_name(Conversion& cv, Slot* v, Slot& result) {
  result = declare_identifier(cv, v[1].text, K_UNSETTLED, cv.parse.scopes.current_scope);
  resolve_pointers_named(cv, v[1].text);
}

// A name of Turbo Pascal's System that portel rewrites, where nothing
// declares it, stands for that name until its call is rewritten.
void used_name(Conversion& cv, Slot* v, Slot& result) {
  if (word_of(v[1].text).system_routine && cv.turbo_mode) [[unlikely]]
    if (Node* ref = system_name_ref(cv, v[1].text)) {
      result = ref;
      return;
    }
  result = make_identifier_ref(cv, v[1].text);
  // The name's line: the last identifier's, unless the look-ahead is a later one.
  int line = cv.parse.token_value.text == v[1].text ? cv.parse.identifier_line : cv.parse.previous_identifier_line;
  if (result.node->type == N_NAME) result.node->index_number = static_cast<uint32_t>(line);
}

void heading_comments_rule(Conversion& cv, Slot* v, Slot& result) { result = heading_comments(cv, v[1].node); }

void comments_here_rule(Conversion& cv, Slot*, Slot& result) { result = comments_here(cv); }
