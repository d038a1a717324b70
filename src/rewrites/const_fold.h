// Folding of constant expressions to their values, as Turbo Pascal 7 folds
// them (integers with 32-bit intermediates, reals, strings), and the node
// that stands for a folded value. Exists for an extension of the original
// dialect: the constant expressions of Turbo Pascal 4 and later.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

struct Conversion;
struct Node;
struct Symbol;

enum FoldedKind : uint8_t { FK_INTEGER, FK_CHARACTER, FK_BOOLEAN, FK_REAL, FK_STRING };

struct FoldedValue {
  FoldedValue() = default;
  FoldedValue(FoldedKind k, int32_t v) : kind(k), value(v) {}
  explicit FoldedValue(double r) : kind(FK_REAL), real(r) {}
  explicit FoldedValue(std::string s) : kind(FK_STRING), text(std::move(s)) {}

  FoldedKind kind = FK_INTEGER;
  // An integer: within 32 bits while an expression is folded, within
  // ORVEL's -32768..32767 as the expression's value; a character code
  // 0..255; 0 false, 1 true.
  int32_t value = 0;
  double real = 0;
  std::string text;  // a string's characters
};

// Where the constant stands: a constant declaration's or a typed constant's
// value may be of any kind; a bound, a case label or a set's element is an
// integer, a character or a boolean.
enum ConstantPlace : uint8_t { CP_ANY_VALUE, CP_ORDINAL };

struct FoldResult {
  bool folded = false;
  FoldedValue value;   // when folded; a string of one character is that character
  // When not folded: a text that completes
  // "Constant expression '%s' cannot be folded: %s".
  std::string reason;
  bool turbo_size = false;  // the value holds a SizeOf of Turbo Pascal's sizes
};

// The value of an expression tree as the expression rules and the constant
// rules build it; the tree is left as it is.
FoldResult fold_constant(Conversion& cv, Node* expression, ConstantPlace place = CP_ANY_VALUE);

// The Constant node of a folded value: N_INT_CONST or N_REAL_CONST, under
// N_MINUS_CONST when negative; N_CHAR_CONST; N_STRING_CONST; or an N_NAME of
// the built-in false or true.
Node* folded_value_node(Conversion& cv, const FoldedValue& v);

// The text of a real literal for a value of 0 or more: the fewest digits
// that read back as the same double, in Pascal's form (12.5, 0.1, 3.0,
// 1.0E-5, 2.5E20).
std::string real_literal_text(double value);

// Whether the symbol is an untyped set constant of the source, which portel
// makes a typed constant.
bool is_set_constant(Conversion& cv, const Symbol* s);
// Whether the symbol is a string constant with control characters that
// portel made a variable.
bool is_control_string_variable(Conversion& cv, const Symbol* s);

// The enumeration constant that a constant names, in parentheses or through
// constants declared as it; nullptr when it names none.
const Symbol* enumeration_constant_named(Node* n);
