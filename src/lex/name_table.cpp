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


constexpr uint32_t used_mark = 0x80000000u;

size_t place_of(const NameTable& table, std::string_view word, uint32_t mark) {
  size_t mask = table.marks.size() - 1;
  for (size_t i = mark & mask;; i = (i + 1) & mask) {
    uint32_t m = table.marks[i];
    if (m == 0) return i;
    const NameTable::Entry& e = table.entries[i];
    if (m == mark && e.length == word.size() && std::memcmp(e.text, word.data(), word.size()) == 0) return i;
  }
}

void grow(NameTable& table) {
  size_t size = table.marks.empty() ? first_size : 2 * table.marks.size();
  std::vector<uint32_t> marks(size);
  std::vector<NameTable::Entry> entries(size);
  marks.swap(table.marks);
  entries.swap(table.entries);
  for (size_t i = 0; i < marks.size(); i++) {
    if (!marks[i]) continue;
    size_t to = place_of(table, std::string_view(entries[i].text, entries[i].length), marks[i]);
    table.marks[to] = marks[i];
    table.entries[to] = entries[i];
  }
}

}  // namespace

const NameTable::Entry& intern_word(Conversion& cv, std::string_view word) {
  NameTable& table = cv.scanner.names;
  if (2 * (table.used + 1) > table.marks.size()) grow(table);
  uint32_t mark = word_hash(word) | used_mark;
  size_t i = place_of(table, word, mark);
  NameTable::Entry& e = table.entries[i];
  if (!table.marks[i]) {
    table.marks[i] = mark;
    char* copy = static_cast<char*>(must_alloc(cv, table.texts, word.size() + 1));
    std::memcpy(copy, word.data(), word.size());
    e = {copy, static_cast<uint32_t>(word.size()), keyword_lookup(cv, copy)};
    table.used++;
  }
  return e;
}
