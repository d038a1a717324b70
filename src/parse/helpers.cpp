// Tree-building routines shared by the rule actions: declarations finished
// with their kinds and comments, comment elements, deferred pointer targets,
// bare function calls, packed types and a few list and tree questions.
#include "parse/helpers.h"

#include <cstring>

#include "conversion/conversion.h"
#include "diag/diag.h"
#include "lex/comments.h"
#include "memory/alloc.h"
#include "parse/name_places.h"
#include "symbols/symbol.h"

Node* set_program_root(Conversion& cv, Node* program) {
  cv.parse.program_root = program;
  return program;
}

// ---- Comments ----

Node* placeholder_comment(Conversion& cv) { return make_placeholder(cv, CL_COMMENT); }

Node* comments_here(Conversion& cv) {
  absorb_comments(cv);
  Node* list = nullptr;
  while (comments_pending(cv)) {
    list = list_append(cv, list, comment_element(cv, take_comment(cv)));
  }
  return list;
}

Node* heading_comments(Conversion& cv, Node* comments) {
  if (comments) return comments;
  return make_list(cv, make_placeholder(cv, CL_ROUTINE_COMMENT));
}

// Only the oldest text is taken: further comment lines stay queued for the
// comments_here that follows the declaration.
Node* declaration_comment(Conversion& cv) {
  absorb_comments(cv);
  if (comments_pending(cv)) return make_node(cv, N_TEXT, {take_comment(cv)});
  return placeholder_comment(cv);
}

Node* set_block_contents(Conversion&, Node* block, Node* contents) {
  set_kid(block, 1, contents);
  return block;
}

// ---- Declarations ----

static bool is_symbol(const Node* n) { return n && n->type == N_SYMBOL; }

static void set_kinds(Node* names, int kind) {
  if (!is_list(names)) {
    set_kind(names, kind);
    return;
  }
  for (int i = 0; i < list_count(names); i++) set_kind(names->kid(i), kind);
}

Symbol* declare_label(Conversion& cv, const char* text) {
  return declare_symbol(cv, strip_leading_zeros(cv, text), K_LABEL, cv.parse.scopes.current_scope);
}

Node* declare_const(Conversion& cv, Node* name, Node* value) {
  set_kind(name, K_CONST);
  Node* comment = declaration_comment(cv);
  return make_node(cv, N_CONST_DECL, {name, value, comment});
}

Node* declare_typed_const(Conversion& cv, Node* name, Node* type, Node* value) {
  set_kind(name, K_CONST);
  Node* comment = declaration_comment(cv);
  return make_node(cv, N_TYPED_CONST, {name, type, value, comment});
}

Node* declare_type(Conversion& cv, Node* name, Node* type) {
  set_kind(name, K_TYPE);
  Node* comment = declaration_comment(cv);
  return make_node(cv, N_TYPE_DECL, {name, type, comment});
}

Node* declare_var_list(Conversion& cv, int node_type, int kind, Node* names, Node* type) {
  set_kinds(names, kind);
  Node* comment = declaration_comment(cv);
  return make_node(cv, node_type, {names, type, comment});
}

// Only the first name is the variable; further names stay declared with kind
// 0 and are not placed in the tree.
Node* declare_absolute_var(Conversion& cv, Node* names, Node* type, Node* target) {
  Node* variable = is_list(names) ? (list_count(names) > 0 ? names->kid(0) : nullptr) : names;
  int kind = K_ABSOLUTE_VAR;
  if (target && target->type == N_NAME) kind = as_symbol(name_in_place(cv, target, NamePlace::absolute_target)->kid(0))->kind;
  set_kind(variable, kind);
  Node* comment = declaration_comment(cv);
  return make_node(cv, N_ABSOLUTE_VAR, {variable, type, target, comment});
}

Node* declare_params(Conversion& cv, int node_type, Node* names, Node* type) {
  set_kinds(names, node_type == N_VALUE_PARAM ? K_VALUE_PARAM : K_VAR_PARAM);
  return make_node(cv, node_type, {names, type});
}

Node* make_enum_type(Conversion& cv, Node* constants) {
  if (is_list(constants)) {
    for (int i = 0; i < list_count(constants); i++)
      if (is_symbol(constants->kid(i))) as_symbol(constants->kid(i))->value = i;
  } else if (is_symbol(constants)) {
    as_symbol(constants)->value = 0;
  }
  return make_node(cv, N_ENUM_TYPE, {constants});
}

void mark_procedure(Conversion&, Node* routine) { set_kind(routine->kid(0), K_PROCEDURE); }

void mark_function(Conversion&, Node* routine) { set_kind(routine->kid(0), K_FUNCTION); }

// ---- Pointer targets ----

// The queue of the innermost scope level.
static PendingPointer*& pending_queue(Conversion& cv) {
  auto& queues = cv.parse.tree.pending_pointers;
  size_t level = static_cast<size_t>(cv.parse.scopes.scope_level);
  if (level >= queues.size()) queues.resize(level + 1, nullptr);
  return queues[level];
}

static void free_entry(Conversion& cv, PendingPointer* entry) {
  entry->next = cv.parse.tree.free_entries;
  cv.parse.tree.free_entries = entry;
}

// A name declared later in the same declaration part must win over a name
// found in an outer scope now, so only a target of the current scope is
// final at once; every other target waits for the end of the part. A name
// found now that is no type's can be the target only when the part declares
// it later (type p = ^Ptr; Ptr = record ... end), so the library's or a
// unit's routine of that name is neither used nor noted by the pointer.
Node* pointer_target_ref(Conversion& cv, char* name) {
  Symbol* found = visible_symbol(cv, name);
  if (found->kind == K_TYPE || found->kind == K_BASE_TYPE || found->kind == K_STRUCT_TYPE)
    found = lookup_symbol(cv, name, 0, nullptr, 0);
  Node* ref = make_node(cv, N_NAME, {found});
  if (found != cv.builtins.undefined_symbol && in_current_scope(cv, found)) return ref;
  PendingPointer* entry = cv.parse.tree.free_entries;
  if (entry)
    cv.parse.tree.free_entries = entry->next;
  else
    entry = static_cast<PendingPointer*>(must_alloc(cv, sizeof(PendingPointer)));
  PendingPointer*& queue = pending_queue(cv);
  *entry = PendingPointer{ref, name, queue};
  queue = entry;
  return ref;
}

bool in_current_scope(Conversion& cv, Symbol* symbol) {
  Node* table = cv.parse.scopes.current_scope;
  if (!table || table->type != N_SYMTAB) return false;
  for (Symbol* s = table_first(table); s; s = s->next)
    if (s == symbol) return true;
  return false;
}

void clear_pending_pointers(Conversion& cv) {
  PendingPointer*& queue = pending_queue(cv);
  while (queue) {
    PendingPointer* entry = queue;
    queue = entry->next;
    free_entry(cv, entry);
  }
}

void resolve_pointers_named(Conversion& cv, const char* name) {
  PendingPointer** link = &pending_queue(cv);
  while (PendingPointer* entry = *link) {
    if (!names_equal(entry->name, name)) {
      link = &entry->next;
      continue;
    }
    entry->name_node->slot(0).node = lookup_symbol(cv, entry->name, 1, nullptr, 1);
    *link = entry->next;
    free_entry(cv, entry);
  }
}

// A name still undeclared here becomes an undeclared symbol, reported by the lookup.
void resolve_pending_pointers(Conversion& cv) {
  PendingPointer*& queue = pending_queue(cv);
  while (PendingPointer* entry = queue) {
    queue = entry->next;
    entry->name_node->slot(0).node = lookup_symbol(cv, entry->name, 1, nullptr, 1);
    free_entry(cv, entry);
  }
}

// ---- Expressions and types ----

// The kinds of a name that stands for a call when used as a value: function
// parameters, functions, built-in functions, and kind 0, which a routine's
// own name keeps until its declaration is complete.
static bool is_function_kind(int kind) {
  return kind == K_UNSETTLED || kind == K_FUNC_PARAM || kind == K_FUNCTION || kind == K_BUILTIN_FUNC ||
         kind == K_BUILTIN_FUNC2;
}

Node* bare_function_call(Conversion& cv, Node* variable) {
  if (!variable || variable->type != N_NAME || !is_symbol(variable->kid(0))) return variable;
  if (!is_function_kind(as_symbol(variable->kid(0))->kind)) return variable;
  return make_node(cv, N_FUNC_CALL, {variable, make_list(cv, nullptr)});
}

Node* make_packed(Conversion& cv, Node* type) {
  if (type && type->type == N_ARRAY_TYPE && type->kid(1) && type->kid(1)->type == N_ARRAY_TYPE)
    set_kid(type, 1, make_packed(cv, type->kid(1)));
  return make_node(cv, N_PACKED, {type});
}

// The value of the text read as a signed decimal number: leading blanks and a
// sign are allowed and reading stops at the first non-digit (so a hexadecimal
// text, which begins with '$', is 0). The value wraps at 32 bits.
static int32_t decimal_value(const char* text) {
  const char* p = text;
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r') p++;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  uint32_t value = 0;
  for (; *p >= '0' && *p <= '9'; p++) value = value * 10 + static_cast<uint32_t>(*p - '0');
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

Node* make_int_const(Conversion& cv, char* text) {
  return make_node(cv, N_INT_CONST, {text, static_cast<long>(decimal_value(text))});
}

Node* make_string_const(Conversion& cv, char* text) {
  return make_node(cv, N_STRING_CONST, {text, static_cast<long>(std::strlen(text))});
}

// ---- Lists and labels ----

const char* strip_leading_zeros(Conversion&, const char* text) {
  const char* p = text;
  while (p[0] == '0' && p[1] != '\0') p++;
  return p;
}

void report_address_operator(Conversion& cv) {
  ReportingAt at(cv, cv.parse.current_file_name, cv.parse.scanner.at_sign_line);
  report_error(cv, "The address operator @ is not supported: ORVEL has no addresses");
  cv.parse.scanner.at_sign_reported = true;
}
