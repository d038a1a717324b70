// The index by name over symbol table chains: one open-addressing table of
// names per indexed symbol table, checked against its chain on every use.
#include "symbols/symbol_index.h"

#include "conversion/conversion.h"

namespace {

// A chain this short is walked: an index would cost more than it saves.
constexpr size_t walk_limit = 8;
constexpr size_t first_capacity = 32;

constexpr uint32_t used_mark = 0x80000000u;

// The place of the name with that hash, or the free place where it belongs.
size_t place_of(const TableIndex& index, const char* name, uint32_t hash) {
  uint32_t mark = hash | used_mark;
  size_t mask = index.marks.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    uint32_t m = index.marks[i];
    if (m == 0) return i;
    const char* found = index.entries[i].name;
    if (m == mark && (found == name || names_equal(found, name))) return i;
  }
}

void resize(TableIndex& index, size_t size) {
  std::vector<uint32_t> marks(size);
  std::vector<NameEntry> entries(size);
  marks.swap(index.marks);
  entries.swap(index.entries);
  for (size_t i = 0; i < marks.size(); i++) {
    if (!marks[i]) continue;
    size_t to = place_of(index, entries[i].name, marks[i]);
    index.marks[to] = marks[i];
    index.entries[to] = entries[i];
  }
}

void index_name(TableIndex& index, Symbol* s) {
  if (2 * (index.names + 1) > index.marks.size()) resize(index, 2 * index.marks.size());
  uint32_t hash = folded_hash(s->name);
  size_t i = place_of(index, s->name, hash);
  NameEntry& e = index.entries[i];
  if (!index.marks[i]) {
    index.marks[i] = hash | used_mark;
    e.first = s;
    e.name = s->name;
    index.names++;
  } else {
    index.next_same_name[e.last] = s;
  }
  e.last = s;
}

// Takes in the symbol after the last one; the names are indexed from the
// moment the chain outgrows a walk.
void add_symbol(TableIndex& index, Symbol* s, Node* table) {
  index.symbols++;
  index.last = s;
  if (!index.entries.empty()) {
    index_name(index, s);
  } else if (index.symbols > walk_limit) {
    resize(index, first_capacity);
    for (Symbol* t = table_first(table);; t = t->next) {
      index_name(index, t);
      if (t == s) break;
    }
  }
}

void build(SymbolIndex& all, TableIndex& index, Node* table) {
  index = TableIndex();
  index.build = ++all.builds;
  index.first = table->slot(0).node;
  for (Symbol* s = table_first(table); s; s = s->next) add_symbol(index, s, table);
}

}  // namespace

TableIndex* refresh_index(SymbolIndex& all, Node* table) {
  auto& tables = all.tables;
  if (table->index_number == 0) {
    tables.push_back(std::make_unique<TableIndex>());
    table->index_number = static_cast<uint32_t>(tables.size());
    build(all, *tables.back(), table);
  }
  TableIndex& index = *tables[table->index_number - 1];
  if (table->slot(0).node != index.first)
    build(all, index, table);
  else if (index.last)
    while (Symbol* s = index.last->next) add_symbol(index, s, table);
  return index.entries.empty() ? nullptr : &index;
}

const NameEntry* find_name(const TableIndex& index, const char* name, uint32_t hash) {
  size_t i = place_of(index, name, hash);
  return index.marks[i] ? &index.entries[i] : nullptr;
}

Symbol* next_of_name(const TableIndex& index, const NameEntry& entry, const Symbol* s) {
  if (s == entry.last) return nullptr;
  return index.next_same_name.at(s);
}
