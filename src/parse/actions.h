// The interface between the parse loop and the rule actions.
#pragma once

#include "tree/node.h"

struct Conversion;

// An action receives the values of its rule's right side in v[1] .. v[n]
// ($1 .. $n) and the value just below them in v[0] ($0). result ($$) holds
// $1 when the action starts.
using RuleAction = void (*)(Conversion& cv, Slot* v, Slot& result);

struct Rule {
  int number;
  const char* text;   // the rule as the grammar writes it
  RuleAction action;  // nullptr: $$ stays $1
};

constexpr int rule_count = 366;  // rule 0 is the start rule
extern const Rule rule_table[rule_count];

// After a source's parse: a goto to a label that labels no statement is an
// error at the goto's line.
void check_label_uses(Conversion& cv);
