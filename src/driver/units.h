// Reading the unit that a uses clause names: the hook that the driver sets
// for the parser (Conversion::read_unit).
#pragma once

struct Conversion;
struct Unit;

// Finds the unit's source (a standard unit like the library, any other in
// the program's folder, the current folder and the u= folders), parses it
// within the current parse and finishes its tree; a unit not found ends
// the run.
void read_unit(Conversion& cv, Unit& unit);
