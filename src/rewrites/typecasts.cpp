// Turbo Pascal 4 to 7's value typecasts T(x), rewritten as the parse meets
// them. Exists for an extension of the original dialect.
//
// A typecast keeps its value's bits and gives them the type T. Where every
// value that x may have is an ordinal that T holds, standard Pascal says the
// same: ord(x) of a character, a Boolean or an enumeration as an integer,
// chr(x) of an integer as a character, odd(x) of 0 or 1 as a Boolean, and x
// itself within one sort. Anything else reinterprets or truncates the value,
// which no Pascal form means: an error that names the typecast and says why.
// The ranges are Turbo Pascal's (Word 0..65535, LongInt 32 bits), whatever
// ORVEL holds the type as, since they decide what Turbo Pascal does.
#include "rewrites/typecasts.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "conversion/conversion.h"
#include "diag/diag.h"
#include "rewrites/const_fold.h"
#include "rewrites/expression_text.h"
#include "savefile/reader.h"
#include "symbols/symbol.h"
#include "symbols/types.h"
#include "tree/node.h"

namespace {

// What a type is, as far as a typecast to or from it goes.
enum class Sort { unknown, integer, character, boolean, enumeration, real, pointer, string, record, array, set, file };

// As messages name a value of each sort, in the order of Sort.
constexpr const char* sort_names[] = {
    "a value",  "an integer", "a character", "a Boolean", "an enumeration", "a real",
    "a pointer", "a string",  "a record",    "an array",  "a set",          "a file",
};

// A type's sort and, for an ordinal, the ordinals its values may have:
// bounded is false where a bound is no constant that portel can fold.
struct Range {
  Sort sort = Sort::unknown;
  int64_t low = 0, high = 0;
  bool bounded = false;
  const Node* enumeration = nullptr;  // the enumeration type of an enumeration's values
  bool constant = false;              // the one value of a constant
};

constexpr int64_t integer_low = -32768, integer_high = 32767;

bool is_ordinal(Sort s) {
  return s == Sort::integer || s == Sort::character || s == Sort::boolean || s == Sort::enumeration;
}

Range ordinal(Sort sort, int64_t low, int64_t high) { return {sort, low, high, true, nullptr, false}; }
Range of_sort(Sort sort) { return {sort, 0, 0, false, nullptr, false}; }
Range any_integer() { return ordinal(Sort::integer, integer_low, integer_high); }

bool within(const Range& value, const Range& type) {
  return value.bounded && type.bounded && value.low >= type.low && value.high <= type.high;
}

// The built-in types a typecast may name or convert.
struct BuiltinType {
  const char* name;
  Sort sort;
  int64_t low, high;
};
constexpr BuiltinType builtin_types[] = {
    {"integer", Sort::integer, integer_low, integer_high},
    {"Byte", Sort::integer, 0, 255},
    {"char", Sort::character, 0, 255},
    {"Boolean", Sort::boolean, 0, 1},
    {"real", Sort::real, 0, 0},
    {"Pointer", Sort::pointer, 0, 0},
    {"text", Sort::file, 0, 0},
    {"AnyFile", Sort::file, 0, 0},
    {"BlockFile", Sort::file, 0, 0},
};

// Turbo Pascal's integer types that the library declares as ORVEL's integer.
struct TurboInteger {
  const char* name;
  int64_t low, high;
};
constexpr TurboInteger turbo_integers[] = {
    {"Word", 0, 65535},
    {"LongInt", INT32_MIN, INT32_MAX},
};

Symbol* builtin(Conversion& cv, const char* name) {
  return find_symbol(cv, cv.builtins.builtin_table, name, name_hash(name));
}

Node* call(Conversion& cv, const char* function, Node* argument) {
  return make_node(cv, N_FUNC_CALL, {make_node(cv, N_NAME, {builtin(cv, function)}), make_list(cv, argument)});
}

bool in_library(Conversion& cv, Symbol* s) {
  Node* scope = cv.library.scope;
  return scope && find_symbol(cv, scope, s->name, s->hash) == s;
}

// The type its declaration gives a variable, a field, a parameter, a type's
// name or a function's result, as written there (Word stays Word); nullptr
// for any other symbol.
Node* written_type(Symbol* s) {
  Node* d = s->parent;
  if (is_list(d)) d = d->parent;
  if (!d) return nullptr;
  switch (d->type) {
    case N_VAR_DECL: case N_FIELD_DECL: case N_VALUE_PARAM: case N_VAR_PARAM: case N_TYPE_DECL:
    case N_TYPED_CONST: case N_ABSOLUTE_VAR: case N_VARIANT_PART:
      return d->kid(1);
    case N_FUNCTION: return d->kid(2);
    case N_FUNC_PARAM: return d->kid(2);
    default: return nullptr;
  }
}

// The library's declarations, which are read after the parse, are read now:
// a type of the library (ShortInt) has its bounds only in its declaration.
void read_library_types(Conversion& cv) {
  if (cv.library.program && cv.library.stream && (cv.library.used || cv.library.needed))
    read_library_declarations(cv);
}

// The value of a constant: an enumeration's constant, or what folds to an
// ordinal. False for anything else.
bool constant_range(Conversion& cv, Node* c, Range& r) {
  if (c->type == N_NAME) {
    Symbol* s = as_symbol(c->slot(0).node);
    if (s->kind == K_BUILTIN_ENUM) {
      r = ordinal(Sort::boolean, s->value, s->value);
      r.constant = true;
      return true;
    }
    if (const Symbol* e = enumeration_constant_named(c)) {
      Node* list = e->parent;
      Node* type = list ? list->parent : nullptr;
      if (!is_list(list) || !type || type->type != N_ENUM_TYPE) return false;
      int at = 0;
      while (at < list_count(list) && list->kid(at) != e) at++;
      r = ordinal(Sort::enumeration, at, at);
      r.enumeration = type;
      r.constant = true;
      return true;
    }
  }
  FoldResult f = fold_constant(cv, c, CP_ORDINAL);
  if (!f.folded) return false;
  Sort sort = f.value.kind == FK_INTEGER ? Sort::integer : f.value.kind == FK_CHARACTER ? Sort::character : Sort::boolean;
  r = ordinal(sort, f.value.value, f.value.value);
  r.constant = true;
  return true;
}

Range subrange_range(Conversion& cv, Node* subrange) {
  Range low, high;
  if (!constant_range(cv, subrange->kid(0), low) || !constant_range(cv, subrange->kid(1), high) ||
      low.sort != high.sort)
    return {};
  Range r = ordinal(low.sort, low.low, high.high);
  r.enumeration = low.enumeration;
  return r;
}

// The range of a type, its names followed one at a time, so that the
// library's Word is Turbo Pascal's Word although ORVEL's is integer.
Range type_range(Conversion& cv, Node* type) {
  for (int steps = 0; type && steps < 100; steps++) {
    Symbol* s = type->type == N_NAME ? as_symbol(type->slot(0).node) : type->type == N_SYMBOL ? as_symbol(type) : nullptr;
    if (s) {
      for (const BuiltinType& b : builtin_types)
        if (s == builtin(cv, b.name)) {
          bool ordinal_sort = is_ordinal(b.sort);
          return {b.sort, b.low, b.high, ordinal_sort, nullptr, false};
        }
      for (const TurboInteger& t : turbo_integers)
        if (names_equal(s->name, t.name) && in_library(cv, s)) return ordinal(Sort::integer, t.low, t.high);
      type = s->kind == K_UNDECLARED ? nullptr : written_type(s);
      continue;
    }
    switch (type->type) {
      case N_PACKED: type = type->kid(0); continue;
      case N_SUBRANGE: return subrange_range(cv, type);
      case N_ENUM_TYPE: {
        Range r = ordinal(Sort::enumeration, 0, is_list(type->kid(0)) ? list_count(type->kid(0)) - 1 : 0);
        r.enumeration = type;
        return r;
      }
      case N_POINTER_TYPE: return of_sort(Sort::pointer);
      case N_STRING_TYPE: return of_sort(Sort::string);
      case N_RECORD_TYPE: return of_sort(Sort::record);
      case N_ARRAY_TYPE: return of_sort(Sort::array);
      case N_SET_TYPE: return of_sort(Sort::set);
      case N_FILE_TYPE: return of_sort(Sort::file);
      default: return {};
    }
  }
  return {};
}

Range value_range(Conversion& cv, Node* e, int depth);

// Integer arithmetic of operands within ORVEL's integer is Turbo Pascal's
// 16-bit arithmetic, whose result wraps within integer: a result that may
// leave it may be any integer.
Range arithmetic_range(Conversion& cv, Node* e, int depth) {
  bool unary = e->type == N_UMINUS || e->type == N_UPLUS || e->type == N_NOT;
  Range a = value_range(cv, e->kid(0), depth + 1);
  Range b = unary ? a : value_range(cv, e->kid(1), depth + 1);
  bool logical = e->type == N_AND || e->type == N_OR || e->type == N_XOR || e->type == N_NOT;
  if (logical && a.sort == Sort::boolean && b.sort == Sort::boolean) return ordinal(Sort::boolean, 0, 1);
  if (a.sort == Sort::real || b.sort == Sort::real) return of_sort(Sort::real);
  bool joins = e->type == N_ADD && (a.sort == Sort::string || b.sort == Sort::string ||
                                    (a.sort == Sort::character && b.sort == Sort::character));
  if (joins) return of_sort(Sort::string);
  if (a.sort != Sort::integer || b.sort != Sort::integer) return {};
  Range whole = any_integer();
  if (!within(a, whole) || !within(b, whole)) return of_sort(Sort::integer);
  int64_t low = integer_low, high = integer_high;
  bool b_constant = b.low == b.high;
  switch (e->type) {
    case N_UPLUS: low = a.low, high = a.high; break;
    case N_UMINUS: low = -a.high, high = -a.low; break;
    case N_ADD: low = a.low + b.low, high = a.high + b.high; break;
    case N_SUB: low = a.low - b.high, high = a.high - b.low; break;
    case N_MUL: {
      int64_t p[] = {a.low * b.low, a.low * b.high, a.high * b.low, a.high * b.high};
      low = *std::min_element(p, p + 4), high = *std::max_element(p, p + 4);
      break;
    }
    case N_DIV:
      if (b_constant && b.low > 0) low = a.low / b.low, high = a.high / b.low;
      break;
    case N_MOD:
      if (b_constant && b.low > 0) {
        high = std::min(b.low - 1, std::max<int64_t>(a.high, 0));
        low = a.low >= 0 ? 0 : -(b.low - 1);
      }
      break;
    case N_AND:  // with an operand of 0 or more, the bits of that operand at most
      if (b.low >= 0) low = 0, high = b.high;
      if (a.low >= 0) low = 0, high = std::min(high, a.high);
      break;
    case N_SHR:
      if (a.low >= 0 && b_constant && b.low >= 0 && b.low < 16) low = a.low >> b.low, high = a.high >> b.low;
      break;
    default: break;
  }
  if (low < integer_low || high > integer_high) return whole;
  return ordinal(Sort::integer, low, high);
}

// The result of a call: ord(x) is x's ordinal, chr(x) a character, any
// other function its result type.
Range call_range(Conversion& cv, Node* call_node, int depth) {
  Node* name = call_node->kid(0);
  if (!name || name->type != N_NAME) return {};
  Symbol* s = as_symbol(name->slot(0).node);
  Node* args = call_node->kid(1);
  Range x = is_list(args) && list_count(args) == 1 ? value_range(cv, args->kid(0), depth + 1) : Range{};
  if (s == builtin(cv, "ord")) return x.bounded && is_ordinal(x.sort) ? ordinal(Sort::integer, x.low, x.high) : any_integer();
  // Turbo Pascal's succ and pred stay within their argument's type, as its
  // range checks demand; abs and sqr of an integer wrap within integer.
  if (s == builtin(cv, "succ") || s == builtin(cv, "pred")) {
    x.constant = false;
    return x;
  }
  if (s == builtin(cv, "abs") || s == builtin(cv, "sqr")) return x.sort == Sort::integer ? any_integer() : of_sort(x.sort);
  // Random(n) is 0..n-1, Random alone a real.
  if (s == builtin(cv, "random")) {
    if (!is_list(args) || list_count(args) == 0) return of_sort(Sort::real);
    return x.sort == Sort::integer && x.bounded && x.low >= 1 ? ordinal(Sort::integer, 0, x.high - 1)
                                                               : of_sort(Sort::integer);
  }
  // Turbo Pascal's Hi and Lo are bytes, whether ORVEL's or the library's.
  if ((names_equal(s->name, "Hi") || names_equal(s->name, "Lo")) && (s->number < 0 || in_library(cv, s)))
    return ordinal(Sort::integer, 0, 255);
  if (s->kind == K_BUILTIN_FUNC || s->kind == K_BUILTIN_FUNC2)
    return s->sym_type && s->sym_type->type == N_SYMBOL ? type_range(cv, s->sym_type) : Range{};
  if (s->kind == K_FUNCTION || s->kind == K_FUNC_PARAM || s->kind == K_UNSETTLED) return type_range(cv, written_type(s));
  return {};
}

// Past this depth an expression's range is not followed: its walk recurses,
// and a typecast of a deeper one is refused as one of unknown type.
constexpr int depth_limit = 64;

// The sort and range of the values that an expression may have.
Range value_range(Conversion& cv, Node* e, int depth) {
  while (e && e->type == N_PAREN) e = e->kid(0);
  if (!e || depth > depth_limit) return {};
  if (Range r; constant_range(cv, e, r)) return r;
  switch (e->type) {
    case N_NAME: case N_WITH_FIELD: return type_range(cv, written_type(as_symbol(e->slot(0).node)));
    case N_FIELD: return e->kid(1) ? value_range(cv, e->kid(1), depth + 1) : Range{};
    case N_INDEX: {
      Node* base = variable_type(cv, e->kid(0));
      if (base && base->type == N_STRING_TYPE) return ordinal(Sort::character, 0, 255);
      return base && base->type == N_ARRAY_TYPE ? type_range(cv, base->kid(1)) : Range{};
    }
    case N_DEREF: {
      Node* base = variable_type(cv, e->kid(0));
      bool selects = base && (base->type == N_POINTER_TYPE || base->type == N_FILE_TYPE);
      return selects ? type_range(cv, base->kid(0)) : Range{};
    }
    case N_FUNC_CALL: return call_range(cv, e, depth);
    case N_EQ: case N_NE: case N_LT: case N_LE: case N_GT: case N_GE: case N_IN:
      return ordinal(Sort::boolean, 0, 1);
    case N_ADD: case N_SUB: case N_MUL: case N_DIV: case N_MOD: case N_AND: case N_OR: case N_XOR:
    case N_SHL: case N_SHR: case N_UMINUS: case N_UPLUS: case N_NOT:
      return arithmetic_range(cv, e, depth);
    case N_SLASH: case N_REAL_CONST: return of_sort(Sort::real);
    case N_STRING_CONST: return of_sort(Sort::string);
    case N_NIL: return of_sort(Sort::pointer);
    case N_SET: return of_sort(Sort::set);
    default: return {};
  }
}

// A value that stands where the typecast stood keeps its parentheses when
// it is no factor: Integer(a + b) * 2 is (a + b) * 2.
Node* as_factor(Conversion& cv, Node* x) {
  x->parent = nullptr;  // it no longer belongs to the argument list
  switch (x->type) {
    case N_NAME: case N_WITH_FIELD: case N_INDEX: case N_FIELD: case N_DEREF: case N_FUNC_CALL: case N_PAREN:
    case N_INT_CONST: case N_REAL_CONST: case N_STRING_CONST: case N_CHAR_CONST: case N_SET: case N_NIL: case N_NOT:
      return x;
    default:
      return make_node(cv, N_PAREN, {x});
  }
}

// What the typecast's message says about x's value: the constant, or the
// expression (its ordinal, for a value that is no integer).
std::string value_subject(Node* x, const Range& value) {
  if (value.constant && value.sort == Sort::integer) return std::to_string(value.low);
  std::string text = printable(expression_text(x));
  return value.sort == Sort::integer ? text : "the ordinal of " + text;
}

std::string out_of_range(Node* x, const Range& value, const Range& type, const char* type_name) {
  std::string range = std::to_string(type.low) + ".." + std::to_string(type.high);
  if (!type.bounded) return std::string("portel cannot tell the bounds of ") + type_name;
  return value_subject(x, value) + (value.constant ? " lies" : " may lie") + " outside " + range + ", the range of " +
         type_name + ", where no standard Pascal form means what the typecast does";
}

// The standard Pascal that means the same as the typecast of x to a type of
// the range, or nullptr with the reason in why.
Node* standard_form(Conversion& cv, Node* x, const Range& type, const char* type_name, std::string& why) {
  Range value = value_range(cv, x, 0);
  if (!is_ordinal(type.sort) || (!is_ordinal(value.sort) && value.sort != Sort::unknown)) {
    std::string as = type.sort == Sort::unknown ? std::string("the type ") + type_name
                                                : std::string(sort_names[static_cast<int>(type.sort)]) + " of type " + type_name;
    why = std::string("Turbo Pascal reinterprets the bits of ") + sort_names[static_cast<int>(value.sort)] + " as " +
          as + ", which ORVEL cannot";
    return nullptr;
  }
  if (value.sort == Sort::unknown) {
    why = "portel cannot tell the type of " + printable(expression_text(x)) +
          ", so it cannot tell that a standard Pascal form means the same";
    return nullptr;
  }
  switch (type.sort) {
    case Sort::integer:
      if (!within(value, type)) break;
      return value.sort == Sort::integer ? as_factor(cv, x) : call(cv, "ord", x);
    case Sort::character:
      if (!within(value, type) && value.sort == Sort::integer && !value.constant && type.low == 0 && type.high == 255) {
        // The program's author may know better: chr(x) says what it means.
        std::string text = printable(expression_text(x));
        why = out_of_range(x, value, type, type_name) + "; write chr(" + text + ") where " + text +
              " always lies within 0..255";
        return nullptr;
      }
      if (!within(value, type)) break;
      if (value.sort == Sort::character) return as_factor(cv, x);
      return call(cv, "chr", value.sort == Sort::integer ? x : call(cv, "ord", x));
    case Sort::boolean:
      if (value.sort == Sort::boolean) return as_factor(cv, x);
      if (value.sort != Sort::integer) {
        why = std::string("standard Pascal has no form that makes a Boolean from ") + sort_names[static_cast<int>(value.sort)];
        return nullptr;
      }
      if (!within(value, type)) {
        why = value_subject(x, value) + (value.constant ? " is" : " may be") +
              " neither 0 nor 1, and only those are a Boolean that standard Pascal can make";
        return nullptr;
      }
      if (value.constant) return folded_value_node(cv, {FK_BOOLEAN, static_cast<int32_t>(value.low)});
      return call(cv, "odd", x);
    default:  // an enumeration
      if (value.sort == Sort::enumeration && value.enumeration == type.enumeration) {
        if (!within(value, type)) break;
        return as_factor(cv, x);
      }
      why = std::string("standard Pascal has no form that makes a value of an enumeration from ") +
            (value.sort == Sort::enumeration ? "another enumeration" : sort_names[static_cast<int>(value.sort)]);
      return nullptr;
  }
  why = out_of_range(x, value, type, type_name);
  return nullptr;
}

bool is_type_symbol(const Symbol* s) { return s->kind == K_TYPE || s->kind == K_BASE_TYPE || s->kind == K_STRUCT_TYPE; }

}  // namespace

Node* rewritten_typecast(Conversion& cv, Node* name, Node* args) {
  if (!name || name->type != N_NAME || !is_type_symbol(as_symbol(name->slot(0).node))) return nullptr;
  Symbol* type = as_symbol(name->slot(0).node);
  std::string text = std::string(type->name) + "(";
  for (int i = 0; i < list_count(args); i++) text += (i ? ", " : "") + expression_text(args->kid(i));
  text = printable(text + ")");
  std::string why = "a typecast takes one value";
  if (list_count(args) == 1) {
    read_library_types(cv);
    if (Node* form = standard_form(cv, args->kid(0), type_range(cv, name), type->name, why)) return form;
  }
  report_error(cv, "Typecast %s cannot be converted: %s", text.c_str(), why.c_str());
  return make_node(cv, N_FUNC_CALL, {name, args});
}
