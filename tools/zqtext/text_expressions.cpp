// zqtext's writer of constants, typed constants' values and expressions, with
// no parentheses beyond those of the tree.
#include <algorithm>
#include <string>

#include "text_writer.h"
#include "tree/catalogue.h"

namespace text_writer {

// The number of the built-in Concat, which portel turns into additions.
constexpr int concat_number = -126;

// Operator levels as the grammar resolves them: relational (non-associative),
// adding and the signs (left), xor (as a look-ahead only: its rule is an
// adding rule), multiplying (left), not.
enum Level { REL = OL_RELATIONAL, ADD = OL_ADDING, XOR_TOKEN = 3, MUL = OL_MULTIPLYING, NOT_LEVEL = 5 };

// The precedence of an operator as a look-ahead; that of the rule that
// builds its node is its level.
int token_level(const BinaryOperator& op) { return op.type == N_XOR ? static_cast<int>(XOR_TOKEN) : op.level; }

bool reduces_before(int rule, int token) { return token < rule || (token == rule && (token == ADD || token == MUL)); }
bool shifted_after(int rule, int token) { return token > rule; }

// ---- Constants and values ----

std::string TextWriter::string_constant(const std::string& text) {
  char quote = text.empty() ? '\'' : text[0];
  if (quote != '\'' && quote != '"') {
    warn("a string constant without its opening quote");
    quote = '\'';
  }
  std::string contents = text.empty() ? "" : text.substr(1);
  if (quote == '\'' && contents.size() == 1) warn("a one-character string in single quotes reads as a character");
  std::string q(1, quote);
  for (char c : contents) q += c == quote ? std::string(2, quote) : std::string(1, c);
  return q + quote;
}

// A character code reads back as the same word: a printable character in
// quotes, a byte of 128 and above in quotes (read sign-extended), any other
// code as # and the number of its 16 bits.
std::string TextWriter::char_constant(int code) {
  if (code == '\'') return "''''";
  if (code >= 32 && code <= 126) return std::string("'") + static_cast<char>(code) + "'";
  if (code >= -128 && code < 0) return std::string("'") + static_cast<char>(code & 0xFF) + "'";
  return "#" + std::to_string(code & 0xFFFF);
}

// An unsigned constant or a name, or any constant with its sign.
std::string TextWriter::constant(size_t n) {
  switch (type(n)) {
    case N_INT_CONST:
    case N_REAL_CONST: return node(n).text;
    case N_STRING_CONST: return string_constant(node(n).text);
    case N_CHAR_CONST: return char_constant(node(n).number);
    case N_NAME:
    case N_WITH_FIELD: return used_name(n);
    case N_PLACEHOLDER: return placeholder(n);
    case N_PLUS_CONST:
    case N_MINUS_CONST: {
      size_t k = kid(n, 0);
      int t = type(k);
      if (t != N_INT_CONST && t != N_REAL_CONST && t != N_NAME && t != N_WITH_FIELD && t != N_PLACEHOLDER)
        warn("a signed constant whose constant takes no sign");
      return (type(n) == N_PLUS_CONST ? "+" : "-") + constant(k);
    }
    default: return unexpected(n, "a constant");
  }
}

std::string TextWriter::typed_value(size_t n) {
  if (type(n) == N_STRUCT_CONST) {
    std::vector<size_t> values = items(kid(n, 0));
    if (values.empty()) warn("an empty structured constant");
    bool record = !values.empty() && type(values[0]) == N_RECORD_CONST_FIELD;
    std::string text;
    for (size_t v : values) {
      if ((type(v) == N_RECORD_CONST_FIELD) != record) warn("a structured constant mixes fields and values");
      text += text.empty() ? "" : (record ? "; " : ", ");
      if (type(v) == N_RECORD_CONST_FIELD) {
        size_t field = kid(v, 0);
        if (type(field) == N_FIELD_NAME) {
          warn("a record constant's field whose name the save file does not keep");
          text += "unknown_field";
        } else {
          text += used_name(field);
        }
        text += ": " + typed_value(kid(v, 1));
      } else {
        text += typed_value(v);
      }
    }
    return "(" + text + ")";
  }
  if (type(n) == N_SET) {
    std::string text;
    for (size_t e : items(kid(n, 0))) {
      text += text.empty() ? "" : ", ";
      text += type(e) == N_RANGE ? constant(kid(e, 0)) + ".." + constant(kid(e, 1)) : constant(e);
    }
    return "[" + text + "]";
  }
  // A typed pointer constant's value (Turbo Pascal 4 and later).
  if (type(n) == N_NIL) return "nil";
  return constant(n);
}

// ---- Expressions ----

Expr TextWriter::primary(std::string text) { return {std::move(text)}; }

// An expression that breaks the grammar's grouping without parentheses of
// its own: an addition, which portel builds from concat(a, b), is written
// so; anything else gets parentheses, which add a node.
Expr TextWriter::grouped(size_t n) {
  if (type(n) == N_ADD)
    return primary("concat(" + expr(kid(n, 0)).text + ", " + expr(kid(n, 1)).text + ")");
  warn("parentheses had to be added around an expression");
  return primary("(" + expr(n).text + ")");
}

std::string TextWriter::variable(size_t n) {
  switch (type(n)) {
    case N_NAME:
    case N_WITH_FIELD: return used_name(n);
    case N_PLACEHOLDER: return placeholder(n);
    case N_INDEX: {
      size_t i = kid(n, 1);
      std::string index = type(i) == N_COLON ? expr(kid(i, 0)).text + ":" + expr(kid(i, 1)).text : expr(i).text;
      return variable(kid(n, 0)) + "[" + index + "]";
    }
    case N_FIELD: return variable(kid(n, 0)) + "." + used_name(kid(n, 1));
    case N_DEREF: return variable(kid(n, 0)) + "^";
    default: warn(std::string(node_types[type(n)].name) + " where a variable belongs"); return expr(n).text;
  }
}

std::string TextWriter::expression_list(size_t list, bool widths) {
  std::string text;
  for (size_t e : items(list)) {
    text += text.empty() ? "" : ", ";
    if (widths && type(e) == N_COLON) {
      text += expr(kid(e, 0)).text + ":" + expr(kid(e, 1)).text;
    } else if (widths && type(e) == N_COLON2) {
      text += expr(kid(e, 0)).text + ":" + expr(kid(e, 1)).text + ":" + expr(kid(e, 2)).text;
    } else {
      text += expr(e).text;
    }
  }
  return text;
}

Expr TextWriter::expr(size_t n) {
  int t = type(n);
  if (const BinaryOperator* op = binary_operator(t)) {
    int rule = op->level, token = token_level(*op);
    Expr left = expr(kid(n, 0));
    if (!reduces_before(left.right_rule, token)) left = grouped(kid(n, 0));
    Expr right = expr(kid(n, 1));
    if (!shifted_after(rule, right.left_token)) right = grouped(kid(n, 1));
    return {left.text + " " + op->text + " " + right.text, std::min(token, left.left_token),
            std::min(rule, right.right_rule)};
  }
  switch (t) {
    case N_UPLUS:
    case N_UMINUS:
    case N_NOT: {
      int rule = t == N_NOT ? NOT_LEVEL : ADD;
      Expr operand = expr(kid(n, 0));
      if (!shifted_after(rule, operand.left_token)) operand = grouped(kid(n, 0));
      std::string sign = t == N_NOT ? "not " : t == N_UPLUS ? "+" : "-";
      if (t != N_NOT && (operand.text[0] == '+' || operand.text[0] == '-')) sign += ' ';
      return {sign + operand.text, none_level, std::min(rule, operand.right_rule)};
    }
    case N_INT_CONST:
    case N_REAL_CONST:
    case N_STRING_CONST:
    case N_CHAR_CONST: return primary(constant(n));
    case N_NIL: return primary("nil");
    case N_PAREN: return primary("(" + expr(kid(n, 0)).text + ")");
    case N_SET: {
      std::string text;
      for (size_t e : items(kid(n, 0))) {
        text += text.empty() ? "" : ", ";
        text += type(e) == N_RANGE ? expr(kid(e, 0)).text + ".." + expr(kid(e, 1)).text : expr(e).text;
      }
      return primary("[" + text + "]");
    }
    case N_FUNC_CALL: {
      size_t name = kid(n, 0);
      if (type(name) == N_NAME && node(name).number == concat_number)
        warn("a call of concat, which portel reads as additions");
      std::vector<size_t> args = items(kid(n, 1));
      std::string text = used_name(name);
      if (!args.empty()) text += "(" + expression_list(kid(n, 1), false) + ")";
      return primary(text);
    }
    case N_NAME:
    case N_WITH_FIELD:
    case N_INDEX:
    case N_FIELD:
    case N_DEREF: return primary(variable(n));
    case N_PLACEHOLDER: return primary(placeholder(n));
    default: return primary(unexpected(n, "an expression"));
  }
}

}  // namespace text_writer
