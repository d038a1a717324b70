// The index by name over symbol table chains: one open-addressing table of
// names per indexed symbol table, checked against its chain on every use.
#include "symbols/symbol_index.h"

#include "driver/conversion.h"

namespace {

// A chain this short is walked: an index would cost more than it saves.
constexpr size_t walk_limit = 8;
constexpr size_t first_capacity = 32;

// FNV-1a over the bytes OR 0x20, so that names equal but for case hash alike.
uint32_t folded_hash(const char* name) {
  uint32_t h = 2166136261u;
  for (const char* p = name; *p; p++) h = (h ^ static_cast<uint8_t>(*p | 0x20)) * 16777619u;
  return h;
}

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

void add_symbol(TableIndex& index, Symbol* s) {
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
  index.last = s;
}

void build(TableIndex& index, Node* table) {
  index = TableIndex();
  index.first = table->slot[0].node;
  index.entries.resize(first_capacity);
  for (Symbol* s = table_first(table); s; s = s->next) add_symbol(index, s);
}

bool longer_than(const Node* table, size_t n) {
  for (const Symbol* s = table_first(table); s; s = s->next)
    if (n-- == 0) return true;
  return false;
}

}  // namespace

TableIndex* table_index(Conversion& cv, Node* table) {
  auto& tables = cv.symbol_index.tables;
  auto it = tables.find(table);
  if (it == tables.end()) {
    if (!longer_than(table, walk_limit)) return nullptr;
    it = tables.emplace(table, TableIndex()).first;
    build(it->second, table);
    return &it->second;
  }
  TableIndex& index = it->second;
  if (table->slot[0].node != index.first)
    build(index, table);
  else if (index.last)
    while (Symbol* s = index.last->next) add_symbol(index, s);
  return &index;
}

const NameEntry* find_name(const TableIndex& index, const char* name) {
  const NameEntry& e = entry_for(index.entries, name, folded_hash(name));
  return e.first ? &e : nullptr;
}

Symbol* next_of_name(const TableIndex& index, const NameEntry& entry, const Symbol* s) {
  if (s == entry.last) return nullptr;
  return index.next_same_name.at(s);
}
