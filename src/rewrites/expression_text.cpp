// The Pascal text of an expression tree, written as the program would write
// it: operators spaced, literals as Turbo Pascal reads them back.
#include "rewrites/expression_text.h"

#include <cstdint>
#include <vector>

#include "symbols/symbol.h"
#include "tree/node.h"

namespace {

// The signs and not, as the expression text writes them; the binary
// operators are the catalogue's.
struct PrefixOperator {
  uint8_t type;
  const char* text;
};

constexpr PrefixOperator prefix_operators[] = {
    {N_NOT, "not"}, {N_UMINUS, "-"}, {N_UPLUS, "+"}, {N_MINUS_CONST, "-"}, {N_PLUS_CONST, "+"},
};

const PrefixOperator* prefix_operator(const Node* n) {
  for (const PrefixOperator& op : prefix_operators)
    if (op.type == n->type) return &op;
  return nullptr;
}

const BinaryOperator* binary_row(const Node* n) { return n ? binary_operator(n->type) : nullptr; }

Symbol* symbol_of(const Node* name) { return name ? as_symbol(name->slot(0).node) : nullptr; }

void append_character(std::string& out, intptr_t number) {
  int code = static_cast<int>(number & 0xFF);
  if (code < 32 || code > 126) {
    out += '#' + std::to_string(code);
    return;
  }
  out += '\'';
  if (code == '\'') out += '\'';
  out += static_cast<char>(code);
  out += '\'';
}

// The text keeps its opening quote, which says how the string was quoted.
void append_string(std::string& out, const char* text) {
  if (!text || !*text) return;
  char quote = text[0];
  out += quote;
  for (const char* p = text + 1; *p; p++) {
    if (*p == quote) out += quote;
    out += *p;
  }
  out += quote;
}

}  // namespace

// Written with a stack of pieces still to write rather than by recursion,
// since a long operator chain nests as deep as it is long.
std::string expression_text(Node* expression) {
  struct Piece {
    Node* node;        // a subtree to write, or absent for the text
    const char* text;
  };
  std::string out;
  std::vector<Piece> todo{{expression, nullptr}};
  std::vector<Piece> parts;
  // The parts are written in the order given, before anything still waiting.
  auto write_next = [&] {
    for (auto p = parts.rbegin(); p != parts.rend(); ++p) todo.push_back(*p);
    parts.clear();
  };
  auto text = [](const char* t) { return Piece{nullptr, t}; };
  auto kid = [](Node* n, int i) { return Piece{n->kid(i), nullptr}; };
  auto name_text = [](const Node* n) {
    const Symbol* s = symbol_of(n);
    return s && s->name ? s->name : "?";
  };
  while (!todo.empty()) {
    Piece piece = todo.back();
    todo.pop_back();
    Node* n = piece.node;
    if (!n) {
      if (piece.text) out += piece.text;
      continue;
    }
    if (const PrefixOperator* op = prefix_operator(n)) {
      parts = {text(op->text), text(n->type == N_NOT ? " " : ""), kid(n, 0)};
      write_next();
      continue;
    }
    if (const BinaryOperator* op = binary_row(n)) {
      parts = {kid(n, 0), text(" "), text(op->text), text(" "), kid(n, 1)};
      write_next();
      continue;
    }
    switch (n->type) {
      case N_INT_CONST: case N_REAL_CONST:
        if (n->slot(0).text) out += n->slot(0).text;
        break;
      case N_CHAR_CONST: append_character(out, n->slot(0).number); break;
      case N_STRING_CONST: append_string(out, n->slot(0).text); break;
      case N_NAME: case N_WITH_FIELD: out += name_text(n); break;
      case N_NIL: out += "nil"; break;
      case N_PLACEHOLDER: {
        intptr_t c = n->slot(0).number;
        out += c >= 0 && c < syntactic_class_count && class_names[c] ? class_names[c] : "?";
        break;
      }
      case N_PAREN: parts = {text("("), kid(n, 0), text(")")}; break;
      case N_RANGE: parts = {kid(n, 0), text(".."), kid(n, 1)}; break;
      case N_INDEX: parts = {kid(n, 0), text("["), kid(n, 1), text("]")}; break;
      case N_FIELD: parts = {kid(n, 0), text("."), kid(n, 1)}; break;
      case N_DEREF: parts = {kid(n, 0), text("^")}; break;
      case N_FUNC_CALL: case N_SET: {
        Node* list = n->kid(n->type == N_SET ? 0 : 1);
        int count = is_list(list) ? list_count(list) : 0;
        if (n->type == N_FUNC_CALL) parts.push_back(kid(n, 0));
        if (n->type == N_SET || count > 0) parts.push_back(text(n->type == N_SET ? "[" : "("));
        for (int i = 0; i < count; i++) {
          if (i > 0) parts.push_back(text(", "));
          parts.push_back(kid(list, i));
        }
        if (n->type == N_SET || count > 0) parts.push_back(text(n->type == N_SET ? "]" : ")"));
        break;
      }
      default: out += '?'; break;
    }
    write_next();
  }
  return out;
}
