// The identifiers of one conversion, each kept once as a Word: a name that
// the program uses a thousand times costs one copy, the scanner learns
// whether a word is a keyword with the same probe that finds it, and the
// symbol lookups find the word's hashes, and where they last found it, in
// front of its text.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "diag/arena.h"

struct Conversion;
struct Symbol;

// One spelling (letter case counts), its text following the record in the
// same block. Nothing may change the text.
struct Word {
  uint32_t length = 0;
  uint32_t folded = 0;      // folded_hash of the text
  int16_t keyword = 0;      // the keyword's token code, or 0
  bool turbo_keyword = false;  // a keyword in Turbo mode only
  uint8_t name_hash = 0;    // name_hash of the text
  // The first symbol of this name in the indexed table where a lookup found
  // it last, and the build of that table's index (0 for none yet): the
  // symbol stays the first of its name until the index is built anew.
  uint32_t found_build = 0;
  Symbol* found = nullptr;

  char* text() { return reinterpret_cast<char*>(this + 1); }
};

struct NameTable {
  // Open addressing by hash, the size a power of two; a free place has no word.
  struct Place {
    uint32_t hash = 0;
    Word* word = nullptr;
  };
  std::vector<Place> places;
  size_t used = 0;
  // The words stand together, apart from the tree, so that the probes that
  // compare them stay within a few cache lines.
  Arena words;
};

// The hash by which the table finds a spelling, FNV-1a over its bytes, taken
// a byte at a time so that the scanner can work it out as it reads.
constexpr uint32_t spelling_hash_start = 2166136261u;
constexpr uint32_t spelling_hash_step(uint32_t hash, char c) { return (hash ^ static_cast<uint8_t>(c)) * 16777619u; }
uint32_t spelling_hash(std::string_view spelling);

// Fetches the table's memory where a spelling of that hash would be found.
inline void prefetch_word(const NameTable& table, uint32_t hash) {
  if (!table.places.empty()) __builtin_prefetch(&table.places[hash & (table.places.size() - 1)]);
}
// The word of that spelling, made on first sight.
Word& intern_word(Conversion& cv, std::string_view spelling);
// The same for a spelling whose spelling_hash is known.
Word& intern_word(Conversion& cv, std::string_view spelling, uint32_t hash);
// The keyword the word is in the given mode, or 0.
inline int keyword_of(const Word& word, bool turbo_mode) {
  return word.turbo_keyword && !turbo_mode ? 0 : word.keyword;
}
// The word whose text this is: only for a text that intern_word gave out,
// such as the value of an identifier token.
inline Word& word_of(char* text) { return reinterpret_cast<Word*>(text)[-1]; }
