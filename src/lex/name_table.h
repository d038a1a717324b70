// The identifiers of one conversion, each kept once: a name that the program
// uses a thousand times costs one copy, and the scanner learns whether a
// word is a keyword with the same probe that finds its copy.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "diag/arena.h"

struct Conversion;

struct NameTable {
  struct Entry {
    char* text = nullptr;  // the conversion's copy; null for a free entry
    uint32_t length = 0;
    int keyword = 0;  // the keyword's token code, or 0
  };
  // Open addressing, the size a power of two. `marks` holds each entry's
  // hash with its top bit set (0 for a free entry), so that a probe reads
  // only this compact array until a hash matches.
  std::vector<uint32_t> marks;
  std::vector<Entry> entries;
  size_t used = 0;
  // The copies stand together, apart from the tree, so that the probes that
  // compare them stay within a few cache lines.
  Arena texts;
};

// The entry of the word as written (letter case counts): its one copy, which
// nothing may change, and its keyword code in this conversion's mode.
const NameTable::Entry& intern_word(Conversion& cv, std::string_view word);
