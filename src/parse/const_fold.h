// Folding of constant expressions to their values with 16-bit integer
// arithmetic, and the node that stands for a folded value. Exists for an extension of the original dialect: the
// constant expressions of Turbo Pascal 4 and later.
#pragma once

#include <cstdint>
#include <string>

struct Conversion;
struct Node;

enum FoldedKind : uint8_t { FK_INTEGER, FK_CHARACTER, FK_BOOLEAN };

struct FoldedValue {
  FoldedKind kind = FK_INTEGER;
  int32_t value = 0;  // -32768..32767; a character code 0..255; 0 false, 1 true
};

struct FoldResult {
  bool folded = false;
  FoldedValue value;   // when folded
  // When not folded: a text that completes
  // "Constant expression '%s' cannot be folded: %s".
  std::string reason;
};

// The value of an expression tree as the expression rules and the constant
// rules build it; the tree is left as it is.
FoldResult fold_constant(Conversion& cv, Node* expression);

// The Constant node of a folded value: N_INT_CONST, N_MINUS_CONST over the
// magnitude, N_CHAR_CONST, or an N_NAME of the built-in false or true.
Node* folded_value_node(Conversion& cv, const FoldedValue& v);
