// The program tree: nodes with kids and aux slots, list nodes, and the
// operations that build and grow them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "conversion/slot.h"
#include "tree/catalogue.h"

struct Conversion;
struct Node;
struct Symbol;

// A node's slots follow it in the same block. A list's entries live apart,
// so that the list node stays where it is when they grow: its one cell
// points at them.
struct Node {
  uint8_t type = 0;
  uint8_t flags1 = 0;  // a list's count
  uint8_t flags2 = 0;  // a list's capacity
  // Of a symbol table: its place in the conversion's symbol index plus one,
  // or 0 while it has none. Of a name the source names (N_NAME): the line
  // it stands on, for a message about its place. It fills room that the
  // parent's alignment leaves anyway.
  uint32_t index_number = 0;
  Node* parent = nullptr;

  Slot* cells() { return reinterpret_cast<Slot*>(this + 1); }
  const Slot* cells() const { return reinterpret_cast<const Slot*>(this + 1); }
  Slot* slots() { return type == N_LIST ? cells()->entries : cells(); }
  const Slot* slots() const { return type == N_LIST ? cells()->entries : cells(); }
  Slot& slot(int i) { return slots()[i]; }
  const Slot& slot(int i) const { return slots()[i]; }
  Node* kid(int i) const { return slot(i).node; }
};
static_assert(sizeof(Node) % alignof(Slot) == 0, "slots follow the node");

// flags2 bits. A hidden block (N_HIDDEN_BLOCK) whose contents the editor
// keeps out of sight; and, in a save file, an extension block that follows
// the flag bytes of a node or symbol.
constexpr uint8_t HIDDEN_FLAG2 = 0x02;
constexpr uint8_t EXTENSION_FLAG2 = 0x01;

// A save file counts a list's entries in a byte, so a list holds at most
// this many. A longer list of a class that takes shown blocks continues in a
// shown block that stands as its last entry (see list_append).
constexpr int LIST_LIMIT = 255;
// flags1 bit of a shown block that portel made to continue a full list, so
// that a shown block the program itself wrote is never taken for one. The
// writer never saves this bit, so the editor sees an ordinary shown block.
constexpr uint8_t CONTINUATION_FLAG1 = 0x10;
// The text that a continuation block shows in the editor.
constexpr const char* continuation_text = "continued";

// List nodes keep their entry count and capacity in the two flag bytes.
inline int list_count(const Node* list) { return list->flags1; }
inline int list_capacity(const Node* list) { return list->flags2; }
inline bool is_list(const Node* n) { return n && n->type == N_LIST; }
inline bool is_placeholder(const Node* n) { return n && n->type == N_PLACEHOLDER; }
inline bool is_continuation(const Node* n) {
  return n && (n->flags1 & CONTINUATION_FLAG1) && n->type == N_SHOWN_BLOCK;
}
// Whether a list has passed LIST_LIMIT entries: its last entry continues it.
inline bool has_continuation(const Node* list) {
  return list_count(list) == LIST_LIMIT && is_continuation(list->kid(LIST_LIMIT - 1));
}

Node* make_node(Conversion& cv, int type, std::initializer_list<Slot> values = {});
Node* set_kid(Node* node, int slot_number, Node* kid);
Node* new_list(Conversion& cv, int n);
Node* make_list(Conversion& cv, Node* node);
Node* growlist(Conversion& cv, Node* list);
// Appends the item, or the entries of a list item (the contents of a
// continuation block among them), and answers the list. A full list
// continues in a continuation block at its last place: its last entry moves
// into the block's list, which takes the new entry and those after it.
Node* list_append(Conversion& cv, Node* target, Node* item);
// The list of a full list's continuation block, made when first needed.
Node* continuation_list(Conversion& cv, Node* full_list);
// Keeps the first count entries of a list; the others are dropped from it.
void truncate_list(Conversion& cv, Node* list, int count);
Node* as_list(Conversion& cv, Node* node);
Node* join_lists(Conversion& cv, Node* a, Node* b);
int kid_count(const Node* node);
int slot_count(const Node* node);
int get_kidnum(Conversion& cv, const Node* node);
Node* node_scope(const Node* node);
Node* node_declarations(const Node* node);
// The kid of a program's or routine's heading comments.
inline int routine_comment_kid(const Node* routine) { return node_types[routine->type].kids - 3; }
// A placeholder standing for an empty slot of the given syntactic class.
Node* make_placeholder(Conversion& cv, int syntactic_class);
// A copy of an expression or variable access: every node below it copied,
// its aux slots (symbols, texts, numbers) shared.
Node* copy_tree(Conversion& cv, const Node* node);
// A comment element: N_COMMENT(N_TEXT(text)).
Node* comment_element(Conversion& cv, char* text);
// Inserts node at entry index, moving the later entries up; answers the list.
Node* list_insert(Conversion& cv, Node* list, int index, Node* node);
// As list_insert, but an empty slot that the list holds alone gives way to the node.
Node* insert_or_fill(Conversion& cv, Node* list, int index, Node* node);
// Whether node is met walking up from start through nodes that still have a parent.
bool is_inside(Conversion& cv, const Node* node, const Node* start);

// Visits the node and every node below it in pre-order, kids in order;
// visit(node) answers whether to go on into that node's kids. The walk keeps
// a stack of its own, so a deeply nested tree (a long chain of operators
// builds one) never exhausts the native stack.
template <typename Visit>
void walk_tree(Node* root, Visit visit) {
  std::vector<Node*> stack{root};
  while (!stack.empty()) {
    Node* node = stack.back();
    stack.pop_back();
    if (!node || !visit(node)) continue;
    for (int i = kid_count(node); i-- > 0;) stack.push_back(node->kid(i));
  }
}
