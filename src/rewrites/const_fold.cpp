// Folding of constant expressions: literals, constants and the operators and
// functions that Turbo Pascal evaluates at compile time become one integer,
// character, boolean, real or string value. Integers are computed as Turbo
// Pascal 4 and later compute them, with 32-bit intermediates, and the value
// must fit ORVEL's 16-bit integer. Exists for an extension of the original
// dialect: the constant expressions of Turbo Pascal 4 and later.
#include "rewrites/const_fold.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "conversion/conversion.h"
#include "memory/alloc.h"
#include "rewrites/system_rewrites.h"
#include "symbols/symbol.h"
#include "symbols/types.h"

namespace {

constexpr int64_t integer_min = -32768;
constexpr int64_t integer_max = 32767;
constexpr int64_t longint_min = -2147483648LL;
constexpr int64_t longint_max = 2147483647LL;
constexpr size_t string_limit = 255;
constexpr double pi = 3.14159265358979323846;

// Deeper trees, and longer chains of constants declared through one another,
// end with a reason rather than exhausting the native stack. The left
// operands of an operator chain are folded in a loop and do not count, so a
// long sum costs no depth.
constexpr int depth_limit = 1000;

const char not_ordinal[] = "it is not an integer, character or boolean expression";
const char* const kind_names[] = {"an integer", "a character", "a boolean", "a real", "a string"};

const BinaryOperator* binary_row(const Node* n) { return n ? binary_operator(n->type) : nullptr; }

enum FoldFunction : uint8_t {
  FF_ORD, FF_CHR, FF_PRED, FF_SUCC, FF_ABS, FF_SQR, FF_ODD, FF_HI, FF_LO,
  FF_SIN, FF_COS, FF_ARCTAN, FF_LN, FF_EXP, FF_SQRT, FF_INT, FF_FRAC, FF_TRUNC, FF_ROUND,
  FF_LENGTH, FF_SIZEOF, FF_LAYOUT,
};

// What a function's argument must be.
enum Argument : uint8_t { A_ORDINAL, A_INTEGER, A_NUMBER, A_STRING, A_ANY };

struct FunctionRow {
  const char* name;
  FoldFunction function;
  Argument argument;  // ord also takes an enumeration constant
};

// The functions folded when the name is the built-in or the library's
// routine, and those whose value depends on how ORVEL lays out memory,
// which portel does not know.
constexpr FunctionRow function_rows[] = {
    {"ord", FF_ORD, A_ORDINAL},       {"chr", FF_CHR, A_INTEGER},     {"pred", FF_PRED, A_ORDINAL},
    {"succ", FF_SUCC, A_ORDINAL},     {"abs", FF_ABS, A_NUMBER},      {"sqr", FF_SQR, A_NUMBER},
    {"odd", FF_ODD, A_INTEGER},       {"hi", FF_HI, A_INTEGER},       {"lo", FF_LO, A_INTEGER},
    {"sin", FF_SIN, A_NUMBER},        {"cos", FF_COS, A_NUMBER},      {"arctan", FF_ARCTAN, A_NUMBER},
    {"ln", FF_LN, A_NUMBER},          {"exp", FF_EXP, A_NUMBER},      {"sqrt", FF_SQRT, A_NUMBER},
    {"int", FF_INT, A_NUMBER},        {"frac", FF_FRAC, A_NUMBER},    {"trunc", FF_TRUNC, A_NUMBER},
    {"round", FF_ROUND, A_NUMBER},    {"length", FF_LENGTH, A_STRING},
    {"SizeOf", FF_SIZEOF, A_ANY},     {"Ptr", FF_LAYOUT, A_ANY},      {"Addr", FF_LAYOUT, A_ANY},
    {"Ofs", FF_LAYOUT, A_ANY},        {"Seg", FF_LAYOUT, A_ANY},
};

// Completes "'f' takes ..., not a real".
const char* const argument_texts[] = {"an ordinal value", "an integer", "a number", "a string", ""};

// Built-in constants whose value is the integer that Turbo Pascal gives the
// name. The colours and text modes are built-ins only in the large model; in
// the small model the library declares them with the same values, so both
// models fold them alike. Pi is a real; the other built-in constants have no
// value that Turbo Pascal would fold (CSeg is known only at run time).
constexpr const char* integer_builtin_constants[] = {
    "maxint",  "Black",     "Blue",       "Green",      "Cyan",      "Red",
    "Magenta", "Brown",     "LightGray",  "DarkGray",   "LightBlue", "LightGreen",
    "LightCyan", "LightRed", "LightMagenta", "Yellow",  "White",     "Blink",
    "BW40",    "C40",       "BW80",       "C80",        "Mono",
};

// Turbo Pascal 7's sizes of its standard types, in bytes, by name: the
// library makes several of them ORVEL's integer or real, so the name, not
// the type it becomes, gives the size.
struct TypeSize {
  const char* name;
  int size;
};

constexpr TypeSize standard_type_sizes[] = {
    {"integer", 2}, {"Word", 2},   {"ShortInt", 1}, {"Byte", 1},      {"LongInt", 4}, {"real", 6},
    {"Single", 4},  {"Double", 8}, {"Extended", 10}, {"Comp", 8},     {"char", 1},    {"boolean", 1},
    {"Pointer", 4}, {"text", 256},
};

// The sizes of the types that hold other types, as Turbo Pascal 7 lays
// them out: a pointer or procedural value 4, a typed or untyped file's
// record 128.
constexpr int pointer_size = 4;
constexpr int file_record_size = 128;
constexpr int size_limit = 65520;  // the largest variable Turbo Pascal 7 allows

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

bool is_number(FoldedKind k) { return k == FK_INTEGER || k == FK_REAL; }
bool is_ordinal(FoldedKind k) { return k == FK_INTEGER || k == FK_CHARACTER || k == FK_BOOLEAN; }
bool is_text(FoldedKind k) { return k == FK_CHARACTER || k == FK_STRING; }

double real_of(const FoldedValue& v) { return v.kind == FK_REAL ? v.real : v.value; }
std::string text_of(const FoldedValue& v) {
  return v.kind == FK_STRING ? v.text : std::string(1, static_cast<char>(v.value));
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
  explicit Folder(Conversion& c) : cv(c) {}
  std::string reason;
  bool turbo_size = false;  // a SizeOf was folded to Turbo Pascal's size

  bool fold(Node* n, FoldedValue& out, int depth);
  bool fail(std::string text) {
    reason = std::move(text);
    return false;
  }

 private:
  Conversion& cv;
  // The constants whose values are being folded, innermost last.
  std::vector<const Symbol*> in_progress;

  bool integer(int64_t value, FoldedValue& out);
  bool real(double value, FoldedValue& out);
  bool character(int64_t code, FoldedValue& out);
  bool string(std::string text, FoldedValue& out);
  bool fold_literal(const Node* n, bool negated, FoldedValue& out);
  bool fold_real_literal(const Node* n, FoldedValue& out);
  bool fold_symbol(Symbol* s, FoldedValue& out, int depth);
  bool fold_declared_constant(Symbol* s, FoldedValue& out, int depth);
  bool fold_access(const Node* n);
  bool fold_call(Node* call, FoldedValue& out, int depth);
  bool fold_function(const FunctionRow& f, const Symbol* s, Node* args, FoldedValue& out, int depth);
  bool fold_chain(Node* n, FoldedValue& out, int depth);
  bool size_of(Node* type, int64_t& size, int depth);
  bool size_of_symbol(Symbol* s, int64_t& size, int depth);
  bool size_of_fields(Node* fields, int64_t& size, int depth);
  bool ordinal_range(Node* type, int64_t& low, int64_t& high, int depth);
  bool negate(Node* operand, FoldedValue& out, int depth);
  bool negate_value(FoldedValue& v, const char* sign);
  bool step(const FoldedValue& v, int delta, FoldedValue& out);
  bool apply(const BinaryOperator& op, const FoldedValue& a, const FoldedValue& b, FoldedValue& out);
  bool compare(const BinaryOperator& op, const FoldedValue& a, const FoldedValue& b, FoldedValue& out);
  std::string what_is(const Symbol* s);
};

// Why a name that is no foldable constant cannot be folded.
std::string Folder::what_is(const Symbol* s) {
  std::string name = quoted(s->name);
  if (s->kind == K_UNDECLARED) return name + " has not been declared";
  if (is_set_constant(cv, s)) return name + " is a set constant, which portel makes a typed constant";
  if (is_control_string_variable(cv, s)) return name + " holds control characters, so portel makes it a variable";
  if (is_typed_constant(s)) return name + " is a typed constant";
  for (const KindRow& row : kind_rows)
    if (row.kind == s->kind) return name + " is " + row.what;
  return name + " is not a constant";
}

bool Folder::integer(int64_t value, FoldedValue& out) {
  if (value < longint_min || value > longint_max)
    return fail("the value " + std::to_string(value) + " is outside -2147483648..2147483647");
  out = {FK_INTEGER, static_cast<int32_t>(value)};
  return true;
}

bool Folder::real(double value, FoldedValue& out) {
  if (!std::isfinite(value)) return fail("a real value overflows");
  out = FoldedValue(value);
  return true;
}

bool Folder::character(int64_t code, FoldedValue& out) {
  if (code < 0 || code > 255) return fail("the character code " + std::to_string(code) + " is outside 0..255");
  out = {FK_CHARACTER, static_cast<int32_t>(code)};
  return true;
}

bool Folder::string(std::string text, FoldedValue& out) {
  if (text.size() > string_limit)
    return fail("the string is " + std::to_string(text.size()) + " characters long, longer than 255");
  out = FoldedValue(std::move(text));
  return true;
}

// The literal's text, not its aux value, which wraps and which a library's
// literal does not carry. A decimal literal under a minus sign may be
// 2147483648; a hexadecimal one is a bit pattern: of 16 bits up to $FFFF,
// as before 32-bit intermediates, of 32 bits above.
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
    value = std::min<int64_t>(value * base + d, 0x1000000000LL);  // past every limit, without overflow
  }
  if (hex) {
    if (value > 0xFFFFFFFFLL) return fail(std::string("the value ") + text + " is outside $0000..$FFFFFFFF");
    value = value <= 0xFFFF ? from_pattern(static_cast<uint32_t>(value))
                            : static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(value)));
    return integer(negated ? -value : value, out);
  }
  if (negated) value = -value;
  if (value < longint_min || value > longint_max)
    return fail(std::string("the value ") + (negated ? "-" : "") + text + " is outside -2147483648..2147483647");
  out = {FK_INTEGER, static_cast<int32_t>(value)};
  return true;
}

bool Folder::fold_real_literal(const Node* n, FoldedValue& out) {
  const char* text = n->slot(0).text;
  if (!text) return fail("it is not a constant expression");
  char* end = nullptr;
  double value = std::strtod(text, &end);
  if (end == text || *end) return fail(quoted(text) + " is not a number");
  return real(value, out);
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
      if (names_equal(s->name, "Pi")) return real(pi, out);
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
  // An element of a plain constant is a character of a string, which Turbo
  // Pascal does not fold.
  if (s->kind == K_CONST && is_constant_declaration_of(s->parent, s))
    return fail("a character of the string " + quoted(s->name) + " is not a constant");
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

// ---- SizeOf: Turbo Pascal 7's sizes ----

// A standard type by its name; a declared type, variable or constant by its
// type.
bool Folder::size_of_symbol(Symbol* s, int64_t& size, int depth) {
  if (s->sym_flags & (SF_BUILTIN | SF_FOUND_IN_LIBRARY))
    for (const TypeSize& t : standard_type_sizes)
      if (names_equal(s->name, t.name)) {
        size = t.size;
        return true;
      }
  // The declaration's type as written: a type name of its own size
  // (LongInt) stays that name.
  bool sized = s->kind == K_TYPE || s->kind == K_STRUCT_TYPE || s->kind == K_VAR || s->kind == K_FILE_VAR ||
               s->kind == K_VALUE_PARAM || s->kind == K_VAR_PARAM || s->kind == K_FIELD ||
               (s->kind == K_CONST && is_typed_constant(s));
  if (Node* type = sized ? declared_type(s) : nullptr) return size_of(type, size, depth + 1);
  return fail("the size of " + quoted(s->name) + " is not known");
}

// The least and greatest values of an ordinal type.
bool Folder::ordinal_range(Node* type, int64_t& low, int64_t& high, int depth) {
  if (!type || depth > depth_limit) return fail("it is not a constant expression");
  switch (type->type) {
    case N_NAME: case N_SYMBOL: {
      Symbol* s = type->type == N_NAME ? symbol_of(type) : as_symbol(type);
      struct Range { const char* name; int64_t low, high; };
      static constexpr Range ranges[] = {{"integer", -32768, 32767}, {"Word", 0, 65535}, {"ShortInt", -128, 127},
                                         {"Byte", 0, 255}, {"LongInt", longint_min, longint_max},
                                         {"char", 0, 255}, {"boolean", 0, 1}};
      if (s->sym_flags & (SF_BUILTIN | SF_FOUND_IN_LIBRARY))
        for (const Range& r : ranges)
          if (names_equal(s->name, r.name)) {
            low = r.low, high = r.high;
            return true;
          }
      Node* t = declared_type(s);
      if (!t || t == type) return fail(quoted(s->name) + " is no ordinal type");
      return ordinal_range(t, low, high, depth + 1);
    }
    case N_PACKED: return ordinal_range(type->kid(0), low, high, depth + 1);
    case N_ENUM_TYPE:
      low = 0, high = list_count(type->kid(0)) - 1;
      return true;
    case N_SUBRANGE: {
      // The bounds of a subrange of an enumeration are its constants' ordinals.
      const Symbol* first = enumeration_constant_named(type->kid(0));
      const Symbol* last = enumeration_constant_named(type->kid(1));
      if (first && last) {
        low = first->value, high = last->value;
        return true;
      }
      FoldedValue a, b;
      if (!fold(type->kid(0), a, depth + 1) || !fold(type->kid(1), b, depth + 1)) return false;
      low = a.value, high = b.value;
      return true;
    }
    default:
      return fail("it is no ordinal type");
  }
}

// The fields of a record, or of one variant: their sizes added up; a
// variant part is its tag field and the largest of its variants.
bool Folder::size_of_fields(Node* fields, int64_t& size, int depth) {
  size = 0;
  for (int i = 0; is_list(fields) && i < list_count(fields); i++) {
    Node* f = fields->kid(i);
    if (!f) continue;
    int64_t part = 0;
    if (f->type == N_FIELD_DECL) {
      if (!size_of(f->kid(1), part, depth + 1)) return false;
      part *= list_count(f->kid(0));
    } else if (f->type == N_VARIANT_PART) {
      if (f->kid(0) && !size_of(f->kid(1), part, depth + 1)) return false;
      int64_t largest = 0;
      for (int v = 0; is_list(f->kid(2)) && v < list_count(f->kid(2)); v++) {
        int64_t variant = 0;
        Node* variant_node = f->kid(2)->kid(v);
        if (variant_node && !size_of_fields(variant_node->kid(1), variant, depth + 1)) return false;
        largest = std::max(largest, variant);
      }
      part += largest;
    } else {
      continue;  // a comment
    }
    size += part;
  }
  return true;
}

bool Folder::size_of(Node* type, int64_t& size, int depth) {
  if (!type || depth > depth_limit) return fail("it is not a constant expression");
  int64_t low = 0, high = 0;
  switch (type->type) {
    case N_NAME: return size_of_symbol(symbol_of(type), size, depth);
    case N_SYMBOL: return size_of_symbol(as_symbol(type), size, depth);
    case N_PACKED: return size_of(type->kid(0), size, depth + 1);
    case N_POINTER_TYPE: size = pointer_size; return true;
    case N_FILE_TYPE: size = file_record_size; return true;
    case N_STRING_TYPE: {
      FoldedValue n;
      if (!fold(type->kid(0), n, depth + 1)) return false;
      size = n.value + 1;
      return true;
    }
    case N_ENUM_TYPE: case N_SUBRANGE:
      if (!ordinal_range(type, low, high, depth + 1)) return false;
      // The smallest of Byte, ShortInt, Word, Integer and LongInt that holds the range.
      size = (low >= 0 && high <= 255) || (low >= -128 && high <= 127)       ? 1
             : (low >= 0 && high <= 65535) || (low >= -32768 && high <= 32767) ? 2
                                                                                : 4;
      return true;
    case N_SET_TYPE:
      if (!ordinal_range(type->kid(0), low, high, depth + 1)) return false;
      size = high / 8 - low / 8 + 1;
      return true;
    case N_ARRAY_TYPE: {
      int64_t element = 0;
      if (!ordinal_range(type->kid(0), low, high, depth + 1) || !size_of(type->kid(1), element, depth + 1)) return false;
      size = std::min<int64_t>((high - low + 1) * element, size_limit + 1);
      return true;
    }
    case N_RECORD_TYPE: return size_of_fields(type->kid(0), size, depth + 1);
    default: return fail("its size is not known");
  }
}

// Turbo Pascal's Round rounds halves away from zero.
bool Folder::fold_function(const FunctionRow& f, const Symbol* s, Node* args, FoldedValue& out, int depth) {
  if (f.function == FF_LAYOUT) return fail(quoted(s->name) + " depends on ORVEL's memory layout");
  if (!is_list(args) || list_count(args) != 1) return fail(quoted(s->name) + " takes one argument");
  Node* argument = args->kid(0);
  if (f.function == FF_SIZEOF) {
    int64_t size = 0;
    if (argument->type != N_NAME && argument->type != N_FUNC_CALL)
      return fail("'SizeOf' takes a type or a variable's name");
    Node* name = argument->type == N_FUNC_CALL ? argument->kid(0) : argument;
    if (argument->type == N_FUNC_CALL && is_list(argument->kid(1)) && list_count(argument->kid(1)) > 0)
      return fail("'SizeOf' takes a type or a variable's name");
    if (!name || name->type != N_NAME || !size_of(name, size, depth + 1)) return false;
    turbo_size = true;
    return integer(size, out);
  }
  if (f.function == FF_ORD) {
    if (const Symbol* e = enumeration_constant_named(argument)) {
      out = {FK_INTEGER, e->value};
      return true;
    }
  }
  FoldedValue a;
  if (!fold(argument, a, depth + 1)) return false;
  bool fits = f.argument == A_ORDINAL  ? is_ordinal(a.kind)
              : f.argument == A_INTEGER ? a.kind == FK_INTEGER
              : f.argument == A_NUMBER  ? is_number(a.kind)
                                        : is_text(a.kind);
  if (!fits) return fail(quoted(s->name) + " takes " + argument_texts[f.argument] + ", not " + kind_names[a.kind]);
  int64_t x = a.value;
  double r = real_of(a);
  switch (f.function) {
    case FF_ORD: out = {FK_INTEGER, a.value}; return true;
    case FF_CHR: return character(x, out);
    case FF_PRED: return step(a, -1, out);
    case FF_SUCC: return step(a, 1, out);
    case FF_ABS: return a.kind == FK_REAL ? real(std::fabs(r), out) : integer(x < 0 ? -x : x, out);
    case FF_SQR: return a.kind == FK_REAL ? real(r * r, out) : integer(x * x, out);
    case FF_ODD: out = {FK_BOOLEAN, x % 2 != 0}; return true;
    case FF_HI: out = {FK_INTEGER, static_cast<int32_t>((pattern_of(x) >> 8) & 0xFF)}; return true;
    case FF_LO: out = {FK_INTEGER, static_cast<int32_t>(pattern_of(x) & 0xFF)}; return true;
    case FF_SIN: return real(std::sin(r), out);
    case FF_COS: return real(std::cos(r), out);
    case FF_ARCTAN: return real(std::atan(r), out);
    case FF_LN: return r > 0 ? real(std::log(r), out) : fail("the logarithm of a number that is not positive");
    case FF_EXP: return real(std::exp(r), out);
    case FF_SQRT: return r >= 0 ? real(std::sqrt(r), out) : fail("the square root of a negative number");
    case FF_INT: return real(std::trunc(r), out);
    case FF_FRAC: return real(r - std::trunc(r), out);
    case FF_TRUNC: case FF_ROUND: {
      double whole = f.function == FF_TRUNC ? std::trunc(r) : std::round(r);
      if (!(whole >= static_cast<double>(longint_min) && whole <= static_cast<double>(longint_max)))
        return fail("the value of " + quoted(s->name) + " is outside -2147483648..2147483647");
      return integer(static_cast<int64_t>(whole), out);
    }
    case FF_LENGTH: return integer(static_cast<int64_t>(text_of(a).size()), out);
    case FF_SIZEOF: case FF_LAYOUT: break;
  }
  return fail("it is not a constant expression");
}

bool Folder::step(const FoldedValue& v, int delta, FoldedValue& out) {
  int64_t next = static_cast<int64_t>(v.value) + delta;
  switch (v.kind) {
    case FK_INTEGER: return integer(next, out);
    case FK_CHARACTER: return character(next, out);
    default: break;
  }
  if (next < 0) return fail("false has no predecessor");
  if (next > 1) return fail("true has no successor");
  out = {FK_BOOLEAN, static_cast<int32_t>(next)};
  return true;
}

bool Folder::negate_value(FoldedValue& v, const char* sign) {
  if (!is_number(v.kind)) return fail(std::string("'") + sign + "' takes a number, not " + kind_names[v.kind]);
  if (*sign == '+') return true;
  return v.kind == FK_REAL ? real(-v.real, v) : integer(-static_cast<int64_t>(v.value), v);
}

bool Folder::negate(Node* operand, FoldedValue& out, int depth) {
  if (operand && operand->type == N_INT_CONST) return fold_literal(operand, true, out);
  return fold(operand, out, depth) && negate_value(out, "-");
}

bool is_sign(const Node* n) {
  return n && (n->type == N_MINUS_CONST || n->type == N_UMINUS || n->type == N_PLUS_CONST || n->type == N_UPLUS);
}
bool is_minus(const Node* n) { return n->type == N_MINUS_CONST || n->type == N_UMINUS; }

// A chain of binary operators nests through its left operands; they are
// gathered in a loop and folded from the innermost out. A sign before the
// first operand of a term stands for the whole term, as Pascal reads it: the
// constant rules build -8 shr 1 as N_SHR(N_MINUS_CONST(8), 1), whose value is
// -(8 shr 1), and -(a) * b as N_MUL(N_UMINUS(N_PAREN(a)), b).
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
  if (is_sign(first))
    while (term > 0 && chain[term - 1].second->level == OL_MULTIPLYING) term--;
  bool signed_term = term < chain.size();
  const char* sign = signed_term && is_minus(first) ? "-" : "+";
  if (signed_term) {
    if (!fold(first->kid(0), out, depth + 1)) return false;
  } else if (!fold(first, out, depth + 1)) {
    return false;
  }
  for (size_t i = chain.size(); i-- > 0;) {
    FoldedValue right;
    if (!fold(chain[i].first->kid(1), right, depth + 1)) return false;
    if (!apply(*chain[i].second, out, right, out)) return false;
    if (signed_term && i == term && !negate_value(out, sign)) return false;
  }
  return true;
}

bool Folder::compare(const BinaryOperator& op, const FoldedValue& a, const FoldedValue& b, FoldedValue& out) {
  int order;  // below, equal or above zero as a is below, equal to or above b
  if (is_number(a.kind) && is_number(b.kind)) {
    if (a.kind == FK_INTEGER && b.kind == FK_INTEGER)
      order = a.value < b.value ? -1 : a.value > b.value;
    else
      order = real_of(a) < real_of(b) ? -1 : real_of(a) > real_of(b);
  } else if (is_text(a.kind) && is_text(b.kind)) {
    // Characters compare by their codes, 128..255 above the others.
    std::string x = text_of(a), y = text_of(b);
    order = std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(),
                                         [](char p, char q) { return static_cast<unsigned char>(p) < static_cast<unsigned char>(q); })
                ? -1
                : x != y;
  } else if (a.kind == FK_BOOLEAN && b.kind == FK_BOOLEAN) {
    order = a.value < b.value ? -1 : a.value > b.value;
  } else {
    return fail(quoted(op.text) + " compares " + kind_names[a.kind] + " with " + kind_names[b.kind]);
  }
  bool result = false;
  switch (op.type) {
    case N_EQ: result = order == 0; break;
    case N_NE: result = order != 0; break;
    case N_LT: result = order < 0; break;
    case N_LE: result = order <= 0; break;
    case N_GT: result = order > 0; break;
    case N_GE: result = order >= 0; break;
    default: return fail("it is not a constant expression");
  }
  out = {FK_BOOLEAN, result};
  return true;
}

// Integers combine with 32-bit intermediates. A shift works on the bits of
// its operand: the 16 of a value within ORVEL's integer, so that $FFFF shr 8
// is 255 and 1 shl 15 is $8000 as before, the 32 of a larger one.
bool Folder::apply(const BinaryOperator& op, const FoldedValue& a, const FoldedValue& b, FoldedValue& out) {
  std::string name = quoted(op.text);
  int64_t x = a.value, y = b.value;
  switch (op.type) {
    case N_IN:
      return fail("portel folds no sets");
    case N_ADD:
      if (is_text(a.kind) && is_text(b.kind)) return string(text_of(a) + text_of(b), out);
      if (!is_number(a.kind) || !is_number(b.kind))
        return fail(name + " takes two numbers or two strings, not " + kind_names[a.kind] + " and " + kind_names[b.kind]);
      if (a.kind == FK_REAL || b.kind == FK_REAL) return real(real_of(a) + real_of(b), out);
      return integer(x + y, out);
    case N_SUB: case N_MUL: case N_SLASH:
      if (!is_number(a.kind) || !is_number(b.kind))
        return fail(name + " takes numbers, not " + kind_names[!is_number(a.kind) ? a.kind : b.kind]);
      if (op.type == N_SLASH) {
        if (real_of(b) == 0) return fail("it divides by zero");
        return real(real_of(a) / real_of(b), out);
      }
      if (a.kind == FK_REAL || b.kind == FK_REAL)
        return real(op.type == N_SUB ? real_of(a) - real_of(b) : real_of(a) * real_of(b), out);
      return integer(op.type == N_SUB ? x - y : x * y, out);
    case N_DIV: case N_MOD: case N_SHL: case N_SHR:
      if (a.kind != FK_INTEGER || b.kind != FK_INTEGER)
        return fail(name + " takes integers, not " + kind_names[a.kind != FK_INTEGER ? a.kind : b.kind]);
      break;
    case N_AND: case N_OR: case N_XOR:
      if (a.kind != b.kind || (a.kind != FK_INTEGER && a.kind != FK_BOOLEAN))
        return fail(name + " takes two integers or two booleans");
      break;
    default:
      return compare(op, a, b, out);
  }
  switch (op.type) {
    // C++ division truncates toward zero, as Turbo Pascal's div and mod do.
    case N_DIV: return y == 0 ? fail("it divides by zero") : integer(x / y, out);
    case N_MOD: return y == 0 ? fail("it divides by zero") : integer(x % y, out);
    case N_SHL: case N_SHR: {
      // The count's own bit pattern would shift by some 65000 places; a
      // negative count is more likely a mistake than a wish for 0.
      if (y < 0) return fail("the shift count " + std::to_string(y) + " is negative");
      if (x >= integer_min && x <= integer_max) {
        uint32_t p = pattern_of(x);
        uint32_t shifted = y >= 16 ? 0 : op.type == N_SHL ? p << y : p >> y;
        out = {FK_INTEGER, from_pattern(shifted)};
        return true;
      }
      uint32_t p = static_cast<uint32_t>(x);
      uint32_t shifted = y >= 32 ? 0 : op.type == N_SHL ? p << y : p >> y;
      out = {FK_INTEGER, static_cast<int32_t>(shifted)};
      return true;
    }
    // Booleans are 0 and 1; two sign-extended integers combine bit by bit
    // into a sign-extended integer.
    case N_AND: out = {a.kind, static_cast<int32_t>(x & y)}; return true;
    case N_OR: out = {a.kind, static_cast<int32_t>(x | y)}; return true;
    case N_XOR: out = {a.kind, static_cast<int32_t>(x ^ y)}; return true;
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
    case N_REAL_CONST:
      return fold_real_literal(n, out);
    case N_CHAR_CONST:  // a quoted character of 128..255 arrives sign-extended
      out = {FK_CHARACTER, static_cast<int32_t>(n->slot(0).number & 0xFF)};
      return true;
    case N_STRING_CONST: {  // the text after its opening quote
      const char* text = n->slot(0).text;
      return string(text && *text ? text + 1 : "", out);
    }
    case N_SET:
      return fail("portel folds no sets");
    case N_NIL:
      return fail("portel folds no pointers");
    case N_PAREN:
      return fold(n->kid(0), out, depth + 1);
    case N_NAME:
      if (take_max_longint(cv, n)) return integer(longint_max, out);
      return fold_symbol(symbol_of(n), out, depth);
    case N_FUNC_CALL:
      return fold_call(n, out, depth);
    case N_INDEX: case N_FIELD: case N_DEREF: case N_WITH_FIELD:
      return fold_access(n);
    case N_MINUS_CONST: case N_UMINUS:
      return negate(n->kid(0), out, depth + 1);
    case N_PLUS_CONST: case N_UPLUS:
      return fold(n->kid(0), out, depth + 1) && negate_value(out, "+");
    case N_NOT:
      if (!fold(n->kid(0), out, depth + 1)) return false;
      if (out.kind != FK_INTEGER && out.kind != FK_BOOLEAN)
        return fail(std::string("'not' takes an integer or a boolean, not ") + kind_names[out.kind]);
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

// Why a string value has no string constant in the tree, or nullptr when it
// has one. A literal's text holds no control character (a source line ends
// at a line feed, and a save file's texts are lines); the string literals
// with control characters that Turbo Pascal writes (#13#10, 'a'#9'b', ^M)
// take their tree here when portel reads them.
const char* no_string_constant(const std::string& text, std::string& why) {
  for (char c : text) {
    auto code = static_cast<unsigned char>(c);
    if (code < 32 || code == 127) {
      why = "the string holds the control character #" + std::to_string(code);
      return why.c_str();
    }
  }
  return nullptr;
}

// The value as the place takes it: a string of one character is that
// character; an integer is ORVEL's; a bound, a label or a set's element is
// ordinal.
bool finish_value(Folder& folder, FoldedValue& v, ConstantPlace place) {
  if (v.kind == FK_STRING && v.text.size() == 1) v = {FK_CHARACTER, static_cast<unsigned char>(v.text[0])};
  if (v.kind == FK_INTEGER && (v.value < integer_min || v.value > integer_max))
    return folder.fail("the value " + std::to_string(v.value) + " is outside -32768..32767");
  if (place == CP_ORDINAL && !is_ordinal(v.kind)) return folder.fail(not_ordinal);
  std::string why;
  if (v.kind == FK_STRING && no_string_constant(v.text, why)) return folder.fail(why);
  return true;
}

}  // namespace

const Symbol* enumeration_constant_named(Node* n) {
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

bool is_set_constant(Conversion& cv, const Symbol* s) {
  if (!s || s->kind != K_CONST || !s->parent || s->parent->type != N_TYPED_CONST) return false;
  for (const SetConstant& c : cv.parse.tree.set_constants)
    if (c.declaration == s->parent) return true;
  return false;
}

bool is_control_string_variable(Conversion& cv, const Symbol* s) {
  if (!s || s->kind != K_VAR) return false;
  const auto& made = cv.parse.tree.control_string_variables;
  return std::find(made.begin(), made.end(), s) != made.end();
}

FoldResult fold_constant(Conversion& cv, Node* expression, ConstantPlace place) {
  Folder folder(cv);
  FoldResult result;
  result.folded = folder.fold(expression, result.value, 0) && finish_value(folder, result.value, place);
  if (!result.folded) result.reason = folder.reason;
  result.turbo_size = folder.turbo_size;
  return result;
}

std::string real_literal_text(double value) {
  char digits[40];
  for (int precision = 1; precision <= 17; precision++) {
    std::snprintf(digits, sizeof digits, "%.*g", precision, value);
    if (std::strtod(digits, nullptr) == value) break;
  }
  std::string text = digits;
  size_t e = text.find('e');
  std::string mantissa = text.substr(0, e);
  if (mantissa.find('.') == std::string::npos) mantissa += ".0";
  if (e == std::string::npos) return mantissa;
  return mantissa + "E" + std::to_string(std::atoi(text.c_str() + e + 1));
}

Node* folded_value_node(Conversion& cv, const FoldedValue& v) {
  switch (v.kind) {
    case FK_CHARACTER: return make_node(cv, N_CHAR_CONST, {static_cast<long>(v.value)});
    case FK_BOOLEAN: return make_node(cv, N_NAME, {builtin_truth_value(cv, v.value != 0)});
    case FK_STRING: {
      std::string text = "'" + v.text;
      return make_node(cv, N_STRING_CONST, {copy_string(cv, text.c_str()), static_cast<long>(text.size())});
    }
    case FK_REAL: {
      Node* number = make_node(cv, N_REAL_CONST, {copy_string(cv, real_literal_text(std::fabs(v.real)).c_str())});
      return std::signbit(v.real) && v.real != 0 ? make_node(cv, N_MINUS_CONST, {number}) : number;
    }
    case FK_INTEGER: break;
  }
  long magnitude = v.value < 0 ? -static_cast<long>(v.value) : v.value;
  Node* number = make_node(cv, N_INT_CONST, {copy_string(cv, std::to_string(magnitude).c_str()), magnitude});
  return v.value < 0 ? make_node(cv, N_MINUS_CONST, {number}) : number;
}
