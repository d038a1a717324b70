// The keywords: their token codes, and which are keywords in Turbo mode only.
#pragma once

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
// Break, Continue, Assigned, MaxLongInt, in that order.
constexpr int system_routine_count = 10;
extern const char* const system_routine_names[system_routine_count];

// The words of Turbo Pascal 5.5 to 7 that name a construct ORVEL has no
// form for; a syntax error next to one is reported as that construct.
enum LackingConstruct : uint8_t {
  LACKS_NOTHING, LACKS_ASM, LACKS_ASSEMBLER, LACKS_OBJECT, LACKS_CONSTRUCTOR, LACKS_DESTRUCTOR, LACKS_VIRTUAL,
};

struct Word;
// Marks a new word that is one of those routines or words (its folded hash known).
void mark_special_word(Word& word);
