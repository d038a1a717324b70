// Tree-building routines shared by the rule actions: finishing declarations
// with their kinds and comments, comment elements, deferred pointer targets,
// bare function calls, packed types and a few list and tree questions.
#pragma once

#include "tree/node.h"

struct Conversion;
struct Symbol;

// The program node becomes the root that the writer saves.
Node* set_program_root(Conversion& cv, Node* program);

// Comments.
Node* placeholder_comment(Conversion& cv);  // an empty Comment slot
// The comments standing at this point as a list of comment elements, or nullptr.
Node* comments_here(Conversion& cv);
// The comments in front of a heading (the value of comments_here), or a list
// holding the empty routine-comment placeholder when there are none.
Node* heading_comments(Conversion& cv, Node* comments);
// A declaration's own comment: the oldest comment that follows it, or a Comment placeholder.
Node* declaration_comment(Conversion& cv);

// The contents become kid 1 of a shown or hidden block; answers the block.
Node* set_block_contents(Conversion& cv, Node* block, Node* contents);

// Declarations. A name may be a placeholder instead of a symbol; kinds are
// given to symbols only.
Symbol* declare_label(Conversion& cv, const char* text);
Node* declare_const(Conversion& cv, Node* name, Node* value);
Node* declare_typed_const(Conversion& cv, Node* name, Node* type, Node* value);
Node* declare_type(Conversion& cv, Node* name, Node* type);
Node* declare_var_list(Conversion& cv, int node_type, int kind, Node* names, Node* type);
Node* declare_absolute_var(Conversion& cv, Node* names, Node* type, Node* target);
Node* declare_params(Conversion& cv, int node_type, Node* names, Node* type);
Node* make_enum_type(Conversion& cv, Node* constants);
void mark_procedure(Conversion& cv, Node* routine);
void mark_function(Conversion& cv, Node* routine);

// Pointer targets, which may be declared after the pointer type naming them.
Node* pointer_target_ref(Conversion& cv, char* name);
bool in_current_scope(Conversion& cv, Symbol* symbol);
void clear_pending_pointers(Conversion& cv);
void resolve_pointers_named(Conversion& cv, const char* name);
void resolve_pending_pointers(Conversion& cv);

// A bare function name used as a value becomes a call without arguments.
Node* bare_function_call(Conversion& cv, Node* variable);
// N_PACKED of a structured type; every level of an array chain is packed.
Node* make_packed(Conversion& cv, Node* type);

// Literals: N_INT_CONST with the text's decimal value (0 for a hexadecimal
// text), N_STRING_CONST with the length of its text (quote character included).
Node* make_int_const(Conversion& cv, char* text);
Node* make_string_const(Conversion& cv, char* text);

// A label text without its leading zeros ("007" is "7", "000" is "0"); points into the text.
const char* strip_leading_zeros(Conversion& cv, const char* text);

// Reports the address operator (@), which ORVEL lacks, at the line of the
// last '@', and marks it told.
void report_address_operator(Conversion& cv);
