// Rule actions that declarations and statements share: passing a value on,
// building and joining lists, blocks, literals, sets and ranges.
#include "conversion/conversion.h"
#include "diag/diag.h"
#include "parse/action_list.h"
#include "parse/helpers.h"
#include "parse/name_places.h"

// ---- Values passed on ----

// '(' x ')', BEGIN x END, DO x and the like.
void second_value(Conversion&, Slot* v, Slot& result) { result = v[2]; }

// A ';' separator, and the empty alternatives of optional parts.
void no_value(Conversion&, Slot*, Slot& result) { result = nullptr; }

void empty_list(Conversion& cv, Slot*, Slot& result) { result = make_list(cv, nullptr); }

// ---- Lists ----

// item: the first entry of a comma- or semicolon-separated list.
void first_of_list(Conversion& cv, Slot* v, Slot& result) { result = make_list(cv, v[1].node); }

// list SEPARATOR item
void list_and_item(Conversion& cv, Slot* v, Slot& result) { result = join_lists(cv, v[1].node, v[3].node); }

// element comments
void join_two(Conversion& cv, Slot* v, Slot& result) { result = join_lists(cv, v[1].node, v[2].node); }

// list element comments, and comments element comments.
void join_three(Conversion& cv, Slot* v, Slot& result) {
  result = join_lists(cv, join_lists(cv, v[1].node, v[2].node), v[3].node);
}

// list separator element comments: a separator's value (a block or a placeholder) is an element too.
void join_four(Conversion& cv, Slot* v, Slot& result) {
  result = join_lists(cv, join_lists(cv, join_lists(cv, v[1].node, v[2].node), v[3].node), v[4].node);
}

// ---- Lists past the limit ----

namespace {

// What each bounded list holds, as the message names it.
const char* const bounded_list_texts[] = {
    "labels in one label declaration",     // LIST_LABEL_DECLS
    "values in one structured constant",   // LIST_STRUCTURED_VALUES
    "fields in one record constant",       // LIST_RECORD_CONST_FIELDS
    "elements in one set constant",        // LIST_SET_CONST_ELEMENTS
    "parameter groups in one heading",     // LIST_FORMAL_PARAMS
    "labels in one case arm",              // LIST_CASE_LABELS
    "labels in one variant",               // LIST_VARIANT_LABELS
    "index types in one array type",       // LIST_INDEX_TYPES
    "elements in one set",                 // LIST_SET_ELEMENTS
    "expressions in one argument or index list",  // LIST_EXPRESSIONS
    "arguments in one procedure call",     // LIST_ACTUAL_PARAMS
    "names in one declaration",            // LIST_NAMES
    "constants in one enumeration",        // LIST_ENUM_CONSTANTS
    "parameters in the program heading",   // LIST_PROGRAM_PARAMS
    "variants in one record",              // LIST_VARIANTS
};
static_assert(sizeof bounded_list_texts / sizeof bounded_list_texts[0] == LIST_VARIANTS + 1,
              "one text per bounded list");

}  // namespace

// A list of these classes that was appended to past the limit has continued
// in a block that its class cannot hold.
void check_bounded_list(Conversion& cv, const Node* list, BoundedList which) {
  if (is_list(list) && has_continuation(list))
    fatal_error(cv, "Too many %s (a save file holds at most %d)", bounded_list_texts[which], LIST_LIMIT);
}

// CLASS_... class_header contents HIDE_END: a hidden or revealed block,
// among declarations or as a separator between statements or case arms.
void block_contents(Conversion& cv, Slot* v, Slot& result) { result = set_block_contents(cv, v[2].node, v[3].node); }

// ---- Literals, sets and ranges ----

void string_literal(Conversion& cv, Slot* v, Slot& result) { result = make_string_const(cv, v[1].text); }
void integer_literal(Conversion& cv, Slot* v, Slot& result) { result = make_int_const(cv, v[1].text); }
void real_literal(Conversion& cv, Slot* v, Slot& result) { result = make_node(cv, N_REAL_CONST, {v[1]}); }

// '[' elements ']'
void set_of_values(Conversion& cv, Slot* v, Slot& result) {
  name_in_place(cv, v[2].node, NamePlace::value);
  result = make_node(cv, N_SET, {v[2]});
}

// a .. b in a set.
void range_of_values(Conversion& cv, Slot* v, Slot& result) {
  name_in_place(cv, v[1].node, NamePlace::value);
  result = make_node(cv, N_RANGE, {v[1], name_in_place(cv, v[3].node, NamePlace::value)});
}

// a .. b as a type or a case label.
void subrange(Conversion& cv, Slot* v, Slot& result) {
  name_in_place(cv, v[1].node, NamePlace::constant);
  result = make_node(cv, N_SUBRANGE, {v[1], name_in_place(cv, v[3].node, NamePlace::constant)});
}
