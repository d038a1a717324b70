// The stacks of sightings, one a name, in the scopes of one parse.
#include "symbols/sightings.h"

#include "conversion/conversion.h"
#include "names/name_table.h"
#include "symbols/symbol.h"

uint32_t symbol_name_number(Conversion& cv, Symbol* s) {
  if (!s->name_number) s->name_number = name_number(cv.names, s->name, folded_hash(s->name));
  return s->name_number;
}

void see_symbol(Conversion& cv, int level, Symbol* s) {
  Scopes& sc = cv.parse.scopes;
  uint32_t name = symbol_name_number(cv, s);
  if (name >= sc.innermost.size()) sc.innermost.resize(name + 1 + name / 2);
  // The name's stack runs from the innermost level down: the new sighting
  // goes above the first of a lower level, unless the level has one already.
  uint32_t above = 0;
  uint32_t at = sc.innermost[name];
  while (at && sc.sightings[at].level > level) {
    above = at;
    at = sc.sightings[at].below;
  }
  if (at && sc.sightings[at].level == level) return;
  uint32_t i = sc.free_sightings;
  if (i) {
    sc.free_sightings = sc.sightings[i].below;
  } else {
    i = static_cast<uint32_t>(sc.sightings.size());
    sc.sightings.emplace_back();
  }
  ScopeLevel& l = sc.stack[level];
  sc.sightings[i] = Sighting{level, name, at, l.sightings};
  l.sightings = i;
  if (above)
    sc.sightings[above].below = i;
  else
    sc.innermost[name] = i;
}

void see_level(Conversion& cv, int level) {
  Node* table = cv.parse.scopes.stack[level].table;
  for (Symbol* s = table ? table_first(table) : nullptr; s; s = s->next) see_symbol(cv, level, s);
}

void forget_level(Scopes& sc, int level) {
  ScopeLevel& l = sc.stack[level];
  for (uint32_t i = l.sightings; i;) {
    Sighting& v = sc.sightings[i];
    uint32_t next = v.next_at_level;
    // A level closes only as the innermost one, so its sightings stand
    // first in their names' stacks.
    uint32_t* link = &sc.innermost[v.name];
    while (*link != i) link = &sc.sightings[*link].below;
    *link = v.below;
    v.below = sc.free_sightings;
    sc.free_sightings = i;
    i = next;
  }
  l.sightings = 0;
}
