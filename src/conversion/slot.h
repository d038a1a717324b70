// One value cell: a slot of a tree node, the value of a token, an entry of
// the parse stack.
#pragma once

#include <cstddef>
#include <cstdint>

struct Node;

// A kid or aux node (symbols and tables are nodes too), a text, or a plain
// number (a placeholder's class, a character code, a line).
union Slot {
  Node* node;
  char* text;
  intptr_t number;
  Slot* entries;  // the one cell of a list node: its entries

  Slot() : node(nullptr) {}
  Slot(std::nullptr_t) : node(nullptr) {}
  Slot(Node* n) : node(n) {}
  Slot(char* t) : text(t) {}
  Slot(int v) : number(v) {}
  Slot(long v) : number(v) {}
};
