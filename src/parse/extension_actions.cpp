// Actions of the rules beyond the original dialect (Turbo Pascal 3 forms): a
// program without a heading, and {$I-} and {$I+} between declarations, which
// wait for the next statement part to begin with them.
#include <cstring>
#include <string>

#include "driver/conversion.h"
#include "lex/scanner.h"
#include "parse/action_list.h"
#include "parse/helpers.h"

static bool is_identifier(const std::string& text) {
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (text.empty() || !letter(text[0])) return false;
  for (char c : text)
    if (!letter(c) && !(c >= '0' && c <= '9')) return false;
  return true;
}

// The name of a program without a heading: the input file's name without
// its folders and from its first '.' on, when that is an identifier and no
// keyword; otherwise (standard input is "(stdin)") the empty Ignored Name.
static Node* name_from_input(Conversion& cv) {
  const char* name = cv.source.main_name ? cv.source.main_name : "";
  const char* base = name;
  for (const char* p = name; *p; p++)
    if (*p == '/' || *p == '\\') base = p + 1;
  std::string stem(base, std::strcspn(base, "."));
  if (!is_identifier(stem) || keyword_lookup(cv, stem.c_str())) return make_placeholder(cv, CL_IGNORED_NAME);
  return make_node(cv, N_TEXT, {copy_string(cv, stem.c_str())});
}

// heading_comments open_scope decl_part resolve_pointers compound_body '.' close_scope:
// the tree of a heading without parameters.
void program_without_heading(Conversion& cv, Slot* v, Slot& result) {
  Node* comments = as_list(cv, v[1].node);
  result = make_node(cv, N_PROGRAM, {name_from_input(cv), make_list(cv, nullptr), comments, v[3], v[5], v[2]});
  set_program_root(cv, result.node);
}

// PH_STATEMENT between declarations or before the heading. The directive's
// hidden block waits for the next statement part; the declarations get
// nothing (an empty slot, which joining drops). A {+Statement} placeholder
// has no place there.
static void hold_switch(Conversion& cv, Slot* v, Slot& result, const char* where) {
  Node* statement = v[1].node;
  result = make_placeholder(cv, CL_DECLARATIONS);
  int line = cv.diag.line_number;
  cv.diag.line_number = cv.comments.statement_comment_line;
  if (!statement || statement->type != N_HIDDEN_BLOCK) {
    report_error(cv, "A {+Statement} placeholder cannot stand %s", where);
  } else {
    report_warning(cv, "{%s} %s: the switch is made at the start of the next statement part",
                   statement->kid(0)->slot(0).text, where);
    cv.tree.pending_switches = list_append(cv, cv.tree.pending_switches, statement);
  }
  cv.diag.line_number = line;
}

void switch_between_declarations(Conversion& cv, Slot* v, Slot& result) {
  hold_switch(cv, v, result, "between declarations");
}

void switch_before_heading(Conversion& cv, Slot* v, Slot& result) {
  hold_switch(cv, v, result, "before the program heading");
}

// compound_body: BEGIN statement_list END, the statement part of a program
// or routine. Routine bodies do not nest, so the first statement part to be
// reduced after a switch is the first one after it in the source.
void statement_part(Conversion& cv, Slot* v, Slot& result) {
  Node*& switches = cv.tree.pending_switches;
  result = v[2];
  if (!switches) return;
  result = join_lists(cv, switches, v[2].node);
  switches = nullptr;
}
