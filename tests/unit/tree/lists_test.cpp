// Nodes, lists and the catalogue's shapes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory/alloc.h"
#include "parse/helpers.h"
#include "support.h"

static Node* text(TestConversion& t, const char* s) { return make_node(t.cv, N_TEXT, {copy_string(t.cv, s)}); }

TEST(Lists, MakeList) {
  TestConversion t;
  Node* empty = make_list(t.cv, nullptr);
  EXPECT_EQ(empty->type, N_LIST);
  EXPECT_EQ(list_count(empty), 0);
  EXPECT_EQ(list_capacity(empty), 4);
  EXPECT_EQ(make_list(t.cv, empty), empty);
  Node* x = text(t, "x");
  Node* one = make_list(t.cv, x);
  EXPECT_EQ(list_count(one), 1);
  EXPECT_EQ(x->parent, one);
}

TEST(Lists, CapacitiesGrowByFourUpTo255ThenGrowlistsFullListError) {
  TestConversion t;
  Node* holder = make_node(t.cv, N_COMPOUND);
  Node* list = make_list(t.cv, nullptr);
  set_kid(holder, 0, list);
  std::vector<int> capacities;
  for (int i = 0; i < 255; i++) {
    list = list_append(t.cv, list, text(t, "e"));
    if (capacities.empty() || capacities.back() != list_capacity(list)) capacities.push_back(list_capacity(list));
  }
  EXPECT_EQ(capacities.front(), 4);
  EXPECT_EQ(capacities[1], 8);
  EXPECT_EQ(capacities[capacities.size() - 2], 252);
  EXPECT_EQ(capacities.back(), 255);
  EXPECT_EQ(list_count(list), 255);
  // After every growth the parent's slot and each entry's parent are the list callers continue with.
  EXPECT_EQ(holder->kid(0), list);
  for (int i = 0; i < 255; i++) ASSERT_EQ(list->kid(i)->parent, list);
  EXPECT_EQ(get_kidnum(t.cv, list->kid(254)), 254);

  // growlist itself never goes past the limit (list_append continues a full list instead).
  EXPECT_EQ(abort_status([&] { growlist(t.cv, list); }), 1);
  EXPECT_NE(t.errors().find("Internal error:growlist("), std::string::npos);
  EXPECT_NE(t.errors().find(") on full list\n"), std::string::npos);
}

// Lists made after others grew take over the arrays those outgrew: they
// start empty, and the grown lists keep their entries.
TEST(Lists, NewListsAfterGrowthStartEmptyAndLeaveOthersAlone) {
  TestConversion t;
  Node* grown = make_list(t.cv, nullptr);
  for (const char* s : {"a", "b", "c", "d", "e"}) grown = list_append(t.cv, grown, text(t, s));
  std::vector<Node*> made;
  for (int n : {1, 2, 3, 4, 1, 2}) {
    Node* list = new_list(t.cv, n);
    for (int i = 0; i < n; i++) EXPECT_EQ(list->kid(i), nullptr) << n;
    for (int i = 0; i < n; i++) set_kid(list, i, text(t, "new"));
    made.push_back(list);
  }
  ASSERT_EQ(list_count(grown), 5);
  std::string texts;
  for (int i = 0; i < 5; i++) texts += grown->kid(i)->slot(0).text;
  EXPECT_EQ(texts, "abcde");
  for (Node* list : made)
    for (int i = 0; i < list_count(list); i++) EXPECT_STREQ(list->kid(i)->slot(0).text, "new");
}

TEST(Lists, AppendFlattensNestedLists) {
  TestConversion t;
  Node* a = text(t, "a");
  Node* b = text(t, "b");
  Node* c = text(t, "c");
  Node* inner = make_list(t.cv, b);
  inner = list_append(t.cv, inner, c);
  Node* middle = make_list(t.cv, nullptr);
  middle = growlist(t.cv, middle);
  set_kid(middle, 0, inner);  // a list whose entry is a list
  Node* result = list_append(t.cv, a, middle);
  ASSERT_EQ(list_count(result), 3);
  EXPECT_EQ(result->kid(0), a);
  EXPECT_EQ(result->kid(1), b);
  EXPECT_EQ(result->kid(2), c);
  EXPECT_EQ(c->parent, result);
}

// ---- Lists past 255 entries ----

// A list's shape as counts: a list that continues shows its own 254 entries,
// then its continuation's shape in parentheses ("254+(2)" holds 256).
static std::string shape(const Node* list) {
  if (!has_continuation(list)) return std::to_string(list_count(list));
  return "254+(" + shape(list->kid(254)->kid(1)) + ")";
}

// The texts of a list in order, its continuations read through; every
// parent link and every continuation's text is checked on the way.
static std::string texts_of(const Node* list) {
  std::string s;
  for (int i = 0; i < list_count(list); i++) {
    const Node* e = list->kid(i);
    EXPECT_EQ(e->parent, list);
    if (is_continuation(e)) {
      EXPECT_EQ(i, 254);
      EXPECT_STREQ(e->kid(0)->slot(0).text, "continued");
      EXPECT_EQ(e->kid(0)->parent, e);
      EXPECT_EQ(e->kid(1)->parent, e);
      s += texts_of(e->kid(1));
    } else {
      s += std::string(e->slot(0).text) + " ";
    }
  }
  return s;
}

static std::string numbered(int from, int to) {
  std::string s;
  for (int i = from; i < to; i++) s += "e" + std::to_string(i) + " ";
  return s;
}

static Node* appended(TestConversion& t, int n, int first = 0) {
  Node* list = make_list(t.cv, nullptr);
  for (int i = first; i < first + n; i++) list = list_append(t.cv, list, text(t, ("e" + std::to_string(i)).c_str()));
  return list;
}

TEST(LongLists, AppendingPastTheLimitContinuesInNestedBlocks) {
  const struct {
    int entries;
    const char* shape;
  } cases[] = {
      {254, "254"}, {255, "255"}, {256, "254+(2)"}, {509, "254+(255)"}, {510, "254+(254+(2))"},
      {600, "254+(254+(92))"},
  };
  for (const auto& c : cases) {
    TestConversion t;
    Node* list = appended(t, c.entries);
    EXPECT_EQ(shape(list), c.shape) << c.entries;
    EXPECT_EQ(texts_of(list), numbered(0, c.entries)) << c.entries;
  }
}

TEST(LongLists, TheContinuationIsAShownBlockMarkedAsOne) {
  TestConversion t;
  Node* block = appended(t, 256)->kid(254);
  EXPECT_EQ(block->type, N_SHOWN_BLOCK);
  EXPECT_EQ(block->flags1, CONTINUATION_FLAG1);
  EXPECT_EQ(block->flags2, 0);
  EXPECT_EQ(block->kid(0)->type, N_TEXT);
}

// A shown block that the program wrote stands as an entry like any other:
// the list continues after it, it is not continued into.
TEST(LongLists, AWrittenShownBlockIsNotAContinuation) {
  TestConversion t;
  Node* list = appended(t, 254);
  Node* written = make_node(t.cv, N_SHOWN_BLOCK, {text(t, "mine"), make_list(t.cv, text(t, "inside"))});
  list = list_append(t.cv, list, written);
  list = list_append(t.cv, list, text(t, "after"));
  EXPECT_EQ(shape(list), "254+(2)");
  Node* continuation = list->kid(254)->kid(1);
  EXPECT_EQ(continuation->kid(0), written);
  EXPECT_EQ(list_count(written->kid(1)), 1);
  EXPECT_STREQ(continuation->kid(1)->slot(0).text, "after");

  Node* target = make_list(t.cv, text(t, "x"));
  target = list_append(t.cv, target, make_list(t.cv, written));  // appended whole, not opened
  EXPECT_EQ(list_count(target), 2);
  EXPECT_EQ(target->kid(1), written);
}

// Appending a list that continues adds its entries, the continuations' ones
// included, and no continuation block of its own: the entries are spilt
// again where they land.
TEST(LongLists, AppendingAContinuedListFlattensItsContinuations) {
  const struct {
    int before, appended;
    const char* shape;
  } cases[] = {
      {0, 600, "254+(254+(92))"}, {10, 600, "254+(254+(102))"}, {253, 256, "254+(255)"}, {1, 256, "254+(3)"},
  };
  for (const auto& c : cases) {
    TestConversion t;
    Node* item = appended(t, c.appended, c.before);
    Node* list = c.before ? appended(t, c.before) : nullptr;
    list = list_append(t.cv, list, item);
    EXPECT_EQ(shape(list), c.shape) << c.before << "+" << c.appended;
    EXPECT_EQ(texts_of(list), numbered(0, c.before + c.appended)) << c.before << "+" << c.appended;
  }
  TestConversion t;
  Node* block = appended(t, 300)->kid(254);  // a continuation appended alone gives its contents
  Node* list = list_append(t.cv, text(t, "e253"), block);
  EXPECT_EQ(texts_of(list), numbered(253, 300));
}

// A list cut short and filled again continues in a block of its own, not in
// the one it lost.
TEST(LongLists, AListCutShortContinuesAfresh) {
  TestConversion t;
  Node* list = appended(t, 600);
  truncate_list(t.cv, list, 10);
  EXPECT_EQ(shape(list), "10");
  for (int i = 10; i < 310; i++) list = list_append(t.cv, list, text(t, ("e" + std::to_string(i)).c_str()));
  EXPECT_EQ(shape(list), "254+(56)");
  EXPECT_EQ(texts_of(list), numbered(0, 310));
}

// Inserting into a full list pushes its last own entry to the front of the
// continuation; an insertion at the continuation's place goes there too.
TEST(LongLists, InsertingIntoAFullList) {
  const struct {
    int entries, at;
    const char* shape;
    int expected_at;  // where the new entry stands in the list read through
  } cases[] = {
      {254, 0, "255", 0}, {255, 0, "254+(2)", 0}, {255, 100, "254+(2)", 100}, {255, 254, "254+(2)", 254},
      {256, 0, "254+(3)", 0},  {509, 3, "254+(254+(2))", 3}, {600, 254, "254+(254+(93))", 254},
  };
  for (const auto& c : cases) {
    TestConversion t;
    Node* list = appended(t, c.entries);
    list = list_insert(t.cv, list, c.at, text(t, "new"));
    EXPECT_EQ(shape(list), c.shape) << c.entries << " at " << c.at;
    EXPECT_EQ(texts_of(list), numbered(0, c.expected_at) + "new " + numbered(c.expected_at, c.entries))
        << c.entries << " at " << c.at;
  }
}

TEST(Lists, JoinLists) {
  TestConversion t;
  EXPECT_EQ(join_lists(t.cv, nullptr, nullptr), nullptr);

  Node* s1 = text(t, "s1");
  Node* statements = make_list(t.cv, s1);
  Node* ph = make_placeholder(t.cv, CL_STATEMENT);
  EXPECT_EQ(join_lists(t.cv, statements, ph), statements);             // b a placeholder
  EXPECT_EQ(list_count(statements), 1);

  Node* x = text(t, "x");
  Node* lone = make_list(t.cv, make_placeholder(t.cv, CL_STATEMENT));
  Node* joined = join_lists(t.cv, lone, x);                              // a a lone placeholder
  ASSERT_TRUE(is_list(joined));
  EXPECT_NE(joined, lone);
  ASSERT_EQ(list_count(joined), 1);
  EXPECT_EQ(joined->kid(0), x);

  Node* y = text(t, "y");
  Node* only_a = join_lists(t.cv, y, nullptr);                           // b absent
  EXPECT_EQ(list_count(only_a), 1);
  Node* z = text(t, "z");
  EXPECT_EQ(list_count(join_lists(t.cv, nullptr, z)), 1);                 // a absent
  Node* w = text(t, "w");
  EXPECT_EQ(join_lists(t.cv, make_placeholder(t.cv, CL_STATEMENT), make_list(t.cv, w))->kid(0), w);  // a a placeholder
  Node* v = text(t, "v");
  Node* kept = make_list(t.cv, v);
  EXPECT_EQ(join_lists(t.cv, kept, make_list(t.cv, make_placeholder(t.cv, CL_STATEMENT))), kept);  // b a lone placeholder

  Node* both = join_lists(t.cv, make_list(t.cv, text(t, "p")), make_list(t.cv, text(t, "q")));
  EXPECT_EQ(list_count(both), 2);                                        // appended entry by entry
}

TEST(Nodes, KidsSlotsAndParents) {
  TestConversion t;
  Node* zero = make_node(t.cv, N_NIL);
  EXPECT_EQ(slot_count(zero), 0);
  Node* a = text(t, "a");
  Node* add = make_node(t.cv, N_ADD, {a});
  EXPECT_EQ(add->kid(1), nullptr);
  EXPECT_EQ(add->slot(2).node, nullptr);
  EXPECT_EQ(a->parent, add);
  Node* w = make_node(t.cv, N_WITH);
  Node* wf = make_node(t.cv, N_WITH_FIELD, {nullptr, w});
  EXPECT_EQ(w->parent, nullptr);  // aux slots never link
  EXPECT_EQ(wf->slot(1).node, w);
  // get_kidnum finds a node held in an aux slot too.
  Node* holder = make_node(t.cv, N_HIDDEN_BLOCK);
  Node* contents = make_list(t.cv, nullptr);
  set_kid(holder, 1, contents);
  EXPECT_EQ(get_kidnum(t.cv, contents), 1);
  EXPECT_EQ(kid_count(holder), 2);
}

TEST(Catalogue, Shapes) {
  struct Row {
    int code;
    const char* name;
    int kids, slots;
    uint16_t flags;
  } rows[] = {
      {N_CODE_ROOT, "N_CODE_ROOT", 1, 1, 0x0004}, {N_PROGRAM, "N_PROGRAM", 5, 7, 0x0306},
      {N_PROCEDURE, "N_PROCEDURE", 5, 7, 0x0207}, {N_FUNCTION, "N_FUNCTION", 6, 8, 0x0207},
      {N_INT_CONST, "N_INT_CONST", 0, 2, 0x0000}, {N_REAL_CONST, "N_REAL_CONST", 0, 5, 0x0000},
      {N_RECORD_TYPE, "N_RECORD_TYPE", 1, 3, 0x0103}, {N_HIDDEN_BLOCK, "N_HIDDEN_BLOCK", 1, 2, 0x0104},
      {N_WITH_FIELD, "N_WITH_FIELD", 0, 2, 0x0000}, {N_RANGE, "N_RANGE", 2, 3, 0x00C0},
      {N_PLACEHOLDER, "N_PLACEHOLDER", 0, 1, 0x0000}, {N_SYMBOL, "N_SYMBOL", 0, 0, 0x0000},
      {N_LIST, "N_LIST", 0, 0, 0x0110}, {105, "N_INVALID_105", 0, 0, 0x0006},
  };
  for (const Row& r : rows) {
    EXPECT_STREQ(node_types[r.code].name, r.name);
    EXPECT_EQ(node_types[r.code].kids, r.kids) << r.name;
    EXPECT_EQ(node_types[r.code].slots, r.slots) << r.name;
    EXPECT_EQ(node_types[r.code].flags, r.flags) << r.name;
  }
  TestConversion t;
  Node* f = make_node(t.cv, N_FUNCTION);
  Node* p = make_node(t.cv, N_PROCEDURE);
  Node* table = make_node(t.cv, N_SYMTAB);
  f->slot(6).node = table;
  p->slot(5).node = table;
  EXPECT_EQ(node_scope(f), table);
  EXPECT_EQ(node_scope(p), table);
  int scopes = 0;
  for (int code = 0; code < node_type_count; code++) scopes += is_scope_type(code);
  EXPECT_EQ(scopes, 8);  // 2, 7, 8, 25, 31, 32, 42 and 105
  EXPECT_STREQ(class_names[CL_STATEMENT], "Statement");
  EXPECT_STREQ(class_names[CL_ROUTINE_COMMENT], "{Comment that says what the routine does}");
  EXPECT_EQ(class_names[21], nullptr);
}
