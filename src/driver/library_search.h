// The search for the library file.
#pragma once

#include <cstdio>

struct Conversion;

// Opens the library: a name not beginning with "?:" exactly as given, else the
// first of the search places that opens (see docs/library.md, "Where the library is
// searched"). Returns nullptr when nothing opens.
std::FILE* open_library_file(Conversion& cv, const char* name, const char* mode);
// Opens the library of that name and loads its first part; a library that
// does not open ends the run.
void open_library(Conversion& cv, const char* name);
