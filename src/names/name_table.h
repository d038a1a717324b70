// The identifiers of one conversion, each kept once as a Word: a name that
// the program uses a thousand times costs one copy, the scanner learns
// whether a word is a keyword with the same probe that finds it, and the
// symbol lookups find the word's hashes, and where they last found it, in
// front of its text.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/names.h"

struct Conversion;
struct Symbol;

// One spelling (letter case counts), its text following the record in the
// same block. Nothing may change the text.
struct Word {
  uint32_t length = 0;
  uint32_t folded = 0;      // folded_hash of the text
  int16_t keyword = 0;      // the keyword's token code, or 0
  bool turbo_keyword : 1 = false;  // a keyword in Turbo mode only
  // One more than the index of the System routine that the parser rewrites
  // (system_routine_names), or 0.
  uint8_t system_routine : 4 = 0;
  uint8_t lacking : 3 = 0;  // a LackingConstruct (names/keywords.h)
  uint8_t name_hash = 0;    // name_hash of the text
  // The first symbol of this name in the indexed table where a lookup found
  // it last, and the build of that table's index (0 for none yet): the
  // symbol stays the first of its name until the index is built anew.
  uint32_t found_build = 0;
  Symbol* found = nullptr;
  uint32_t name_number = 0;  // of the name this word spells (name_number below)

  char* text() { return reinterpret_cast<char*>(this + 1); }
};

// The hash by which the table finds a spelling: its bytes eight at a time,
// the last ones padded with zeros, each eight mixed in by a multiplication.
// A name costs one or two steps rather than one for every letter.
uint32_t spelling_hash(std::string_view spelling);
// The same for a spelling of fewer than 16 bytes that has at least 16
// readable bytes from its start on: its eights are loaded whole and cut.
inline uint32_t short_spelling_hash(const char* p, size_t n);

namespace spelling_hash_steps {
constexpr uint64_t multiplier = 0x9E3779B97F4A7C15u;
inline uint64_t start(size_t n) { return n * multiplier; }
inline uint64_t step(uint64_t h, uint64_t eight) {
  h = (h ^ eight) * multiplier;
  return h ^ (h >> 32);
}
// The n (at most 8) bytes from p as the low bytes of a number, as memcpy into a
// zero number puts them on a little-endian machine.
inline uint64_t eight_from(const char* p, size_t n) {
  uint64_t v = 0;
  std::memcpy(&v, p, n);
  return v;
}
}  // namespace spelling_hash_steps

inline uint32_t short_spelling_hash(const char* p, size_t n) {
  using namespace spelling_hash_steps;
  if constexpr (std::endian::native != std::endian::little) return spelling_hash(std::string_view(p, n));
  uint64_t lo, hi;
  std::memcpy(&lo, p, 8);
  std::memcpy(&hi, p + 8, 8);
  uint64_t h = start(n);
  if (n <= 8) return static_cast<uint32_t>(step(h, n == 8 ? lo : lo & ((uint64_t{1} << (8 * n)) - 1)));
  h = step(h, lo);
  return static_cast<uint32_t>(step(h, hi & (~uint64_t{0} >> (8 * (16 - n)))));
}

// Fetches the table's memory where a spelling of that hash would be found.
inline void prefetch_word(const NameTable& table, uint32_t hash) {
  if (!table.places.empty()) __builtin_prefetch(&table.places[hash & (table.places.size() - 1)]);
}
// The word of that spelling, made on first sight.
Word& intern_word(Conversion& cv, std::string_view spelling);
// The same for a spelling whose spelling_hash is known.
Word& intern_word(Conversion& cv, std::string_view spelling, uint32_t hash);
// The number of the name, letter case aside, given when first asked for;
// `folded` is its folded_hash and the text must last as long as the run.
uint32_t name_number(NameTable& table, const char* name, uint32_t folded);
// The number of the name, or 0 when none was given to it yet.
uint32_t known_name_number(const NameTable& table, const char* name, uint32_t folded);
// Whether a word read so far spells the name in any letter case.
bool word_read(const NameTable& table, const char* name);
// A name of portel's own: base, or base_2, base_3 ..., the first that no word
// read so far spells and that `taken` (when given) does not hold either.
std::string unspelled_name(const NameTable& table, const std::string& base,
                           const std::function<bool(const char*)>& taken = nullptr);
// The keyword the word is in the given mode, or 0.
inline int keyword_of(const Word& word, bool turbo_mode) {
  return word.turbo_keyword && !turbo_mode ? 0 : word.keyword;
}
// The word whose text this is: only for a text that intern_word gave out,
// such as the value of an identifier token.
inline Word& word_of(char* text) { return reinterpret_cast<Word*>(text)[-1]; }
