// Each name's sightings: the open inner levels of the scope stack whose
// tables declare it, innermost first, kept as scopes open and close and as
// names are declared, so that a lookup costs the same at any depth of scopes.
#pragma once

#include <cstdint>

#include "conversion/symbol_tables.h"

struct Conversion;
struct Symbol;

// The number of the symbol's name (names/name_table.h), kept in the symbol.
uint32_t symbol_name_number(Conversion& cv, Symbol* s);
// The level's table declares the symbol's name.
void see_symbol(Conversion& cv, int level, Symbol* s);
// Every name of the level's table, as the level opens.
void see_level(Conversion& cv, int level);
// The level closes or takes another entry: its sightings go.
void forget_level(Scopes& sc, int level);
// The innermost sighting of the name, or 0.
inline uint32_t innermost_sighting(const Scopes& sc, uint32_t name) {
  return name < sc.innermost.size() ? sc.innermost[name] : 0;
}
