// Checked allocation from the conversion's arenas: exhausted memory ends the
// run through the one fatal path.
#pragma once

#include <cstddef>

#include "conversion/conversion.h"

// Ends the run: "Not enough memory to convert program".
[[noreturn]] void out_of_memory(Conversion& cv);

// A new zero-filled block from one of the conversion's arenas; exhausted
// memory ends the run.
inline void* must_alloc(Conversion& cv, Arena& arena, size_t size) {
  void* block = arena.allocate(size);
  if (!block) out_of_memory(cv);
  return block;
}
// The same from the conversion's own arena.
inline void* must_alloc(Conversion& cv, size_t size) { return must_alloc(cv, cv.arena, size); }
char* copy_string(Conversion& cv, const char* text);
char* copy_string(Conversion& cv, const char* text, size_t length);

template <typename T>
T* must_alloc_array(Conversion& cv, size_t n) {
  return static_cast<T*>(must_alloc(cv, n * sizeof(T)));
}
