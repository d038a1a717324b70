// The index by name of the larger symbol tables: lookups and declarations in
// tables long enough to be indexed answer what a walk of the chain answers,
// through shadowing, takeovers, hidden and clashing symbols, the small model,
// with statements and chains relinked at either end.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "names/name_table.h"
#include "symbols/symbol.h"
#include "symbols_support.h"
#include "tree/node.h"

namespace {

// Enough symbols to make a table indexed, with names no test looks up.
void fill(Conversion& cv, Node* table, const char* prefix, int n = 40) {
  for (int i = 0; i < n; i++) declare_symbol(cv, (prefix + std::to_string(i)).c_str(), K_VAR, table);
}

// The chain walk that the index stands in for: the first symbol with the
// hash and the name that is not marked as never found.
Symbol* walked_find(Node* table, const char* name) {
  uint8_t h = name_hash(name);
  for (Symbol* s = table_first(table); s; s = s->next)
    if (s->hash == h && names_equal(s->name, name) && !(s->flags1 & SYM_NOT_FOUND)) return s;
  return nullptr;
}

Symbol* last_of(Node* table) {
  Symbol* last = nullptr;
  for (Symbol* s = table_first(table); s; s = s->next) last = s;
  return last;
}

// Links a symbol in front of a chain, as the library merge does.
Symbol* put_in_front(Conversion& cv, Node* table, const char* name, int kind) {
  Symbol* s = new_symbol(cv, name, kind);
  s->next = table_first(table);
  table->slot(0).node = s;
  return s;
}

struct IndexedProgram : SymbolConversion {
  Node* routine_table = new_symtab(cv);
  IndexedProgram(bool small_model = true) : SymbolConversion(small_model) { fill(cv, program_table, "global"); }
  void open_routine() {
    fill(cv, routine_table, "local");
    push_scope(cv, routine_table, true);
  }
};

}  // namespace

TEST(SymbolIndex, InnerDeclarationsShadowOuterOnes) {
  IndexedProgram t;
  Symbol* global = declare_symbol(t.cv, "x", K_VAR, t.program_table);
  t.open_routine();
  Symbol* local = declare_symbol(t.cv, "X", K_VALUE_PARAM, t.routine_table);
  EXPECT_EQ(t.quiet_lookup("x"), local);
  EXPECT_EQ(t.quiet_lookup("global7"), as_symbol(walked_find(t.program_table, "GLOBAL7")));
  pop_scope(t.cv);
  EXPECT_EQ(t.quiet_lookup("x"), global);
  EXPECT_EQ(t.errors(), "");
}

TEST(SymbolIndex, AGlobalDeclarationTakesAnUndeclaredNameOver) {
  IndexedProgram t;
  t.open_routine();
  Symbol* used = t.use("later");  // entered in the program's table, at its end
  EXPECT_EQ(used->kind, K_UNDECLARED);
  EXPECT_EQ(last_of(t.program_table), used);
  pop_scope(t.cv);
  int length = chain_length(t.program_table);
  EXPECT_EQ(declare_symbol(t.cv, "LATER", K_VAR, t.program_table), used);
  EXPECT_EQ(used->kind, K_VAR);
  EXPECT_EQ(chain_length(t.program_table), length);
  // A later declaration in the routine's own table is a new symbol.
  Symbol* local = declare_symbol(t.cv, "later", K_VAR, t.routine_table);
  EXPECT_NE(local, used);
  EXPECT_EQ(last_of(t.routine_table), local);
  EXPECT_EQ(t.errors(), "(t.pas)4: Symbol 'later' has not been declared\n");
}

TEST(SymbolIndex, ARedeclaredNameIsFoundFirstUntilHidden) {
  IndexedProgram t;
  Symbol* first = declare_symbol(t.cv, "dup", K_VAR, t.program_table);
  Symbol* second = declare_symbol(t.cv, "Dup", K_CONST, t.program_table);
  EXPECT_NE(first, second);
  EXPECT_EQ(t.errors(), "(t.pas)4: Symbol Dup redeclared\n");
  EXPECT_EQ(t.quiet_lookup("dup"), first);
  first->flags1 |= SYM_NOT_FOUND;  // as the merge hides a clashing library symbol
  EXPECT_EQ(t.quiet_lookup("dup"), second);
  second->flags1 |= SYM_NOT_FOUND;
  EXPECT_EQ(t.quiet_lookup("dup"), t.cv.builtins.undefined_symbol);
  first->flags1 &= ~SYM_NOT_FOUND;
  EXPECT_EQ(t.quiet_lookup("dup"), first);
}

TEST(SymbolIndex, HiddenNamesLeaveTheWayToOuterScopes) {
  IndexedProgram t;
  Symbol* integer = t.quiet_lookup("integer");
  ASSERT_EQ(integer->number, -1);
  Symbol* mine = declare_symbol(t.cv, "integer", K_TYPE, t.program_table);
  EXPECT_EQ(t.quiet_lookup("Integer"), mine);
  mine->flags1 |= SYM_NOT_FOUND;
  EXPECT_EQ(t.quiet_lookup("Integer"), integer);
}

TEST(SymbolIndex, AKind23SymbolFirstInItsTableHidesTheWholeTable) {
  IndexedProgram t;
  Symbol* global = declare_symbol(t.cv, "h", K_VAR, t.program_table);
  t.open_routine();
  Symbol* hidden = put_in_front(t.cv, t.routine_table, "h", K_HIDDEN);
  Symbol* later = declare_symbol(t.cv, "h", K_VAR, t.routine_table);  // reported: the hidden one is no takeover
  EXPECT_NE(later, hidden);
  EXPECT_EQ(find_symbol(t.cv, t.routine_table, "h", name_hash("h")), hidden);
  EXPECT_EQ(t.quiet_lookup("h"), global);
}

TEST(SymbolIndex, LargeModelBuiltinsStayHiddenInTheSmallModel) {
  IndexedProgram small(true), large(false);
  EXPECT_EQ(small.quiet_lookup("Hi"), small.cv.builtins.undefined_symbol);
  EXPECT_EQ(small.use("hi")->kind, K_UNDECLARED);
  EXPECT_EQ(large.quiet_lookup("Hi")->number, -150);
}

TEST(SymbolIndex, FieldsOfALargeRecordAreFoundThroughAWith) {
  IndexedProgram t;
  Node* fields = new_symtab(t.cv);
  fill(t.cv, fields, "field");
  Symbol* f = declare_symbol(t.cv, "f", K_FIELD, fields);
  Symbol* r = declare_symbol(t.cv, "r", K_VAR, t.program_table);
  r->sym_type = make_node(t.cv, N_RECORD_TYPE, {nullptr, fields});
  Symbol* q = declare_symbol(t.cv, "q", K_VAR, t.program_table);
  Node* with = push_scope(t.cv, make_node(t.cv, N_WITH, {make_node(t.cv, N_NAME, {r}), nullptr}), false);

  Node* field = make_name_ref(t.cv, "F");
  EXPECT_EQ(field->type, N_WITH_FIELD);
  EXPECT_EQ(field->slot(0).node, f);
  EXPECT_EQ(field->slot(1).node, with);
  Node* outer = make_name_ref(t.cv, "q");
  EXPECT_EQ(outer->type, N_NAME);
  EXPECT_EQ(outer->slot(0).node, q);
  EXPECT_EQ(make_field_ref(t.cv, make_node(t.cv, N_NAME, {r}), "field30")->kid(1)->slot(0).node,
            walked_find(fields, "field30"));
}

TEST(SymbolIndex, ChainsRelinkedAtEitherEndAreFollowed) {
  IndexedProgram t;
  Symbol* old_a = declare_symbol(t.cv, "a", K_VAR, t.program_table);
  EXPECT_EQ(t.quiet_lookup("a"), old_a);
  // In front, as the merge puts library names: the new symbol answers.
  Symbol* front = put_in_front(t.cv, t.program_table, "A", K_CONST);
  EXPECT_EQ(t.quiet_lookup("a"), front);
  // Linked at the end by hand, as a reader builds a chain.
  Symbol* tail = new_symbol(t.cv, "tail", K_VAR);
  last_of(t.program_table)->next = tail;
  EXPECT_EQ(t.quiet_lookup("tail"), tail);
  EXPECT_EQ(declare_symbol(t.cv, "after", K_VAR, t.program_table), tail->next);
  // The chain emptied, then begun anew.
  t.program_table->slot(0).node = nullptr;
  EXPECT_EQ(t.quiet_lookup("a"), t.cv.builtins.undefined_symbol);
  Symbol* fresh = declare_symbol(t.cv, "a", K_VAR, t.program_table);
  EXPECT_EQ(table_first(t.program_table), fresh);
  EXPECT_EQ(t.quiet_lookup("a"), fresh);
}

TEST(SymbolIndex, AStaleHashByteKeepsASymbolFromBeingFound) {
  IndexedProgram t;
  Symbol* s = declare_symbol(t.cv, "odd", K_VAR, t.program_table);
  Symbol* twin = declare_symbol(t.cv, "odd", K_VAR, t.program_table);
  s->hash++;
  EXPECT_EQ(t.quiet_lookup("odd"), twin);
}

// An identifier the scanner read remembers the symbol it found last; after
// each change to the table it still finds what the walk finds.
TEST(SymbolIndex, AnIdentifierFindsWhatTheWalkFindsAfterItsTableChanges) {
  IndexedProgram t;
  auto found = [&] { return make_identifier_ref(t.cv, intern_word(t.cv, "w").text())->slot(0).node; };
  Symbol* first = declare_symbol(t.cv, "w", K_VAR, t.program_table);
  EXPECT_EQ(found(), first);
  Symbol* twin = new_symbol(t.cv, "W", K_CONST);  // at the end, as a reader links it
  last_of(t.program_table)->next = twin;
  EXPECT_EQ(found(), first);
  first->flags1 |= SYM_NOT_FOUND;
  EXPECT_EQ(found(), twin);
  first->flags1 &= ~SYM_NOT_FOUND;
  EXPECT_EQ(found(), first);
  Symbol* front = put_in_front(t.cv, t.program_table, "w", K_TYPE);
  EXPECT_EQ(found(), front);
  front->hash++;
  EXPECT_EQ(found(), first);
  t.open_routine();
  Symbol* local = declare_symbol(t.cv, "w", K_VALUE_PARAM, t.routine_table);
  EXPECT_EQ(found(), local);
}

// Random declarations, hidings and relinkings of three tables; after every
// step each table answers every name as its chain walk does, and every
// declaration answers the symbol the walk predicts.
TEST(SymbolIndex, AnswersAsTheChainWalkThroughRandomChanges) {
  const char* names[] = {"a", "B", "cc", "Dd", "eee", "fFf", "count", "COUNT", "x1", "X1", "y", "z", "w0", "W0"};
  for (unsigned seed = 1; seed <= 20; seed++) {
    SymbolConversion t;
    std::mt19937 random(seed);
    auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
    std::vector<Node*> tables{t.program_table, new_symtab(t.cv), new_symtab(t.cv)};
    std::vector<Symbol*> all;
    for (int step = 0; step < 400; step++) {
      Node* table = tables[pick(tables.size())];
      std::string name = names[pick(std::size(names))];
      if (pick(3) == 0) name += std::to_string(pick(20));  // tables grow past the walking length
      switch (pick(8)) {
        case 0: case 1: case 2: {
          // The walk's prediction: the first symbol of the name that answers
          // a declaration, else a new symbol at the end.
          Symbol* expected = nullptr;
          for (Symbol* s = table_first(table); s && !expected; s = s->next)
            if (names_equal(s->name, name.c_str()) && (s->kind == K_UNDECLARED || s->kind == K_FILE_VAR)) expected = s;
          Symbol* s = declare_symbol(t.cv, name.c_str(), pick(4) == 0 ? K_UNDECLARED : K_VAR, table);
          if (expected) ASSERT_EQ(s, expected) << "seed " << seed << " step " << step;
          else ASSERT_EQ(last_of(table), s) << "seed " << seed << " step " << step;
          all.push_back(s);
          break;
        }
        case 3:
          if (!all.empty()) all[pick(all.size())]->flags1 ^= SYM_NOT_FOUND;
          break;
        case 4:
          if (!all.empty()) all[pick(all.size())]->kind = K_FILE_VAR;
          break;
        case 5:
          all.push_back(put_in_front(t.cv, table, name.c_str(), K_VAR));
          break;
        case 6: {
          Symbol* s = new_symbol(t.cv, name.c_str(), K_VAR);
          if (Symbol* last = last_of(table)) last->next = s;
          else table->slot(0).node = s;
          all.push_back(s);
          break;
        }
        case 7: {
          if (pick(4) != 0) break;
          // The chain reversed, as a reader builds it from the other end.
          Symbol* reversed = nullptr;
          for (Symbol* s = table_first(table); s;) {
            Symbol* next = s->next;
            s->next = reversed;
            reversed = s;
            s = next;
          }
          table->slot(0).node = reversed;
          break;
        }
      }
      for (Node* each : tables)
        for (const char* n : names) {
          std::string probe = std::string(n) + (pick(2) ? std::to_string(pick(20)) : "");
          ASSERT_EQ(find_symbol(t.cv, each, probe.c_str(), name_hash(probe.c_str())), walked_find(each, probe.c_str()))
              << "seed " << seed << " step " << step << " name " << probe;
        }
    }
  }
}
