// The library merge: the library declarations that the program uses,
// directly or through other library declarations, are copied into one
// hidden block at the head of the program's declarations.
#pragma once

struct Conversion;

// Does nothing without a library; only closes it when no library name was
// used; otherwise reads the rest of the library, unless that was done
// already, and copies what is used.
void merge_library(Conversion& cv);
