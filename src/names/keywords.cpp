// The keyword table, sorted by the byte order of the lower-case texts, and
// its lookup among the keywords of the text's first letter.
#include "names/keywords.h"

#include <array>
#include <cstring>
#include <string>

#include "conversion/conversion.h"
#include "names/name_hash.h"
#include "names/tokens.h"

namespace {

struct Keyword {
  const char* text;
  int token;
  bool turbo_only;  // an identifier when turbo_mode is off
};

constexpr Keyword keywords[] = {
    {"absolute", ABSOLUTE, true},
    {"and", AND, false},
    {"array", ARRAY, false},
    {"begin", BEGIN, false},
    {"case", CASE, false},
    {"const", CONST, false},
    {"div", DIV, false},
    {"do", DO, false},
    {"downto", DOWNTO, false},
    {"else", ELSE, false},
    {"end", END, false},
    {"external", EXTERNAL, true},
    {"file", FILE_, false},
    {"for", FOR, false},
    {"function", FUNCTION, false},
    {"goto", GOTO, false},
    {"if", IF, false},
    {"in", IN, false},
    {"inline", INLINE, true},
    {"label", LABEL, false},
    {"mod", MOD, false},
    {"nil", NIL, false},
    {"not", NOT, false},
    {"of", OF, false},
    {"or", OR, false},
    {"otherwise", OTHERWISE, true},
    {"overlay", OVERLAY, true},
    {"packed", PACKED, false},
    {"procedure", PROCEDURE, false},
    {"program", PROGRAM, false},
    {"record", RECORD, false},
    {"repeat", REPEAT, false},
    {"set", SET, false},
    {"shl", SHL, true},
    {"shr", SHR, true},
    {"string", STRING, true},
    {"then", THEN, false},
    {"to", TO, false},
    {"type", TYPE, false},
    {"until", UNTIL, false},
    {"var", VAR, false},
    {"while", WHILE, false},
    {"with", WITH, false},
    {"xor", XOR, true},
};

constexpr int keyword_count = sizeof keywords / sizeof keywords[0];
static_assert(keyword_count == 44);

// The rows of the keywords that begin with each letter: from first[letter]
// up to first[letter + 1], since the table is sorted; and the lengths of
// those keywords as bits, which turn most identifiers away at once.
struct LetterRows {
  int first[27] = {};
  unsigned lengths[26] = {};
  constexpr LetterRows() {
    int row = 0;
    for (int letter = 0; letter <= 26; letter++) {
      while (row < keyword_count && keywords[row].text[0] - 'a' < letter) row++;
      first[letter] = row;
    }
    for (const Keyword& k : keywords) lengths[k.text[0] - 'a'] |= 1u << std::char_traits<char>::length(k.text);
  }
};
constexpr LetterRows letter_rows;

}  // namespace

// Setting bit 5 folds A to Z onto a to z; it alters "_" too, which then
// simply matches no keyword. A text longer than every keyword is none.
KeywordMatch match_keyword(const char* text) {
  constexpr size_t longest = 9;  // "otherwise", "procedure"
  char lower[longest + 1];
  size_t n = 0;
  for (; text[n]; n++) {
    if (n == longest) return {};
    lower[n] = static_cast<char>(text[n] | 0x20);
  }
  lower[n] = '\0';
  int letter = lower[0] - 'a';
  if (letter < 0 || letter >= 26 || !(letter_rows.lengths[letter] & (1u << n))) return {};
  for (int row = letter_rows.first[letter]; row < letter_rows.first[letter + 1]; row++)
    if (std::strcmp(keywords[row].text, lower) == 0) return {keywords[row].token, keywords[row].turbo_only};
  return {};
}

int keyword_lookup(Conversion& cv, const char* text) {
  KeywordMatch match = match_keyword(text);
  return match.turbo_only && !cv.turbo_mode ? 0 : match.token;
}

const char* const system_routine_names[system_routine_count] = {"Inc",  "Dec", "Include", "Exclude",
                                                                "High", "Low", "Break",   "Continue"};

// Asked once for every word read: the length and the folded hash, both
// known by then, decide for nearly every word.
int system_routine_of(const char* text, size_t length, uint32_t folded) {
  if (length < 3 || length > 8) return 0;
  static const auto hashes = [] {
    std::array<uint32_t, system_routine_count> h{};
    for (int i = 0; i < system_routine_count; i++) h[i] = folded_hash(system_routine_names[i]);
    return h;
  }();
  for (int i = 0; i < system_routine_count; i++)
    if (hashes[i] == folded && names_equal(text, system_routine_names[i])) return i + 1;
  return 0;
}
