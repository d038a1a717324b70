// Turbo Pascal predefined identifiers that ORVEL does not build in, the
// diagnosis of a name that is used but declared nowhere, and what the first
// use of a library or standard unit name is told.
#pragma once

struct Conversion;
struct Symbol;

// Names that ORVEL's Turbo Pascal library supplies as Pascal source.
extern const char* const turbo_library_list[];
// Turbo Pascal names with no counterpart in ORVEL.
extern const char* const unsupported_list[];

// True when the name matches an entry of the null-terminated list, case ignored.
bool name_in_list(const char* name, const char* const* list);
// Tells the user what to do about a name found in no scope.
void report_undeclared(Conversion& cv, const char* name);
// Called for every name found in the library's table or a unit's: the first
// time a symbol is found, a library type that is narrower in ORVEL than in
// Turbo Pascal, or a routine of the library or of a standard unit that stops
// the program when called, gets its warning, at the place of that use.
void note_first_use(Conversion& cv, Symbol* s);
