// The search for the library file.
#pragma once

#include <cstdio>
#include <string>

struct Conversion;

// Opens the library (or a standard unit's source) for reading: a name not
// beginning with "?:" exactly as given, else the first of the search places
// that has the name (see docs/library.md, "Where the library is searched").
// It must be a regular file that may be read: a folder, a pipe or a device
// (which would be read forever, or wait for a writer) is refused. Returns
// nullptr when nothing opens, with "path: reason" in `failure` when a place
// has the name but it cannot be read (empty when no place has it).
std::FILE* open_library_file(Conversion& cv, const char* name, std::string& failure);
// Opens the library of that name and loads its first part; a library that
// does not open ends the run.
void open_library(Conversion& cv, const char* name);
