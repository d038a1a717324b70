// The conversion's arena: large chunks carved into zero-filled blocks.
#include "diag/arena.h"

#include <cstdlib>
#include <cstring>

#include "driver/conversion.h"

static constexpr size_t chunk_size = 256 * 1024;
static constexpr size_t alignment = alignof(std::max_align_t);

Arena::~Arena() {
  for (char* c : chunks_) std::free(c);
}

void* Arena::allocate(size_t size) {
  size = (size + alignment - 1) & ~(alignment - 1);
  if (size == 0) size = alignment;
  if (size > left_) {
    size_t n = size > chunk_size / 4 ? size : chunk_size;
    char* c = static_cast<char*>(std::calloc(1, n));
    if (!c) return nullptr;
    chunks_.push_back(c);
    if (n != chunk_size) return c;  // a large block gets a chunk of its own
    next_ = c;
    left_ = n;
  }
  void* block = next_;
  next_ += size;
  left_ -= size;
  return block;
}

void* must_alloc(Conversion& cv, size_t size) {
  void* block = cv.arena.allocate(size);
  if (!block) fatal_error(cv, "Not enough memory to convert program");
  return block;
}

void* must_realloc(Conversion& cv, void* block, size_t old_size, size_t new_size) {
  void* moved = cv.arena.allocate(new_size);
  if (!moved) fatal_error(cv, "out of memory (realloc)");
  if (block) std::memcpy(moved, block, old_size < new_size ? old_size : new_size);
  return moved;
}

char* copy_string(Conversion& cv, const char* text, size_t length) {
  char* copy = static_cast<char*>(must_alloc(cv, length + 1));
  std::memcpy(copy, text, length);
  return copy;
}

char* copy_string(Conversion& cv, const char* text) { return copy_string(cv, text, std::strlen(text)); }
