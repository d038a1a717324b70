// The conversion's table of identifiers.
#include "lex/name_table.h"

#include <cstring>
#include <new>

#include "driver/conversion.h"

// Interns identifiers: a spelling's hash picks where probing starts, and a miss copies the text
// into the arena as a Word whose keyword and name hashes are worked out once. Places hold
// pointers, so growth moves no Word.
static_assert(sizeof(Word) % alignof(Word) == 0, "a word's text follows it");

uint32_t spelling_hash(std::string_view spelling) {
  uint32_t h = spelling_hash_start;
  for (char c : spelling) h = spelling_hash_step(h, c);
  return h;
}

namespace {

constexpr size_t first_size = 1024;

bool spells(Word* word, std::string_view spelling) {
  return word->length == spelling.size() && std::memcmp(word->text(), spelling.data(), spelling.size()) == 0;
}

// Linear probing that wraps by the mask. It ends only at a match or a free place, so the table
// must be neither empty nor full.
size_t place_of(const NameTable& table, std::string_view spelling, uint32_t hash) {
  size_t mask = table.places.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const NameTable::Place& p = table.places[i];
    if (!p.word || (p.hash == hash && spells(p.word, spelling))) return i;
  }
}

void grow(NameTable& table) {
  std::vector<NameTable::Place> old(table.places.empty() ? first_size : 2 * table.places.size());
  old.swap(table.places);
  // The stored hashes spare hashing each text again; used stays as it was.
  for (const NameTable::Place& p : old)
    if (p.word) table.places[place_of(table, std::string_view(p.word->text(), p.word->length), p.hash)] = p;
}

Word* new_word(Conversion& cv, std::string_view spelling) {
  NameTable& table = cv.scanner.names;
  Word* word = new (must_alloc(cv, table.words, sizeof(Word) + spelling.size() + 1)) Word();
  std::memcpy(word->text(), spelling.data(), spelling.size());
  word->length = static_cast<uint32_t>(spelling.size());
  KeywordMatch keyword = match_keyword(word->text());
  word->keyword = static_cast<int16_t>(keyword.token);
  word->turbo_keyword = keyword.turbo_only;
  NameHashes hashes = name_hashes(word->text());
  word->folded = hashes.folded;
  word->name_hash = hashes.sum;
  return word;
}

}  // namespace

Word& intern_word(Conversion& cv, std::string_view spelling) { return intern_word(cv, spelling, spelling_hash(spelling)); }

Word& intern_word(Conversion& cv, std::string_view spelling, uint32_t hash) {
  NameTable& table = cv.scanner.names;
  // Growing before the probe keeps p valid and half the places free: with 512 of 1024 used, 2 *
  // 513 exceeds 1024, so the table doubles, even if the spelling is already there.
  if (2 * (table.used + 1) > table.places.size()) grow(table);
  NameTable::Place& p = table.places[place_of(table, spelling, hash)];
  if (!p.word) {
    p = {hash, new_word(cv, spelling)};
    table.used++;
  }
  return *p.word;
}
