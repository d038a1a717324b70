// Names as Pascal compares them, letter case aside: the comparison and the
// hashes by which symbol tables and their indexes find a name.
#pragma once

#include <cstdint>

inline bool names_equal(const char* a, const char* b) {
  for (; *a && *b; a++, b++)
    if ((*a | 0x20) != (*b | 0x20)) return false;
  return *a == *b;
}
// A small hash of the name, kept in every symbol: its letters' sum.
uint8_t name_hash(const char* name);
// The hash by which the index finds a name: equal for names that
// names_equal finds equal.
uint32_t folded_hash(const char* name);
// A name's name_hash and folded_hash, worked out in one pass.
struct NameHashes {
  uint8_t sum;
  uint32_t folded;
};
NameHashes name_hashes(const char* name);
