// Nodes, kids and lists. A list keeps its node when it grows (only its array
// of entries moves), so its parent's slot and its entries' parent links stay
// valid.
#include "tree/node.h"

#include <algorithm>
#include <bit>

#include "conversion/conversion.h"
#include "diag/diag.h"
#include "memory/alloc.h"

Node* make_node(Conversion& cv, int type, std::initializer_list<Slot> values) {
  int slots = node_types[type].slots;
  if (slots > 8) internal_error(cv, "Can't have %d kids\n", slots);
  int cells = type == N_LIST ? 1 : slots;
  Node* node = static_cast<Node*>(must_alloc(cv, sizeof(Node) + cells * sizeof(Slot)));
  node->type = static_cast<uint8_t>(type);
  int i = 0;
  for (Slot v : values) {
    if (i == slots) break;
    node->slot(i++) = v;
  }
  int kids = kid_count(node);
  for (i = 0; i < kids; i++)
    if (node->slot(i).node) node->slot(i).node->parent = node;
  return node;
}

Node* set_kid(Node* node, int slot_number, Node* kid) {
  node->slot(slot_number).node = kid;
  if (kid) kid->parent = node;
  return kid;
}

// The entries allocated for a list of `count` entries: a power of two, so
// that a growing list is copied only when its room is full and a long list
// costs linear time and memory rather than quadratic. The room follows the
// count rather than the capacity, which runs ahead of it: most lists keep
// the one entry they are made with. Every entry is placed within the count.
static int list_room(int count) { return count <= 1 ? 1 : static_cast<int>(std::bit_ceil(static_cast<unsigned>(count))); }

// The class of outgrown arrays that holds arrays of this room.
static int room_class(int room) {
  int k = 0;
  while ((1 << k) < room) k++;
  return k;
}

// A zero-filled array for `room` entries, an outgrown one where there is one.
static Slot* new_entries(Conversion& cv, int room) {
  Slot*& outgrown = cv.parse.tree.outgrown_entries[room_class(room)];
  Slot* entries = outgrown;
  if (!entries) return must_alloc_array<Slot>(cv, room);
  outgrown = entries[0].entries;
  std::fill(entries, entries + room, Slot());
  return entries;
}

Node* new_list(Conversion& cv, int n) {
  Node* list = make_node(cv, N_LIST);
  list->cells()->entries = new_entries(cv, list_room(n));
  list->flags1 = static_cast<uint8_t>(n);
  list->flags2 = static_cast<uint8_t>(n);
  return list;
}

Node* make_list(Conversion& cv, Node* node) {
  if (is_list(node)) return node;
  Node* list = new_list(cv, node ? 1 : 0);
  list->flags2 = 4;
  if (node) set_kid(list, 0, node);
  return list;
}

// One more entry counted in a list below LIST_LIMIT; the caller places it.
static Node* grow_by_one(Conversion& cv, Node* list) {
  int count = list_count(list);
  if (count == list_capacity(list)) {
    int capacity = list_capacity(list) + 4 > LIST_LIMIT ? LIST_LIMIT : list_capacity(list) + 4;
    list->flags2 = static_cast<uint8_t>(capacity);
  }
  // The room is full when the count is a power of two (tested without a
  // population count, which the baseline instruction set makes a call).
  if (count != 0 && (count & (count - 1)) == 0) {
    int room = count;
    Slot*& entries = list->cells()->entries;
    Slot* grown = new_entries(cv, 2 * room);
    std::copy(entries, entries + room, grown);
    Slot*& outgrown = cv.parse.tree.outgrown_entries[room_class(room)];
    entries[0].entries = outgrown;
    outgrown = entries;
    entries = grown;
  }
  list->flags1 = static_cast<uint8_t>(count + 1);
  return list;
}

Node* growlist(Conversion& cv, Node* list) {
  if (list_count(list) == LIST_LIMIT)
    internal_error(cv, "growlist(%lx) on full list", reinterpret_cast<unsigned long>(list));
  return grow_by_one(cv, list);
}

Node* continuation_list(Conversion& cv, Node* full_list) {
  Node*& last = full_list->slot(LIST_LIMIT - 1).node;
  if (!is_continuation(last)) {
    Node* text = make_node(cv, N_TEXT, {copy_string(cv, continuation_text)});
    Node* block = make_node(cv, N_SHOWN_BLOCK, {text, make_list(cv, last)});
    block->flags1 |= CONTINUATION_FLAG1;
    set_kid(full_list, LIST_LIMIT - 1, block);
  }
  return last->kid(1);
}

// The entries of a list item, in order; a continuation block among them
// gives its contents. The continuation that ends a list is followed in a
// loop rather than by recursion, since a long list nests one level per
// LIST_LIMIT - 1 entries.
static Node* append_entries(Conversion& cv, Node* target, const Node* item) {
  while (item) {
    int n = list_count(item);
    const Node* next = nullptr;
    for (int i = 0; i < n; i++) {
      Node* entry = item->kid(i);
      if (!entry) continue;
      if (i == n - 1 && is_continuation(entry) && is_list(entry->kid(1)))
        next = entry->kid(1);
      else
        target = list_append(cv, target, entry);
    }
    item = next;
  }
  return target;
}

void truncate_list(Conversion& cv, Node* list, int count) {
  for (int i = count; i < list_count(list); i++) list->slot(i).node = nullptr;
  list->flags1 = static_cast<uint8_t>(count);
  cv.parse.tree.continued_head = cv.parse.tree.continued_tail = nullptr;
}

// A full list passes the entry on to its continuation, nested once more for
// each LIST_LIMIT - 1 entries; this costs nothing until a list is full.
Node* list_append(Conversion& cv, Node* target, Node* item) {
  if (!is_list(target)) target = make_list(cv, target);
  if (is_list(item)) return append_entries(cv, target, item);
  if (is_continuation(item)) return append_entries(cv, target, item->kid(1));
  Node* list = target;
  if (list_count(list) == LIST_LIMIT) {
    if (list == cv.parse.tree.continued_head) list = cv.parse.tree.continued_tail;
    while (list_count(list) == LIST_LIMIT) list = continuation_list(cv, list);
    cv.parse.tree.continued_head = target;
    cv.parse.tree.continued_tail = list;
  }
  grow_by_one(cv, list);
  set_kid(list, list_count(list) - 1, item);
  return target;
}

Node* as_list(Conversion& cv, Node* node) { return is_list(node) ? node : make_list(cv, node); }

static bool is_lone_placeholder(const Node* n) {
  return is_list(n) && list_count(n) == 1 && is_placeholder(n->kid(0));
}

Node* join_lists(Conversion& cv, Node* a, Node* b) {
  if (!b) return a ? as_list(cv, a) : nullptr;
  if (!a) return as_list(cv, b);
  if (is_placeholder(b)) return as_list(cv, a);
  if (is_placeholder(a)) return as_list(cv, b);
  if (is_lone_placeholder(b)) return as_list(cv, a);
  if (is_lone_placeholder(a)) return as_list(cv, b);
  return list_append(cv, a, b);
}

int kid_count(const Node* node) {
  if (node->type == N_LIST) return list_count(node);
  if (node->type == N_HIDDEN_BLOCK) return 2;
  return node_types[node->type].kids;
}

int slot_count(const Node* node) {
  if (node->type == N_LIST) return list_count(node);
  return node_types[node->type].slots;
}

int get_kidnum(Conversion& cv, const Node* node) {
  const Node* parent = node->parent;
  int n = slot_count(parent);
  for (int i = 0; i < n; i++)
    if (parent->slot(i).node == node) return i;
  internal_error(cv, "get_kidnum: Could not find %lx in parent %lx", reinterpret_cast<unsigned long>(node),
                 reinterpret_cast<unsigned long>(parent));
}

Node* node_scope(const Node* node) { return node->slot(node_types[node->type].kids).node; }

Node* node_declarations(const Node* node) { return node->kid(node_types[node->type].kids - 2); }

Node* make_placeholder(Conversion& cv, int syntactic_class) { return make_node(cv, N_PLACEHOLDER, {syntactic_class}); }

Node* comment_element(Conversion& cv, char* text) {
  return make_node(cv, N_COMMENT, {make_node(cv, N_TEXT, {text})});
}


// In a full list the entry pushed off the end goes to the front of its
// continuation, where an insertion at the continuation's own place goes too.
Node* list_insert(Conversion& cv, Node* list, int index, Node* node) {
  if (list_count(list) == LIST_LIMIT) {
    Node* continuation = continuation_list(cv, list);
    if (index >= LIST_LIMIT - 1) {
      list_insert(cv, continuation, index - (LIST_LIMIT - 1), node);
      return list;
    }
    list_insert(cv, continuation, 0, list->kid(LIST_LIMIT - 2));
    for (int i = LIST_LIMIT - 2; i > index; i--) set_kid(list, i, list->kid(i - 1));
    set_kid(list, index, node);
    return list;
  }
  list = growlist(cv, list);
  for (int i = list_count(list) - 1; i > index; i--) set_kid(list, i, list->kid(i - 1));
  set_kid(list, index, node);
  return list;
}

Node* insert_or_fill(Conversion& cv, Node* list, int index, Node* node) {
  if (list_count(list) != 1 || !is_placeholder(list->kid(0))) return list_insert(cv, list, index, node);
  set_kid(list, 0, node);
  return list;
}

// The topmost node (the one without a parent) is never compared.
bool is_inside(Conversion&, const Node* node, const Node* start) {
  for (const Node* n = start; n && n->parent; n = n->parent)
    if (n == node) return true;
  return false;
}

// An expression nests only as deep as the parse that built it.
Node* copy_tree(Conversion& cv, const Node* node) {
  if (!node) return nullptr;
  if (node->type == N_SYMBOL) internal_error(cv, "copy_tree: a declared name in an expression");
  if (node->type == N_LIST) {
    Node* list = make_list(cv, nullptr);
    for (int i = 0; i < list_count(node); i++) list = list_append(cv, list, copy_tree(cv, node->kid(i)));
    return list;
  }
  Node* copy = make_node(cv, node->type);
  copy->flags1 = node->flags1;
  copy->flags2 = node->flags2;
  int kids = kid_count(node);
  for (int i = 0; i < slot_count(node); i++) {
    if (i < kids)
      set_kid(copy, i, copy_tree(cv, node->kid(i)));
    else
      copy->slot(i) = node->slot(i);
  }
  return copy;
}
