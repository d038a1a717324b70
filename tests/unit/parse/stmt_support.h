// Statement test support: parses a whole program text with the real scanner,
// parse loop and actions, and renders parts of the tree as compact text.
#pragma once

#include <string>

#include "lex/source.h"
#include "parse/parse.h"
#include "support.h"
#include "symbols/symbol.h"

// A tree as text: a list is [a b], a name is its symbol's name, a field found
// through a with statement is with:f, a placeholder <class>, a comment
// element {text}, a literal its text (a string literal keeps its opening
// quote), a character constant #code, any other node (TYPE kids...) without
// the N_ prefix. A kid whose parent link is wrong shows as !kid.
inline std::string show(const Node* n) {
  if (!n) return "null";
  auto name_of = [](const Node* ref) { return std::string(static_cast<const Symbol*>(ref->slot(0).node)->name); };
  switch (n->type) {
    case N_NAME: return name_of(n);
    case N_WITH_FIELD: return "with:" + name_of(n);
    case N_PLACEHOLDER: return "<" + std::to_string(n->slot(0).number) + ">";
    case N_INT_CONST: case N_REAL_CONST: case N_STRING_CONST: case N_TEXT: return n->slot(0).text;
    case N_CHAR_CONST: return "#" + std::to_string(n->slot(0).number);
    case N_SYMBOL: return static_cast<const Symbol*>(n)->name;
    case N_COMMENT:
      if (n->kid(0) && n->kid(0)->type == N_TEXT) return std::string("{") + n->kid(0)->slot(0).text + "}";
      break;
    default: break;
  }
  bool list = is_list(n);
  std::string s = list ? "[" : "(" + std::string(node_types[n->type].name + 2);
  for (int i = 0; i < kid_count(n); i++) {
    if (!list || i > 0) s += ' ';
    const Node* k = n->kid(i);
    if (k && k->parent != n) s += '!';
    s += show(k);
  }
  return s + (list ? "]" : ")");
}

// One program parsed to its end.
struct Parsed : TestConversion {
  int status = -1;    // parse_program's answer, or the abort status
  Node* program = nullptr;

  explicit Parsed(const std::string& source, bool small_model = true, bool turbo = true) {
    cv.small_model = small_model;
    cv.turbo_mode = turbo;
    init_symbols(cv);
    reset_scopes(cv);
    open_source_text(cv, source, "t.pas");
    try {
      status = parse_program(cv);
    } catch (const ConversionAbort& abort) {
      status = 100 + abort.status;
    }
    if (cv.parse.program_root && cv.parse.program_root->type == N_PROGRAM) program = cv.parse.program_root;
  }
  // The program's statement list.
  Node* body() const { return program ? program->kid(4) : nullptr; }
  std::string statements() const { return show(body()); }
  int error_count() const { return cv.diag.error_count; }
};
