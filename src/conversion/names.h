// The run's name table: every identifier and keyword read, in any source,
// each spelling kept once as a Word (names/name_table.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "memory/arena.h"

struct Word;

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
