// The conversion's table of identifiers.
#include "names/name_table.h"

#include <cstring>
#include <new>

#include "conversion/conversion.h"
#include "memory/alloc.h"
#include "names/keywords.h"
#include "names/name_hash.h"

// Interns each spelling as one Word and gives names that differ only in letter case a common
// number. On a miss, intern_word has new_word fill in the record, which numbers its name through a
// second table. Both tables probe linearly, and their masks and endless loops need a power-of-two
// size with a free slot left, so growth past half full is checked before the probe.
static_assert(sizeof(Word) % alignof(Word) == 0, "a word's text follows it");

uint32_t spelling_hash(std::string_view spelling) {
  using namespace spelling_hash_steps;
  size_t n = spelling.size();
  uint64_t h = start(n);
  // An empty spelling still takes one step, as in short_spelling_hash, which masks all its bytes
  // away; the two must agree or one spelling could get two words.
  if (n == 0) return static_cast<uint32_t>(step(h, 0));
  for (size_t i = 0; i < n; i += 8) h = step(h, eight_from(spelling.data() + i, n - i < 8 ? n - i : 8));
  return static_cast<uint32_t>(h);
}

namespace {

constexpr size_t first_size = 1024;

template <typename Number>
Number load(const char* p) {
  Number n;
  std::memcpy(&n, p, sizeof n);
  return n;
}

// Whether the n bytes at a and b are the same. Most names are short: they
// are compared as two overlapping loads of their first and last bytes.
bool same_bytes(const char* a, const char* b, size_t n) {
  if (n >= 8) {
    if (n > 16) return std::memcmp(a, b, n) == 0;
    // For 11 bytes the loads cover bytes 0 to 7 and 3 to 10, so none is missed and none past the
    // end is read.
    return load<uint64_t>(a) == load<uint64_t>(b) && load<uint64_t>(a + n - 8) == load<uint64_t>(b + n - 8);
  }
  if (n >= 4) return load<uint32_t>(a) == load<uint32_t>(b) && load<uint32_t>(a + n - 4) == load<uint32_t>(b + n - 4);
  for (size_t i = 0; i < n; i++)
    if (a[i] != b[i]) return false;
  return true;
}

bool spells(Word* word, std::string_view spelling) {
  return word->length == spelling.size() && same_bytes(word->text(), spelling.data(), spelling.size());
}

// Gives the slot that holds the spelling, or else the free one where it belongs.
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
  // Slots move by their stored hashes while the words stay in place, so references from
  // intern_word outlive growth.
  for (const NameTable::Place& p : old)
    if (p.word) table.places[place_of(table, std::string_view(p.word->text(), p.word->length), p.hash)] = p;
}

Word* new_word(Conversion& cv, std::string_view spelling) {
  NameTable& table = cv.names;
  // The extra byte stays zero from the allocation and ends the text for the C-string calls below.
  Word* word = new (must_alloc(cv, table.words, sizeof(Word) + spelling.size() + 1)) Word();
  std::memcpy(word->text(), spelling.data(), spelling.size());
  word->length = static_cast<uint32_t>(spelling.size());
  KeywordMatch keyword = match_keyword(word->text());
  word->keyword = static_cast<int16_t>(keyword.token);
  word->turbo_keyword = keyword.turbo_only;
  NameHashes hashes = name_hashes(word->text());
  word->folded = hashes.folded;
  word->name_hash = hashes.sum;
  word->name_number = name_number(table, word->text(), hashes.folded);
  // Must follow the setting of folded, which is the key of this lookup.
  mark_special_word(*word);
  return word;
}

size_t name_place(const NameTable& table, const char* name, uint32_t folded) {
  size_t mask = table.name_places.size() - 1;
  for (size_t i = folded & mask;; i = (i + 1) & mask) {
    const NameTable::Name& n = table.name_places[i];
    if (!n.number || (n.folded == folded && names_equal(table.name_texts[n.number], name))) return i;
  }
}

void grow_names(NameTable& table) {
  std::vector<NameTable::Name> old(table.name_places.empty() ? first_size : 2 * table.name_places.size());
  old.swap(table.name_places);
  for (const NameTable::Name& n : old)
    if (n.number) table.name_places[name_place(table, table.name_texts[n.number], n.folded)] = n;
}

}  // namespace

uint32_t name_number(NameTable& table, const char* name, uint32_t folded) {
  // Entry 0 of name_texts must be occupied before the first call: number 0 marks a free slot, and
  // an empty list would skip the first growth.
  if (2 * table.name_texts.size() > table.name_places.size()) grow_names(table);
  NameTable::Name& n = table.name_places[name_place(table, name, folded)];
  if (!n.number) {
    n = {folded, static_cast<uint32_t>(table.name_texts.size())};
    table.name_texts.push_back(name);
  }
  return n.number;
}

uint32_t known_name_number(const NameTable& table, const char* name, uint32_t folded) {
  if (table.name_places.empty()) return 0;
  return table.name_places[name_place(table, name, folded)].number;
}

Word& intern_word(Conversion& cv, std::string_view spelling) { return intern_word(cv, spelling, spelling_hash(spelling)); }

Word& intern_word(Conversion& cv, std::string_view spelling, uint32_t hash) {
  NameTable& table = cv.names;
  if (2 * (table.used + 1) > table.places.size()) grow(table);
  NameTable::Place& p = table.places[place_of(table, spelling, hash)];
  if (!p.word) {
    // p stays valid because new_word touches only the name tables; interning another word there
    // could grow places and leave p dangling.
    p = {hash, new_word(cv, spelling)};
    table.used++;
  }
  return *p.word;
}

bool word_read(const NameTable& table, const char* name) {
  // Places are found by exact spelling, so another letter case takes a scan of the slots.
  for (const NameTable::Place& p : table.places)
    if (p.word && names_equal(p.word->text(), name)) return true;
  return false;
}

std::string unspelled_name(const NameTable& table, const std::string& base,
                           const std::function<bool(const char*)>& taken) {
  std::string name = base;
  // With Total read and base total, the first candidate left is total_2. It is not entered in the
  // table, so a repeated call can give it again unless taken holds it.
  for (int n = 2; word_read(table, name.c_str()) || (taken && taken(name.c_str())); n++)
    name = base + "_" + std::to_string(n);
  return name;
}
