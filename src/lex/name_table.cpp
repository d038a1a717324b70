// The conversion's table of identifiers.
#include "lex/name_table.h"

#include <cstring>

#include "driver/conversion.h"

namespace {

constexpr size_t first_size = 1024;

// FNV-1a over the bytes.
uint32_t word_hash(std::string_view word) {
  uint32_t h = 2166136261u;
  for (char c : word) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h;
}

bool same_word(const char* text, std::string_view word) {
  return std::strncmp(text, word.data(), word.size()) == 0 && text[word.size()] == '\0';
}

size_t place_of(const NameTable& table, std::string_view word, uint32_t hash) {
  size_t mask = table.entries.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const NameTable::Entry& e = table.entries[i];
    if (!e.text || (e.hash == hash && same_word(e.text, word))) return i;
  }
}

void grow(NameTable& table) {
  std::vector<NameTable::Entry> old(table.entries.empty() ? first_size : 2 * table.entries.size());
  old.swap(table.entries);
  for (const NameTable::Entry& e : old)
    if (e.text) table.entries[place_of(table, e.text, e.hash)] = e;
}

}  // namespace

const NameTable::Entry& intern_word(Conversion& cv, std::string_view word) {
  NameTable& table = cv.scanner.names;
  if (2 * (table.used + 1) > table.entries.size()) grow(table);
  uint32_t hash = word_hash(word);
  NameTable::Entry& e = table.entries[place_of(table, word, hash)];
  if (!e.text) {
    char* copy = static_cast<char*>(must_alloc(cv, table.texts, word.size() + 1));
    std::memcpy(copy, word.data(), word.size());
    e = {copy, hash, keyword_lookup(cv, copy)};
    table.used++;
  }
  return e;
}
