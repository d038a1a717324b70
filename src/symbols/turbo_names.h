// Turbo Pascal predefined identifiers that ORVEL does not build in, and the
// diagnosis of a name that is used but declared nowhere.
#pragma once

struct Conversion;

// Which long explanations this conversion has printed already.

// Names that ORVEL's Turbo Pascal library supplies as Pascal source.
extern const char* const turbo_library_list[];
// Turbo Pascal names with no counterpart in ORVEL.
extern const char* const unsupported_list[];

// True when the name matches an entry of the null-terminated list, case ignored.
bool name_in_list(const char* name, const char* const* list);
// Tells the user what to do about a name found in no scope.
void report_undeclared(Conversion& cv, const char* name);
