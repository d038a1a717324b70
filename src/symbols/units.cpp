// Questions about the units a run has read.
#include "symbols/units.h"

#include <algorithm>

#include "conversion/conversion.h"

Unit* unit_of_table(const Conversion& cv, const Node* entry) {
  for (const UsedUnit& used : cv.parse.used_units)
    if (used.unit && used.unit->scope == entry) return used.unit;
  return nullptr;
}

static void visit(Unit* u, std::vector<Unit*>& seen, std::vector<Unit*>& order) {
  if (std::find(seen.begin(), seen.end(), u) != seen.end()) return;
  // Marked before its uses are followed, so that units that use each other in a circle end the
  // recursion instead of repeating it.
  seen.push_back(u);
  for (Unit* used : u->uses) visit(used, seen, order);
  // Appended after the units it uses: if A uses B, the order is B, A.
  order.push_back(u);
}

std::vector<Unit*> initialization_order(Conversion& cv) {
  std::vector<Unit*> seen, order;
  for (const UsedUnit& used : cv.parse.used_units)
    if (used.unit) visit(used.unit, seen, order);
  return order;
}
