// Comparing and hashing names with letter case ignored.
#include "names/name_hash.h"

// Both over the bytes OR 0x20, so that names equal but for case hash alike:
// the folded hash is FNV-1a, the sum is name_hash.
NameHashes name_hashes(const char* name) {
  unsigned sum = 0;
  uint32_t h = 2166136261u;
  for (const char* p = name; *p; p++) {
    uint8_t c = static_cast<uint8_t>(*p | 0x20);
    sum += c;
    h = (h ^ c) * 16777619u;
  }
  return {static_cast<uint8_t>(sum), h};
}

uint32_t folded_hash(const char* name) { return name_hashes(name).folded; }

uint8_t name_hash(const char* name) { return name_hashes(name).sum; }
