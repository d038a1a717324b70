// An index by name over the chains of the larger symbol tables, so that
// finding a name costs the same whatever the size of its table. The chains
// stay as they are (their order is saved and decides which symbol a lookup
// finds); the index only remembers where each name stands in them.
//
// The index needs no help from the code that links symbols: on every use it
// checks its table's chain, cheaply. A chain that grew at its end is indexed
// further; a chain whose first symbol changed (symbols put in front, or the
// chain replaced) is indexed anew. Flags and kinds are never indexed, so a
// symbol hidden or changed after it was indexed is judged as it is now.
#pragma once

#include <cstdint>

#include "conversion/symbol_tables.h"
#include "names/name_hash.h"
#include "symbols/symbol.h"

struct Conversion;

// The table's index, brought up to date with its chain; null for a table
// short enough to walk.
TableIndex* refresh_index(SymbolIndex& all, Node* table);
// The same; most often the index is up to date already, which this sees
// at once.
inline TableIndex* table_index(SymbolIndex& all, Node* table) {
  if (uint32_t n = table->index_number) {
    TableIndex& index = *all.tables[n - 1];
    if (table->slot(0).node == index.first && (!index.last || !index.last->next))
      return index.entries.empty() ? nullptr : &index;
  }
  return refresh_index(all, table);
}
// The symbols of that name, whose folded_hash is `hash` (compared as
// names_equal does), or null when none.
const NameEntry* find_name(const TableIndex& index, const char* name, uint32_t hash);
// The symbol after s among those of its entry, or null after the last.
Symbol* next_of_name(const TableIndex& index, const NameEntry& entry, const Symbol* s);
