// Folding of constant expressions: literals, constants and the operators and
// functions that Turbo Pascal evaluates at compile time become one integer,
// character or boolean value, computed as Turbo Pascal's 16-bit integers
// compute it. Exists for an extension
// of the original dialect: the constant expressions of Turbo Pascal 4 and
// later.
#include "parse/const_fold.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "conversion/conversion.h"
#include "memory/alloc.h"
#include "symbols/symbol.h"

namespace {

constexpr int64_t integer_min = -32768;
constexpr int64_t integer_max = 32767;

// Deeper trees, and longer chains of constants declared through one another,
// end with a reason rather than exhausting the native stack. The left
// operands of an operator chain are folded in a loop and do not count, so a
// long sum costs no depth.
constexpr int depth_limit = 1000;

const char not_ordinal[] = "it is not an integer, character or boolean expression";
const char* const kind_names[] = {"an integer", "a character", "a boolean"};

const BinaryOperator* binary_row(const Node* n) { return n ? binary_operator(n->type) : nullptr; }

enum FoldFunction : uint8_t { FF_ORD, FF_CHR, FF_PRED, FF_SUCC, FF_ABS, FF_SQR, FF_ODD, FF_HI, FF_LO };

struct FunctionRow {
  const char* name;
  FoldFunction function;
  bool integer_argument;  // false: any folded kind (ord also takes an enumeration constant)
};

// The functions folded when the name is the built-in or the library's routine.
constexpr FunctionRow function_rows[] = {
    {"ord", FF_ORD, false}, {"chr", FF_CHR, true},  {"pred", FF_PRED, false},
    {"succ", FF_SUCC, false}, {"abs", FF_ABS, true}, {"sqr", FF_SQR, true},
    {"odd", FF_ODD, true},  {"hi", FF_HI, true},    {"lo", FF_LO, true},
};

// Built-in constants whose value is the integer that Turbo Pascal gives the
// name. The colours and text modes are built-ins only in the large model; in
// the small model the library declares them with the same values, so both
// models fold them alike. The other built-in constants have no value that
// Turbo Pascal would fold (Pi is real, CSeg is known only at run time).
constexpr const char* integer_builtin_constants[] = {
    "maxint",  "Black",     "Blue",       "Green",      "Cyan",      "Red",
    "Magenta", "Brown",     "LightGray",  "DarkGray",   "LightBlue", "LightGreen",
    "LightCyan", "LightRed", "LightMagenta", "Yellow",  "White",     "Blink",
    "BW40",    "C40",       "BW80",       "C80",        "Mono",
};

struct KindRow {
  uint8_t kind;
  const char* what;  // completes "'x' is ..."
};

constexpr KindRow kind_rows[] = {
    {K_LABEL, "a label"},           {K_TYPE, "a type"},
    {K_BASE_TYPE, "a type"},        {K_STRUCT_TYPE, "a type"},
    {K_VAR, "a variable"},          {K_ABSOLUTE_VAR, "a variable"},
    {K_FILE_VAR, "a variable"},     {K_MEM_ARRAY, "a variable"},
    {K_PORT_ARRAY, "a variable"},   {K_FIELD, "a record field"},
    {K_VALUE_PARAM, "a parameter"}, {K_VAR_PARAM, "a parameter"},
    {K_PROC_PARAM, "a parameter"},  {K_FUNC_PARAM, "a parameter"},
    {K_PROCEDURE, "a procedure"},   {K_BUILTIN_PROC, "a procedure"},
    {K_BUILTIN_PROC2, "a procedure"}, {K_WRITE_PROC, "a procedure"},
    {K_READ_PROC, "a procedure"},   {K_FUNCTION, "a function"},
    {K_BUILTIN_FUNC, "a function"}, {K_BUILTIN_FUNC2, "a function"},
    {K_ENUM_CONST, "an enumeration constant, folded only as the argument of ord"},
    {K_BUILTIN_CONST, "a built-in constant without a value to fold"},
    {K_CONST, "a constant, not a function"},  // written with arguments
};

Symbol* symbol_of(const Node* name) { return name ? as_symbol(name->slot(0).node) : nullptr; }

std::string quoted(const char* text) { return std::string("'") + (text ? text : "") + "'"; }

bool is_constant_declaration_of(const Node* declaration, const Symbol* s) {
  return declaration && declaration->type == N_CONST_DECL && declaration->kid(0) == s;
}

bool is_typed_constant(const Symbol* s) {
  return s->kind == K_CONST && s->parent && s->parent->type == N_TYPED_CONST;
}

// Why a name that is no foldable constant cannot be folded.
std::string what_is(const Symbol* s) {
  std::string name = quoted(s->name);
  if (s->kind == K_UNDECLARED) return name + " has not been declared";
  if (is_typed_constant(s)) return name + " is a typed constant";
  for (const KindRow& row : kind_rows)
    if (row.kind == s->kind) return name + " is " + row.what;
  return name + " is not a constant";
}

int32_t from_pattern(uint32_t pattern) {
  pattern &= 0xFFFF;
  return pattern >= 0x8000 ? static_cast<int32_t>(pattern) - 0x10000 : static_cast<int32_t>(pattern);
}

uint32_t pattern_of(int64_t value) { return static_cast<uint32_t>(value) & 0xFFFF; }

int digit_value(char c, int base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base == 16 && std::isxdigit(static_cast<unsigned char>(c)))
    return std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
  return -1;
}

class Folder {
 public:
  std::string reason;

  bool fold(Node* n, FoldedValue& out, int depth);

 private:
  // The constants whose values are being folded, innermost last.
  std::vector<const Symbol*> in_progress;

  bool fail(std::string text) {
    reason = std::move(text);
    return false;
  }
  bool integer(int64_t value, FoldedValue& out);
  bool character(int64_t code, FoldedValue& out);
  bool fold_literal(const Node* n, bool negated, FoldedValue& out);
  bool fold_symbol(Symbol* s, FoldedValue& out, int depth);
  bool fold_declared_constant(Symbol* s, FoldedValue& out, int depth);
  bool fold_access(const Node* n);
  bool fold_call(Node* call, FoldedValue& out, int depth);
  bool fold_function(const FunctionRow& f, const Symbol* s, Node* args, FoldedValue& out, int depth);
  bool fold_chain(Node* n, FoldedValue& out, int depth);
  bool negate(Node* operand, FoldedValue& out, int depth);
  bool negate_value(FoldedValue& v);
  bool step(const FoldedValue& v, int delta, FoldedValue& out);
  bool apply(const BinaryOperator& op, const FoldedValue& a, const FoldedValue& b, FoldedValue& out);
  const Symbol* enumeration_constant(Node* n);
};

bool Folder::integer(int64_t value, FoldedValue& out) {
  if (value < integer_min || value > integer_max)
    return fail("the value " + std::to_string(value) + " is outside -32768..32767");
  out = {FK_INTEGER, static_cast<int32_t>(value)};
  return true;
}

bool Folder::character(int64_t code, FoldedValue& out) {
  if (code < 0 || code > 255) return fail("the character code " + std::to_string(code) + " is outside 0..255");
  out = {FK_CHARACTER, static_cast<int32_t>(code)};
  return true;
}

// The literal's text, not its aux value, which wraps and which a library's
// literal does not carry. A decimal literal under a minus sign may be 32768,
// so that -32768 folds; a hexadecimal one is a 16-bit pattern.
bool Folder::fold_literal(const Node* n, bool negated, FoldedValue& out) {
  const char* text = n->slot(0).text;
  if (!text) return fail("it is not a constant expression");
  bool hex = text[0] == '$';
  int base = hex ? 16 : 10;
  const char* digits = text + (hex ? 1 : 0);
  if (!*digits) return fail(quoted(text) + " is not a number");
  int64_t value = 0;
  for (const char* p = digits; *p; p++) {
    int d = digit_value(*p, base);
    if (d < 0) return fail(quoted(text) + " is not a number");
    value = std::min<int64_t>(value * base + d, 0x100000);  // past every limit, without overflow
  }
  if (hex) {
    if (value > 0xFFFF) return fail(std::string("the value ") + text + " is outside $0000..$FFFF");
    value = from_pattern(static_cast<uint32_t>(value));
    if (negated) value = -value;
    return integer(value, out);
  }
  if (negated) value = -value;
  if (value < integer_min || value > integer_max)
    return fail(std::string("the value ") + (negated ? "-" : "") + text + " is outside -32768..32767");
  out = {FK_INTEGER, static_cast<int32_t>(value)};
  return true;
}

bool Folder::fold_symbol(Symbol* s, FoldedValue& out, int depth) {
  if (!s) return fail("it is not a constant expression");
  switch (s->kind) {
    case K_BUILTIN_ENUM:  // false and true
      out = {FK_BOOLEAN, s->value != 0};
      return true;
    case K_BUILTIN_CONST:
      for (const char* name : integer_builtin_constants)
        if (names_equal(s->name, name)) return integer(s->value, out);
      break;
    case K_CONST:
      if (!is_typed_constant(s)) return fold_declared_constant(s, out, depth);
      break;
    default:
      break;
  }
  return fail(what_is(s));
}

// Through the constant's declaration, the program's or (once the library's
// declarations have been read) the library's.
bool Folder::fold_declared_constant(Symbol* s, FoldedValue& out, int depth) {
  if (!is_constant_declaration_of(s->parent, s)) {
    if (s->sym_flags & SF_FOUND_IN_LIBRARY) return fail("the library's value of " + quoted(s->name) + " is not at hand");
    return fail(quoted(s->name) + " is used before its declaration is complete");
  }
  for (const Symbol* outer : in_progress)
    if (outer == s) return fail(quoted(s->name) + " depends on its own value");
  in_progress.push_back(s);
  bool folded = fold(s->parent->kid(1), out, depth + 1);
  in_progress.pop_back();
  return folded;
}

// An element, field or referenced variable: the name it starts from says why
// it is no constant.
bool Folder::fold_access(const Node* n) {
  while (n && (n->type == N_INDEX || n->type == N_FIELD || n->type == N_DEREF)) n = n->kid(0);
  if (!n || (n->type != N_NAME && n->type != N_WITH_FIELD)) return fail("it is not a constant expression");
  const Symbol* s = symbol_of(n);
  if (!s) return fail("it is not a constant expression");
  // An element of a plain constant is a character of a string.
  if (s->kind == K_CONST && is_constant_declaration_of(s->parent, s)) return fail(not_ordinal);
  return fail(what_is(s));
}

// A bare name that is a function arrives as a call without arguments.
bool Folder::fold_call(Node* call, FoldedValue& out, int depth) {
  Node* args = call->kid(1);
  Symbol* s = call->kid(0) && call->kid(0)->type == N_NAME ? symbol_of(call->kid(0)) : nullptr;
  if (!s) return fail("it is not a constant expression");
  bool standard = s->sym_flags & (SF_BUILTIN | SF_FOUND_IN_LIBRARY);
  for (const FunctionRow& f : function_rows) {
    if (!names_equal(s->name, f.name)) continue;
    if (standard) return fold_function(f, s, args, out, depth);
    if (s->kind == K_FUNCTION) return fail(quoted(s->name) + " is the program's own function, not the standard one");
  }
  if (is_list(args) && list_count(args) > 0) return fail(what_is(s));
  return fold_symbol(s, out, depth);
}

bool Folder::fold_function(const FunctionRow& f, const Symbol* s, Node* args, FoldedValue& out, int depth) {
  if (!is_list(args) || list_count(args) != 1) return fail(quoted(s->name) + " takes one argument");
  Node* argument = args->kid(0);
  if (f.function == FF_ORD) {
    if (const Symbol* e = enumeration_constant(argument)) {
      out = {FK_INTEGER, e->value};
      return true;
    }
  }
  FoldedValue a;
  if (!fold(argument, a, depth + 1)) return false;
  if (f.integer_argument && a.kind != FK_INTEGER)
    return fail(quoted(s->name) + " takes an integer, not " + kind_names[a.kind]);
  int64_t x = a.value;
  switch (f.function) {
    case FF_ORD: out = {FK_INTEGER, a.value}; return true;
    case FF_CHR: return character(x, out);
    case FF_PRED: return step(a, -1, out);
    case FF_SUCC: return step(a, 1, out);
    case FF_ABS: return integer(x < 0 ? -x : x, out);
    case FF_SQR: return integer(x * x, out);
    case FF_ODD: out = {FK_BOOLEAN, x % 2 != 0}; return true;
    case FF_HI: out = {FK_INTEGER, static_cast<int32_t>((pattern_of(x) >> 8) & 0xFF)}; return true;
    case FF_LO: out = {FK_INTEGER, static_cast<int32_t>(pattern_of(x) & 0xFF)}; return true;
  }
  return fail("it is not a constant expression");
}

// The enumeration constant that the argument of ord names, in parentheses or
// through constants declared as it; absent when it names none.
const Symbol* Folder::enumeration_constant(Node* n) {
  for (int steps = 0; n && steps < depth_limit; steps++) {
    if (n->type == N_PAREN) {
      n = n->kid(0);
      continue;
    }
    if (n->type != N_NAME) return nullptr;
    const Symbol* s = symbol_of(n);
    if (!s) return nullptr;
    if (s->kind == K_ENUM_CONST) return s;
    if (s->kind != K_CONST || !is_constant_declaration_of(s->parent, s)) return nullptr;
    n = s->parent->kid(1);
  }
  return nullptr;
}

bool Folder::step(const FoldedValue& v, int delta, FoldedValue& out) {
  int64_t next = static_cast<int64_t>(v.value) + delta;
  switch (v.kind) {
    case FK_INTEGER: return integer(next, out);
    case FK_CHARACTER: return character(next, out);
    case FK_BOOLEAN: break;
  }
  if (next < 0) return fail("false has no predecessor");
  if (next > 1) return fail("true has no successor");
  out = {FK_BOOLEAN, static_cast<int32_t>(next)};
  return true;
}

bool Folder::negate_value(FoldedValue& v) {
  if (v.kind != FK_INTEGER) return fail(std::string("'-' takes an integer, not ") + kind_names[v.kind]);
  return integer(-static_cast<int64_t>(v.value), v);
}

bool Folder::negate(Node* operand, FoldedValue& out, int depth) {
  if (operand && operand->type == N_INT_CONST) return fold_literal(operand, true, out);
  return fold(operand, out, depth) && negate_value(out);
}

// A chain of binary operators nests through its left operands; they are
// gathered in a loop and folded from the innermost out. A sign before the
// first operand of a term stands for the whole term, as Pascal reads it: the
// constant rules build -8 shr 1 as N_SHR(N_MINUS_CONST(8), 1), whose value is
// -(8 shr 1).
bool Folder::fold_chain(Node* n, FoldedValue& out, int depth) {
  std::vector<std::pair<Node*, const BinaryOperator*>> chain;
  Node* first = n;
  while (const BinaryOperator* row = binary_row(first)) {
    chain.emplace_back(first, row);
    first = first->kid(0);
  }
  // The term that the sign stands before ends at chain[term]: the run of
  // multiplying operators at the bottom of the chain.
  size_t term = chain.size();
  if (first && first->type == N_MINUS_CONST)
    while (term > 0 && chain[term - 1].second->level == OL_MULTIPLYING) term--;
  bool signed_term = term < chain.size();
  if (!fold(signed_term ? first->kid(0) : first, out, depth + 1)) return false;
  for (size_t i = chain.size(); i-- > 0;) {
    FoldedValue right;
    if (!fold(chain[i].first->kid(1), right, depth + 1)) return false;
    if (!apply(*chain[i].second, out, right, out)) return false;
    if (signed_term && i == term && !negate_value(out)) return false;
  }
  return true;
}

bool Folder::apply(const BinaryOperator& op, const FoldedValue& a, const FoldedValue& b, FoldedValue& out) {
  std::string name = quoted(op.text);
  switch (op.type) {
    case N_SLASH: case N_IN:
      return fail(not_ordinal);
    case N_ADD: case N_SUB: case N_MUL: case N_DIV: case N_MOD: case N_SHL: case N_SHR:
      if (a.kind != FK_INTEGER || b.kind != FK_INTEGER)
        return fail(name + " takes integers, not " + kind_names[a.kind != FK_INTEGER ? a.kind : b.kind]);
      break;
    case N_AND: case N_OR: case N_XOR:
      if (a.kind != b.kind || a.kind == FK_CHARACTER) return fail(name + " takes two integers or two booleans");
      break;
    default:  // comparisons
      if (a.kind != b.kind) return fail(name + " compares " + kind_names[a.kind] + " with " + kind_names[b.kind]);
      break;
  }
  int64_t x = a.value, y = b.value;
  switch (op.type) {
    case N_ADD: return integer(x + y, out);
    case N_SUB: return integer(x - y, out);
    case N_MUL: return integer(x * y, out);
    // C++ division truncates toward zero, as Turbo Pascal's div and mod do.
    case N_DIV: return y == 0 ? fail("it divides by zero") : integer(x / y, out);
    case N_MOD: return y == 0 ? fail("it divides by zero") : integer(x % y, out);
    case N_SHL: case N_SHR: {
      // The count's own 16-bit pattern would shift by some 65000 places; a
      // negative count is more likely a mistake than a wish for 0.
      if (y < 0) return fail("the shift count " + std::to_string(y) + " is negative");
      uint32_t p = pattern_of(x);
      uint32_t shifted = y >= 16 ? 0 : op.type == N_SHL ? p << y : p >> y;
      out = {FK_INTEGER, from_pattern(shifted)};
      return true;
    }
    // Booleans are 0 and 1; two sign-extended 16-bit integers combine bit by
    // bit into a sign-extended 16-bit integer.
    case N_AND: out = {a.kind, static_cast<int32_t>(x & y)}; return true;
    case N_OR: out = {a.kind, static_cast<int32_t>(x | y)}; return true;
    case N_XOR: out = {a.kind, static_cast<int32_t>(x ^ y)}; return true;
    case N_EQ: out = {FK_BOOLEAN, x == y}; return true;
    case N_NE: out = {FK_BOOLEAN, x != y}; return true;
    case N_LT: out = {FK_BOOLEAN, x < y}; return true;
    case N_LE: out = {FK_BOOLEAN, x <= y}; return true;
    case N_GT: out = {FK_BOOLEAN, x > y}; return true;
    case N_GE: out = {FK_BOOLEAN, x >= y}; return true;
    default: return fail("it is not a constant expression");
  }
}

bool Folder::fold(Node* n, FoldedValue& out, int depth) {
  if (depth > depth_limit) return fail("it is nested too deeply");
  if (!n) return fail("it is not a constant expression");
  if (binary_row(n)) return fold_chain(n, out, depth);
  switch (n->type) {
    case N_INT_CONST:
      return fold_literal(n, false, out);
    case N_CHAR_CONST:  // a quoted character of 128..255 arrives sign-extended
      out = {FK_CHARACTER, static_cast<int32_t>(n->slot(0).number & 0xFF)};
      return true;
    case N_STRING_CONST: case N_REAL_CONST: case N_SET: case N_NIL:
      return fail(not_ordinal);
    case N_PAREN:
      return fold(n->kid(0), out, depth + 1);
    case N_NAME:
      return fold_symbol(symbol_of(n), out, depth);
    case N_FUNC_CALL:
      return fold_call(n, out, depth);
    case N_INDEX: case N_FIELD: case N_DEREF: case N_WITH_FIELD:
      return fold_access(n);
    case N_MINUS_CONST: case N_UMINUS:
      return negate(n->kid(0), out, depth + 1);
    case N_PLUS_CONST: case N_UPLUS:
      if (!fold(n->kid(0), out, depth + 1)) return false;
      return out.kind == FK_INTEGER || fail(std::string("'+' takes an integer, not ") + kind_names[out.kind]);
    case N_NOT:
      if (!fold(n->kid(0), out, depth + 1)) return false;
      if (out.kind == FK_CHARACTER) return fail("'not' takes an integer or a boolean, not a character");
      out.value = out.kind == FK_BOOLEAN ? !out.value : ~out.value;
      return true;
    case N_PLACEHOLDER:
      return fail("it has an empty place");
    default:
      return fail("it is not a constant expression");
  }
}

// The built-in false or true, never a name the program declares.
Symbol* builtin_truth_value(Conversion& cv, bool value) {
  for (Symbol* s = table_first(cv.builtins.builtin_table); s; s = s->next)
    if (s->kind == K_BUILTIN_ENUM && s->value == (value ? 1 : 0)) return s;
  return cv.builtins.undefined_symbol;
}

}  // namespace

FoldResult fold_constant(Conversion&, Node* expression) {
  Folder folder;
  FoldResult result;
  result.folded = folder.fold(expression, result.value, 0);
  if (!result.folded) result.reason = folder.reason;
  return result;
}

Node* folded_value_node(Conversion& cv, const FoldedValue& v) {
  switch (v.kind) {
    case FK_CHARACTER: return make_node(cv, N_CHAR_CONST, {static_cast<long>(v.value)});
    case FK_BOOLEAN: return make_node(cv, N_NAME, {builtin_truth_value(cv, v.value != 0)});
    case FK_INTEGER: break;
  }
  long magnitude = v.value < 0 ? -static_cast<long>(v.value) : v.value;
  Node* number = make_node(cv, N_INT_CONST, {copy_string(cv, std::to_string(magnitude).c_str()), magnitude});
  return v.value < 0 ? make_node(cv, N_MINUS_CONST, {number}) : number;
}
