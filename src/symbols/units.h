// Questions about the units (Turbo Pascal 4 to 7) that a run has read:
// which unit a table of the scope stack is, and the order of their
// initialization.
#pragma once

#include <vector>

#include "conversion/library.h"

struct Conversion;
struct Node;

// The unit whose table the entry is, among the units of the current
// source's clauses; null for any other entry.
Unit* unit_of_table(const Conversion& cv, const Node* entry);

// The order in which Turbo Pascal initializes the program's units: each
// after the units it uses.
std::vector<Unit*> initialization_order(Conversion& cv);
