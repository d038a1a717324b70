// The keywords: their token codes, and which are keywords in Turbo mode only.
#pragma once

#include <cstddef>
#include <cstdint>

struct Conversion;

// The keyword's token code, or 0 when the text is no keyword in the current mode.
int keyword_lookup(Conversion& cv, const char* text);
// The keyword that the text spells in any mode: its token code (0 for none)
// and whether it is one only in Turbo mode.
struct KeywordMatch {
  int token = 0;
  bool turbo_only = false;
};
KeywordMatch match_keyword(const char* text);

// Turbo Pascal's System routines that ORVEL lacks and the parser rewrites
// where nothing declares them: Inc, Dec, Include, Exclude, High, Low,
// Break, Continue, in that order.
constexpr int system_routine_count = 8;
extern const char* const system_routine_names[system_routine_count];
// One more than the index of the routine that the text (of that length and
// folded_hash) names in any letter case, or 0.
int system_routine_of(const char* text, size_t length, uint32_t folded);
