// The keyword table, sorted by the byte order of the lower-case texts, and
// its lookup among the keywords of the text's first letter.
#include "names/keywords.h"

#include <cstring>
#include <string>

#include "conversion/conversion.h"
#include "names/name_hash.h"
#include "names/name_table.h"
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

const char* const system_routine_names[system_routine_count] = {
    "Inc", "Dec", "Include", "Exclude", "High", "Low", "Break", "Continue", "Assigned", "MaxLongInt"};

namespace {

// The words that name a construct ORVEL lacks, in the order of LackingConstruct.
const char* const lacking_words[] = {"asm", "assembler", "object", "constructor", "destructor", "virtual"};

struct SpecialWord {
  const char* text;
  uint32_t folded;
  uint8_t system_routine;  // one more than the index, or 0
  uint8_t lacking;         // a LackingConstruct
};

// The special words by folded hash: a probe costs one or two compares for
// every word read.
struct SpecialWords {
  static constexpr size_t size = 64;
  SpecialWord slots[size] = {};
  void add(const char* text, uint8_t routine, uint8_t lacking) {
    uint32_t folded = folded_hash(text);
    size_t i = folded & (size - 1);
    while (slots[i].text) i = (i + 1) & (size - 1);
    slots[i] = {text, folded, routine, lacking};
  }
  SpecialWords() {
    for (int i = 0; i < system_routine_count; i++) add(system_routine_names[i], static_cast<uint8_t>(i + 1), 0);
    for (size_t i = 0; i < std::size(lacking_words); i++) add(lacking_words[i], 0, static_cast<uint8_t>(i + 1));
  }
};
const SpecialWords special_words;

}  // namespace

void mark_special_word(Word& word) {
  for (size_t i = word.folded & (SpecialWords::size - 1); special_words.slots[i].text;
       i = (i + 1) & (SpecialWords::size - 1)) {
    const SpecialWord& s = special_words.slots[i];
    if (s.folded != word.folded || !names_equal(word.text(), s.text)) continue;
    word.system_routine = s.system_routine & 15;
    word.lacking = s.lacking & 7;
    return;
  }
}
