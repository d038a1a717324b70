// Declarations of the rule actions, grouped by subject.
#pragma once

#include "parse/actions.h"

// Shared by declarations and statements: values passed on, lists, blocks,
// literals, sets and ranges.
void second_value(Conversion& cv, Slot* v, Slot& result);
// Overwrites the $1 that result holds on entry. Under a null action a ';' would pass its own token
// value on to the enclosing rule; here the enclosing rule receives null.
void no_value(Conversion& cv, Slot* v, Slot& result);
// Reads nothing from v: an empty right side has no v[1] of its own. The result comes from
// make_list with a null item, whereas no_value leaves a null pointer.
void empty_list(Conversion& cv, Slot* v, Slot& result);
// Wraps the first item at once, so that the recursive rule always finds a list in its v[1]. For
// "a, b, c" this action sees a, and list_and_item then runs for b and for c.
void first_of_list(Conversion& cv, Slot* v, Slot& result);
// Joins v[1] and v[3] and drops v[2], the separator. The list to go on with is the one join_lists
// returns, so it must be stored in result.
void list_and_item(Conversion& cv, Slot* v, Slot& result);
void join_two(Conversion& cv, Slot* v, Slot& result);
// Joins from left to right, (v[1] + v[2]) + v[3], which keeps comments and elements in source
// order.
void join_three(Conversion& cv, Slot* v, Slot& result);
// Unlike list_and_item, keeps v[2]: a hidden or revealed block can stand where the separator does,
// and skipping that value would lose the block from the tree.
void join_four(Conversion& cv, Slot* v, Slot& result);
// The header node in v[2] takes the contents in v[3] through set_block_contents. The class token
// v[1] and the end marker v[4] only delimit the block and are not used.
void block_contents(Conversion& cv, Slot* v, Slot& result);

// The lists whose class takes no shown block, so that they cannot go on past
// a save file's limit: each has a row in the table of their texts.
enum BoundedList : int {
  // The values are indexes into bounded_list_texts, counted from 0, so both must keep the same
  // order. The static_assert there compares only the number of rows: two swapped entries still
  // compile, but the error then names the wrong kind of list.
  LIST_LABEL_DECLS,
  LIST_STRUCTURED_VALUES,
  LIST_RECORD_CONST_FIELDS,
  LIST_SET_CONST_ELEMENTS,
  LIST_FORMAL_PARAMS,
  LIST_CASE_LABELS,
  LIST_VARIANT_LABELS,
  LIST_INDEX_TYPES,
  LIST_SET_ELEMENTS,
  LIST_EXPRESSIONS,
  LIST_ACTUAL_PARAMS,
  LIST_NAMES,
  LIST_ENUM_CONSTANTS,
  LIST_PROGRAM_PARAMS,
  // Must stay last, because the static_assert derives the number of rows from it: 14 + 1 = 15
  // texts. A new class goes before it, with its text at the same position in the table.
  LIST_VARIANTS,
};
// Ends the run when the list has gone past the limit.
void check_bounded_list(Conversion& cv, const Node* list, BoundedList which);

// The list actions for a bounded list: the list is built as by the plain
// action, then checked.
template <BoundedList which>
void bounded_list_and_item(Conversion& cv, Slot* v, Slot& result) {
  // Has to run before the check: on entry result still holds $1, the list as it was before this
  // item.
  list_and_item(cv, v, result);
  // Tests for a continuation block, not for a count, so a list that just fills its block passes
  // and the append that spills over ends the run. A result that is no list passes too.
  check_bounded_list(cv, result.node, which);
}
// The class is a template argument, not a parameter, so that each instance keeps the RuleAction
// signature and can stand in the rule table.
template <BoundedList which>
void bounded_join_two(Conversion& cv, Slot* v, Slot& result) {
  join_two(cv, v, result);
  check_bounded_list(cv, result.node, which);
}
template <BoundedList which>
void bounded_join_four(Conversion& cv, Slot* v, Slot& result) {
  // Up to three values are added here before the single check. The separator's value is joined as
  // well, so a block between two items takes up room in the list.
  join_four(cv, v, result);
  check_bounded_list(cv, result.node, which);
}
void string_literal(Conversion& cv, Slot* v, Slot& result);
// Hands on the literal's text. Folding reads that text again and not the number stored beside it,
// since the number may have wrapped. A leading '$' marks a 16-bit pattern: $FFFF folds to -1,
// while decimal 65535 is refused as out of range.
void integer_literal(Conversion& cv, Slot* v, Slot& result);
// Stores the token's slot unchanged in an N_REAL_CONST node. Folding refuses such a node, as a
// real is not an ordinal value.
void real_literal(Conversion& cv, Slot* v, Slot& result);
// The elements are marked as standing in a value place before the N_SET node is built around them.
void set_of_values(Conversion& cv, Slot* v, Slot& result);
// For 1 .. 10, v[1] is 1, v[2] the dots and v[3] 10. The left end is placed in a statement of its
// own, so it is dealt with before the right end.
void range_of_values(Conversion& cv, Slot* v, Slot& result);
// Works like range_of_values, but marks both ends as constant places and builds N_SUBRANGE. The
// two are not interchangeable: the place given to name_in_place and the node type both differ.
void subrange(Conversion& cv, Slot* v, Slot& result);

// Declarations: the program heading, scope markers, declaration sections and
// blocks, labels, constants, types, records, variables, routines, parameters
// and declared names.
// Program
void program_node(Conversion& cv, Slot* v, Slot& result);
void program_name_text(Conversion& cv, Slot* v, Slot& result);
// Scope markers
void close_scope_marker(Conversion& cv, Slot* v, Slot& result);
void resolve_pointers_marker(Conversion& cv, Slot* v, Slot& result);
void open_scope_marker(Conversion& cv, Slot* v, Slot& result);
void record_scope_marker(Conversion& cv, Slot* v, Slot& result);
// Declaration part and blocks
void empty_decl_part(Conversion& cv, Slot* v, Slot& result);
void malformed_declaration(Conversion& cv, Slot* v, Slot& result);
void hidden_block_header(Conversion& cv, Slot* v, Slot& result);
void shown_block_header(Conversion& cv, Slot* v, Slot& result);
void label_section_node(Conversion& cv, Slot* v, Slot& result);
void const_section_node(Conversion& cv, Slot* v, Slot& result);
void type_section_node(Conversion& cv, Slot* v, Slot& result);
void var_section_node(Conversion& cv, Slot* v, Slot& result);
// Labels
void label_declaration_node(Conversion& cv, Slot* v, Slot& result);
// Constants
void const_declaration(Conversion& cv, Slot* v, Slot& result);
// Folding recognises a typed constant by its symbol's parent being an N_TYPED_CONST node, and
// refuses to use its value in a constant expression.
void typed_const_declaration(Conversion& cv, Slot* v, Slot& result);
void malformed_const(Conversion& cv, Slot* v, Slot& result);
// Folding accepts an N_PLUS_CONST node only over an integer; a sign before a character or boolean
// is an error with its own reason.
void plus_constant(Conversion& cv, Slot* v, Slot& result);
// The sign binds to the first operand in the tree, but Pascal applies it to the whole term. For -8
// shr 1 the tree is N_SHR(N_MINUS_CONST(8), 1), and fold_chain computes 8 shr 1 = 4 first, then
// negates to -4. Shifting -8 itself would give 32764.
void minus_constant(Conversion& cv, Slot* v, Slot& result);
// Character constants
void char_code_constant(Conversion& cv, Slot* v, Slot& result);
void control_char_ident(Conversion& cv, Slot* v, Slot& result);
void control_char_escape(Conversion& cv, Slot* v, Slot& result);
void control_char_group_separator(Conversion& cv, Slot* v, Slot& result);
void control_char_pointer(Conversion& cv, Slot* v, Slot& result);
// Typed-constant values
void structured_value(Conversion& cv, Slot* v, Slot& result);
void empty_set_value(Conversion& cv, Slot* v, Slot& result);
void record_value_field(Conversion& cv, Slot* v, Slot& result);
// Types
void type_declaration(Conversion& cv, Slot* v, Slot& result);
void malformed_type(Conversion& cv, Slot* v, Slot& result);
void pointer_to_type(Conversion& cv, Slot* v, Slot& result);
void packed_structure(Conversion& cv, Slot* v, Slot& result);
void buffered_file_type(Conversion& cv, Slot* v, Slot& result);
void enumeration(Conversion& cv, Slot* v, Slot& result);
void array_of_indexes(Conversion& cv, Slot* v, Slot& result);
void sized_string_type(Conversion& cv, Slot* v, Slot& result);
void file_of_type(Conversion& cv, Slot* v, Slot& result);
void untyped_file_as_anyfile(Conversion& cv, Slot* v, Slot& result);
void set_of_type(Conversion& cv, Slot* v, Slot& result);
void record_with_fields(Conversion& cv, Slot* v, Slot& result);
void index_type_next(Conversion& cv, Slot* v, Slot& result);
// An enumeration constant folds only as the argument of ord, which looks through parentheses and
// through constants declared as it. With const c = red, ord((c)) gives red's value.
void enum_constant(Conversion& cv, Slot* v, Slot& result);
void pointer_target_name(Conversion& cv, Slot* v, Slot& result);
// Records and variants
void fields_and_variants(Conversion& cv, Slot* v, Slot& result);
void malformed_record(Conversion& cv, Slot* v, Slot& result);
void field_declaration_node(Conversion& cv, Slot* v, Slot& result);
void untagged_variant_part(Conversion& cv, Slot* v, Slot& result);
void tagged_variant_part(Conversion& cv, Slot* v, Slot& result);
void variant_arm(Conversion& cv, Slot* v, Slot& result);
// Variables
void var_declaration(Conversion& cv, Slot* v, Slot& result);
void absolute_var_declaration(Conversion& cv, Slot* v, Slot& result);
void malformed_var(Conversion& cv, Slot* v, Slot& result);
void absolute_address(Conversion& cv, Slot* v, Slot& result);
// Procedures and functions
void procedure_heading_node(Conversion& cv, Slot* v, Slot& result);
void function_heading_node(Conversion& cv, Slot* v, Slot& result);
void procedure_directive(Conversion& cv, Slot* v, Slot& result);
void function_directive(Conversion& cv, Slot* v, Slot& result);
void routine_body(Conversion& cv, Slot* v, Slot& result);
void external_routine(Conversion& cv, Slot* v, Slot& result);
void overlay_directive(Conversion& cv, Slot* v, Slot& result);
void call_model_comment(Conversion& cv, Slot* v, Slot& result);
void call_model_word(Conversion& cv, Slot* v, Slot& result);
void interrupt_routine(Conversion& cv, Slot* v, Slot& result);
// Formal parameters
void value_params(Conversion& cv, Slot* v, Slot& result);
void var_params(Conversion& cv, Slot* v, Slot& result);
void untyped_var_params(Conversion& cv, Slot* v, Slot& result);
void function_param(Conversion& cv, Slot* v, Slot& result);
void procedure_param(Conversion& cv, Slot* v, Slot& result);
void untyped_file_param(Conversion& cv, Slot* v, Slot& result);
void conformant_array(Conversion& cv, Slot* v, Slot& result);
// Declared and used names, comments
void declared_name(Conversion& cv, Slot* v, Slot& result);
void used_name(Conversion& cv, Slot* v, Slot& result);
void heading_comments_rule(Conversion& cv, Slot* v, Slot& result);
void comments_here_rule(Conversion& cv, Slot* v, Slot& result);

// Statements, case arms, with statements, variables and expressions.
void empty_statement(Conversion& cv, Slot* v, Slot& result);
void labelled_statement(Conversion& cv, Slot* v, Slot& result);
void call_without_args(Conversion& cv, Slot* v, Slot& result);
void call_with_args(Conversion& cv, Slot* v, Slot& result);
void malformed_statement(Conversion& cv, Slot* v, Slot& result);
void assignment(Conversion& cv, Slot* v, Slot& result);
// The label may follow the goto, so its absence cannot be known here; check_label_uses decides it
// once the whole source is parsed.
void goto_statement(Conversion& cv, Slot* v, Slot& result);
void inline_statement(Conversion& cv, Slot* v, Slot& result);
void case_statement(Conversion& cv, Slot* v, Slot& result);
void procedure_type(Conversion& cv, Slot* v, Slot& result);
void function_type(Conversion& cv, Slot* v, Slot& result);
void type_name_ref(Conversion& cv, Slot* v, Slot& result);
void const_params(Conversion& cv, Slot* v, Slot& result);
// Folding keeps only the low eight bits of an N_CHAR_CONST number, because characters from 128 up
// arrive sign-extended: -56 becomes 200.
void character_constant(Conversion& cv, Slot* v, Slot& result);
void control_characters(Conversion& cv, Slot* v, Slot& result);
void string_expression(Conversion& cv, Slot* v, Slot& result);
void string_constant(Conversion& cv, Slot* v, Slot& result);
void loop_body_begins(Conversion& cv, Slot* v, Slot& result);
void while_statement(Conversion& cv, Slot* v, Slot& result);
void repeat_statement(Conversion& cv, Slot* v, Slot& result);
void for_to_statement(Conversion& cv, Slot* v, Slot& result);
void for_downto_statement(Conversion& cv, Slot* v, Slot& result);
void if_statement(Conversion& cv, Slot* v, Slot& result);
void if_else_statement(Conversion& cv, Slot* v, Slot& result);
void do_if_set_statement(Conversion& cv, Slot* v, Slot& result);
void malformed_first_case(Conversion& cv, Slot* v, Slot& result);
void malformed_case(Conversion& cv, Slot* v, Slot& result);
void empty_case_element(Conversion& cv, Slot* v, Slot& result);
void case_element(Conversion& cv, Slot* v, Slot& result);
void case_else(Conversion& cv, Slot* v, Slot& result);
void open_with_scope(Conversion& cv, Slot* v, Slot& result);
void close_with_scope(Conversion& cv, Slot* v, Slot& result);
void colon_index(Conversion& cv, Slot* v, Slot& result);
void index_chain(Conversion& cv, Slot* v, Slot& result);
// To say why an access is no constant, fold_access follows the first child of N_FIELD, N_INDEX and
// N_DEREF nodes down to the name, so the base must stay the first child.
void field_selection(Conversion& cv, Slot* v, Slot& result);
void dereference(Conversion& cv, Slot* v, Slot& result);
void expr_nil(Conversion& cv, Slot* v, Slot& result);
void variable_value(Conversion& cv, Slot* v, Slot& result);
// Folding expects the name as first child and the argument list as second. A bare function name
// also arrives as a call, with no arguments. Names such as ord or chr fold only when the symbol is
// built in or from the library, not when the program declares its own function.
void function_call(Conversion& cv, Slot* v, Slot& result);
// The N_PAREN node matters to folding: it stops a sign inside from spreading over the term, so
// (-8) shr 1 gives 32764 where -8 shr 1 gives -4.
void parenthesized(Conversion& cv, Slot* v, Slot& result);
void set_of_nothing(Conversion& cv, Slot* v, Slot& result);
void write_width(Conversion& cv, Slot* v, Slot& result);
void write_width_decimals(Conversion& cv, Slot* v, Slot& result);
// Chains nest through the left operand: 10 - 3 - 2 is N_SUB(N_SUB(10, 3), 2), folded as 7, then 5.
// fold_chain walks the left side in a loop, so a long sum does not use up the depth limit.
void binary_operation(Conversion& cv, Slot* v, Slot& result);
void unary_plus(Conversion& cv, Slot* v, Slot& result);
void unary_minus(Conversion& cv, Slot* v, Slot& result);
// In folding, a boolean is toggled and an integer has its bits inverted, so not 5 gives -6; a
// character is refused.
void logical_not(Conversion& cv, Slot* v, Slot& result);

// Beyond the original dialect: a program without a heading, and the
// I/O-checking switches between declarations, which take effect at the
// start of the next statement part.
void program_without_heading(Conversion& cv, Slot* v, Slot& result);
void switch_between_declarations(Conversion& cv, Slot* v, Slot& result);
void switch_before_heading(Conversion& cv, Slot* v, Slot& result);
void statement_part(Conversion& cv, Slot* v, Slot& result);

// Turbo Pascal 4 to 7: the uses clause, a unit's heading, string without a
// length, and constant expressions, folded after the parse.
void program_with_uses(Conversion& cv, Slot* v, Slot& result);
void program_without_heading_with_uses(Conversion& cv, Slot* v, Slot& result);
void uses_clause_comment(Conversion& cv, Slot* v, Slot& result);
void first_unit_name(Conversion& cv, Slot* v, Slot& result);
void next_unit_name(Conversion& cv, Slot* v, Slot& result);
void unit_name(Conversion& cv, Slot* v, Slot& result);
void overlay_unit_name(Conversion& cv, Slot* v, Slot& result);
void overlay_unit_heading(Conversion& cv, Slot* v, Slot& result);
void string_const_declaration(Conversion& cv, Slot* v, Slot& result);
void characters_const_declaration(Conversion& cv, Slot* v, Slot& result);
void unit_end_without_body(Conversion& cv, Slot* v, Slot& result);
void unit_heading(Conversion& cv, Slot* v, Slot& result);
void implementation_part(Conversion& cv, Slot* v, Slot& result);
void interface_routine(Conversion& cv, Slot* v, Slot& result);
void unit_program(Conversion& cv, Slot* v, Slot& result);
void qualified_ref(Conversion& cv, Slot* v, Slot& result);
void string_of_255(Conversion& cv, Slot* v, Slot& result);
void program_string_type(Conversion& cv, Slot* v, Slot& result);
// fold_declared_constant finds a value through the symbol's parent, which must be an N_CONST_DECL
// with that symbol as first child and the expression as second. Constants in progress are kept on
// a stack, so one that depends on itself ends with a reason, not in endless recursion.
void folded_const_declaration(Conversion& cv, Slot* v, Slot& result);
void folded_subrange(Conversion& cv, Slot* v, Slot& result);
// Each arithmetic step must fit -32768..32767, not just the end value: 30000 + 10000 - 20000 fails
// at 40000. folded_value_node writes a negative result as N_MINUS_CONST over its magnitude, and a
// boolean as the built-in name even if the program redeclares true or false.
void folded_constant(Conversion& cv, Slot* v, Slot& result);
void folded_range(Conversion& cv, Slot* v, Slot& result);
// The folded functions work on 16-bit values: hi(-2) is 255 and lo(-2) is 254, from the pattern
// $FFFE. Results out of range are refused, as with sqr(200) or chr(300), and so is pred(false).
void constant_function_call(Conversion& cv, Slot* v, Slot& result);
// Constant expressions in typed constants, signs around parentheses, and
// untyped set constants (Turbo Pascal 4 and later); the uses of a set
// constant where Pascal needs a constant.
void folded_typed_value(Conversion& cv, Slot* v, Slot& result);
// A decimal 32768 folds only as a literal directly under the sign. In -(32768) the parentheses are
// folded first, and the unsigned value is already out of range.
void minus_parentheses(Conversion& cv, Slot* v, Slot& result);
void plus_parentheses(Conversion& cv, Slot* v, Slot& result);
void parenthesized_minus_constant(Conversion& cv, Slot* v, Slot& result);
void parenthesized_plus_constant(Conversion& cv, Slot* v, Slot& result);
void set_constant_begins(Conversion& cv, Slot* v, Slot& result);
void set_constant_declaration(Conversion& cv, Slot* v, Slot& result);
void empty_set_constant(Conversion& cv, Slot* v, Slot& result);
void constant_use(Conversion& cv, Slot* v, Slot& result);
void case_label_use(Conversion& cv, Slot* v, Slot& result);
void constant_range(Conversion& cv, Slot* v, Slot& result);
void case_label_range(Conversion& cv, Slot* v, Slot& result);

// An operator rule yields the node type that its expression rule then builds.
template <NodeType type>
void operator_type(Conversion&, Slot*, Slot& result) {
  // Replaces the operator token's value that result holds on entry. The type travels as a plain
  // int, so the expression rule has to read the slot as a number, not as a node.
  result = Slot(static_cast<int>(type));
}
