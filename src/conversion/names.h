// The run's name table: every identifier and keyword read, in any source,
// each spelling kept once as a Word (names/name_table.h), and the numbers of
// the names that symbols and lookups use.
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

  // Every name met, letter case aside (WriteLn and writeln are one name),
  // numbered from 1 in the order first met: the scopes keep each name's
  // visible declarations by its number. Open addressing by folded_hash, the
  // size a power of two; a free place has number 0.
  struct Name {
    uint32_t folded = 0;
    uint32_t number = 0;
  };
  std::vector<Name> name_places;
  // Each number's spelling first met (index 0 unused); it lives as long as the run.
  std::vector<const char*> name_texts = std::vector<const char*>(1);
};
