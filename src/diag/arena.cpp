// The conversion's arena: large chunks carved into zero-filled blocks.
#include "diag/arena.h"

#include <cstdlib>
#include <cstring>

#include <sys/mman.h>

#include "driver/conversion.h"

// Chunks double from 64 KB up to 2 MB, so that a small conversion stays
// small. From there on each chunk is a huge page where the system offers
// them, which spares a large program most page faults and address
// translations.
static constexpr size_t first_chunk = 64 * 1024;
static constexpr size_t huge_chunk = 2 * 1024 * 1024;
// Nodes, symbols and texts hold nothing wider than a pointer.
static constexpr size_t alignment = alignof(void*);

Arena::Arena() : chunk_size_(first_chunk) {}

Arena::~Arena() {
  for (char* c : chunks_) std::free(c);
}

// Checking builds give every block an allocation of its own, so that the
// address sanitizer sees any read or write past the end of a node or text.
#ifdef PORTEL_CHECK_ARENA
static constexpr bool own_blocks = true;
#else
static constexpr bool own_blocks = false;
#endif

// A zero-filled chunk of n bytes, or nullptr.
static char* new_chunk(size_t n) {
  if (n < huge_chunk) return static_cast<char*>(std::calloc(1, n));
  char* c = static_cast<char*>(std::aligned_alloc(huge_chunk, n));
  if (!c) return nullptr;
#ifdef MADV_HUGEPAGE
  madvise(c, n, MADV_HUGEPAGE);
#endif
  std::memset(c, 0, n);
  return c;
}

// A zero-filled block of its own, kept for freeing, or nullptr.
static void* own_chunk(std::vector<char*>& chunks, size_t size) {
  char* c = static_cast<char*>(std::calloc(1, size));
  if (c) chunks.push_back(c);
  return c;
}

void* Arena::allocate(size_t size) {
  if (own_blocks) return own_chunk(chunks_, size ? size : 1);
  size = (size + alignment - 1) & ~(alignment - 1);
  if (size == 0) size = alignment;
  if (size > left_) {
    if (size > chunk_size_ / 4) return own_chunk(chunks_, size);  // a large block gets a chunk of its own
    char* c = new_chunk(chunk_size_);
    if (!c) return nullptr;
    chunks_.push_back(c);
    next_ = c;
    left_ = chunk_size_;
    if (chunk_size_ < huge_chunk) chunk_size_ *= 2;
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
