// The index by name over symbol table chains: one open-addressing table of
// names per indexed symbol table, checked against its chain on every use.
#include "symbols/symbol_index.h"

#include "driver/conversion.h"

// FNV-1a over the bytes OR 0x20, so that names equal but for case hash alike.
uint32_t folded_hash(const char* name) {
  uint32_t h = 2166136261u;
  for (const char* p = name; *p; p++) h = (h ^ static_cast<uint8_t>(*p | 0x20)) * 16777619u;
  return h;
}

namespace {

// A chain this short is walked: an index would cost more than it saves.
constexpr size_t walk_limit = 8;
constexpr size_t first_capacity = 32;

// The entry of the name with that hash, or the free entry where it belongs.
template <typename Entries>
auto& entry_for(Entries& entries, const char* name, uint32_t hash) {
  size_t mask = entries.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    auto& e = entries[i];
    if (!e.first || (e.hash == hash && names_equal(e.first->name, name))) return e;
  }
}

void grow(TableIndex& index) {
  std::vector<NameEntry> old(index.entries.size() * 2);
  old.swap(index.entries);
  for (const NameEntry& e : old)
    if (e.first) entry_for(index.entries, e.first->name, e.hash) = e;
}

void index_name(TableIndex& index, Symbol* s) {
  if (2 * (index.names + 1) > index.entries.size()) grow(index);
  uint32_t hash = folded_hash(s->name);
  NameEntry& e = entry_for(index.entries, s->name, hash);
  if (!e.first) {
    e.first = s;
    e.hash = hash;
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
    index.entries.resize(first_capacity);
    for (Symbol* t = table_first(table);; t = t->next) {
      index_name(index, t);
      if (t == s) break;
    }
  }
}

void build(TableIndex& index, Node* table) {
  index = TableIndex();
  index.first = table->slot[0].node;
  for (Symbol* s = table_first(table); s; s = s->next) add_symbol(index, s, table);
}

}  // namespace

TableIndex* table_index(Conversion& cv, Node* table) {
  auto [it, added] = cv.symbol_index.tables.try_emplace(table);
  TableIndex& index = it->second;
  if (added || table->slot[0].node != index.first)
    build(index, table);
  else if (index.last)
    while (Symbol* s = index.last->next) add_symbol(index, s, table);
  return index.entries.empty() ? nullptr : &index;
}

const NameEntry* find_name(const TableIndex& index, const char* name, uint32_t hash) {
  const NameEntry& e = entry_for(index.entries, name, hash);
  return e.first ? &e : nullptr;
}

Symbol* next_of_name(const TableIndex& index, const NameEntry& entry, const Symbol* s) {
  if (s == entry.last) return nullptr;
  return index.next_same_name.at(s);
}
