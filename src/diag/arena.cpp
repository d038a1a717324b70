// The conversion's arena: chunks of the system's pages carved into blocks.
#include "diag/arena.h"

#include <cstdlib>
#include <cstring>
#include <system_error>

#include <sys/mman.h>

#include "driver/conversion.h"

// Chunks double from 64 KB up to 2 MB, so that a small conversion stays
// small. From there on each chunk is one huge page where the system offers
// them, which spares a large program most page faults and address
// translations. Fresh pages are zero and cost nothing until touched.
static constexpr size_t huge_chunk_size = 2 * 1024 * 1024;

Arena::~Arena() {
  if (ahead_.joinable()) ahead_.join();
  if (ahead_chunk_) munmap(ahead_chunk_, huge_chunk_size);
  for (const Chunk& c : chunks_) {
    if (c.mapped)
      munmap(c.base, c.size);
    else
      std::free(c.base);
  }
}

// Zero-filled pages, n bytes; a huge chunk starts at a multiple of its size
// so that it can be one huge page. Answers nullptr when there are none.
static char* map_pages(size_t n) {
  size_t align = n >= huge_chunk_size ? huge_chunk_size : 0;
  void* p = mmap(nullptr, n + align, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  char* base = static_cast<char*>(p);
  if (align) {
    size_t head = (align - reinterpret_cast<uintptr_t>(base) % align) % align;
    if (head) munmap(base, head);
    if (align - head) munmap(base + head + n, align - head);
    base += head;
#ifdef MADV_HUGEPAGE
    madvise(base, n, MADV_HUGEPAGE);
#endif
  }
  return base;
}

// Pages mapped and touched, so that the system has cleared them already.
static char* ready_pages(size_t n) {
  char* c = map_pages(n);
  if (c)
    for (size_t i = 0; i < n; i += 4096) static_cast<volatile char*>(c)[i] = 0;
  return c;
}

// Starts making the next huge chunk ready. The system clears a page when it
// is first touched, about a twentieth of a large conversion's time: a
// helper thread touches the next chunk's pages while the conversion fills
// the last quarter of this one.
void Arena::prepare_next_chunk() {
  try {
    ahead_ = std::thread([this] { ahead_chunk_ = ready_pages(huge_chunk_size); });
  } catch (const std::system_error&) {
    // No thread to spare: the pages are cleared as they are touched.
  }
}

// The huge chunk made ready, or new pages.
char* Arena::take_ready_chunk() {
  char* c = nullptr;
  if (ahead_.joinable()) {
    ahead_.join();
    c = ahead_chunk_;
    ahead_chunk_ = nullptr;
  }
  return c ? c : map_pages(huge_chunk_size);
}

// A zero-filled block of its own, kept for freeing, or nullptr.
void* Arena::own_block(size_t size) {
  char* c = static_cast<char*>(std::calloc(1, size));
  if (c) chunks_.push_back({c, size, false});
  return c;
}

void* Arena::allocate_slow(size_t size) {
  if (size == 0) size = alignment;
  if (own_blocks || size > chunk_size_ / 4) return own_block(size);  // a large block gets one of its own
  if (size <= left_) return allocate(size);
  if (held_back_) {
    prepare_next_chunk();
    left_ += held_back_;
    held_back_ = 0;
    if (size <= left_) return allocate(size);
  }
  char* c = chunk_size_ < huge_chunk_size ? map_pages(chunk_size_) : take_ready_chunk();
  if (!c) return nullptr;
  chunks_.push_back({c, chunk_size_, true});
  next_ = c;
  left_ = chunk_size_;
  if (chunk_size_ < huge_chunk_size) {
    chunk_size_ *= 2;
  } else {
    held_back_ = chunk_size_ / 4;
    left_ -= held_back_;
  }
  return allocate(size);
}

void out_of_memory(Conversion& cv) { fatal_error(cv, "Not enough memory to convert program"); }

char* copy_string(Conversion& cv, const char* text, size_t length) {
  char* copy = static_cast<char*>(must_alloc(cv, length + 1));
  std::memcpy(copy, text, length);
  return copy;
}

char* copy_string(Conversion& cv, const char* text) { return copy_string(cv, text, std::strlen(text)); }
