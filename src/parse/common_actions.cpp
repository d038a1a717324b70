// Rule actions that declarations and statements share: passing a value on,
// building and joining lists, blocks, literals, sets and ranges.
#include "driver/conversion.h"
#include "parse/action_list.h"
#include "parse/helpers.h"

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

// CLASS_... class_header contents HIDE_END: a hidden or revealed block,
// among declarations or as a separator between statements or case arms.
void block_contents(Conversion& cv, Slot* v, Slot& result) { result = set_block_contents(cv, v[2].node, v[3].node); }

// ---- Literals, sets and ranges ----

void string_literal(Conversion& cv, Slot* v, Slot& result) { result = make_string_const(cv, v[1].text); }
void integer_literal(Conversion& cv, Slot* v, Slot& result) { result = make_int_const(cv, v[1].text); }
void real_literal(Conversion& cv, Slot* v, Slot& result) { result = make_node(cv, N_REAL_CONST, {v[1]}); }

// '[' elements ']'
void set_of_values(Conversion& cv, Slot* v, Slot& result) { result = make_node(cv, N_SET, {v[2]}); }

// a .. b in a set.
void range_of_values(Conversion& cv, Slot* v, Slot& result) { result = make_node(cv, N_RANGE, {v[1], v[3]}); }

// a .. b as a type or a case label.
void subrange(Conversion& cv, Slot* v, Slot& result) { result = make_node(cv, N_SUBRANGE, {v[1], v[3]}); }
