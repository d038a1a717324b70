// The keywords: their token codes, and which are keywords in Turbo mode only.
#pragma once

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
