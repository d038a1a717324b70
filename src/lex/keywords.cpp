// The keyword table, sorted by the byte order of the lower-case texts, and
// its lookup.
#include <cstring>

#include "driver/conversion.h"
#include "lex/scanner.h"

namespace {

struct Keyword {
  const char* text;
  int token;
  bool turbo_only;  // an identifier when turbo_mode is off
};

const Keyword keywords[] = {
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

static_assert(sizeof keywords / sizeof keywords[0] == 44);

}  // namespace

// Setting bit 5 folds A to Z onto a to z; it alters "_" too, which then
// simply matches no keyword. A text longer than every keyword is none.
int keyword_lookup(Conversion& cv, const char* text) {
  constexpr size_t longest = 9;  // "otherwise", "procedure"
  char lower[longest + 1];
  size_t n = 0;
  for (; text[n]; n++) {
    if (n == longest) return 0;
    lower[n] = static_cast<char>(text[n] | 0x20);
  }
  lower[n] = '\0';
  int low = 0, high = static_cast<int>(sizeof keywords / sizeof keywords[0]) - 1;
  while (low <= high) {
    int middle = (low + high) / 2;
    int order = std::strcmp(keywords[middle].text, lower);
    if (order < 0) {
      low = middle + 1;
    } else if (order > 0) {
      high = middle - 1;
    } else {
      if (keywords[middle].turbo_only && !cv.turbo_mode) return 0;
      return keywords[middle].token;
    }
  }
  return 0;
}
