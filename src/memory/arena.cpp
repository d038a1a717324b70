// The conversion's arena: chunks of the system's pages carved into blocks.
#include "memory/arena.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <sys/mman.h>

#include "conversion/conversion.h"
#include "diag/diag.h"
#include "memory/alloc.h"

// Chunks double from 64 KB up to 2 MB, so that a small conversion stays
// small. From there on each chunk is one huge page where the system offers
// them, which spares a large program most address translations. Fresh pages
// are zero and cost nothing until touched.
static constexpr size_t huge_chunk_size = 2 * 1024 * 1024;

// The first touch of each page costs more than anything else the conversion
// does with its memory. A helper thread asks the system for the coming
// chunk's pages while the arena fills the last quarter of the current one;
// the system provides them without writing to them, so the arena may reach
// pages the helper has not provided yet, and only then touches them itself.
#ifdef MADV_POPULATE_WRITE
static constexpr bool pages_provided_ahead = true;
#else
static constexpr bool pages_provided_ahead = false;
#endif
// The pages are provided a slice at a time, so that the helper stops soon
// when the arena is released.
static constexpr size_t provided_slice = 256 * 1024;

Arena::~Arena() {
  if (page_maker_) {
    {
      std::lock_guard<std::mutex> hold(page_maker_->lock);
      page_maker_->stopping = true;
    }
    page_maker_->asked.notify_one();
    page_maker_->thread.join();
  }
  if (coming_.base) chunks_.push_back(coming_);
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

void Arena::PageMaker::serve() {
#ifdef MADV_POPULATE_WRITE
  std::unique_lock<std::mutex> hold(lock);
  for (;;) {
    asked.wait(hold, [this] { return stopping || wanted.base; });
    Chunk c = wanted;
    wanted = {};
    for (size_t done = 0; done < c.size && !stopping; done += provided_slice) {
      hold.unlock();
      // A system without this request leaves every page to the arena.
      bool provided = madvise(c.base + done, std::min(provided_slice, c.size - done), MADV_POPULATE_WRITE) == 0;
      hold.lock();
      if (!provided) break;
    }
    if (stopping) return;
  }
#endif
}

// Maps the coming chunk and has the page maker provide its pages.
void Arena::map_coming_chunk() {
  coming_ = {map_pages(chunk_size_), chunk_size_, true};
  if (!coming_.base || !pages_provided_ahead) return;
  try {
    if (!page_maker_) {
      auto maker = std::make_unique<PageMaker>();
      maker->thread = std::thread([m = maker.get()] { m->serve(); });
      page_maker_ = std::move(maker);
    }
  } catch (const std::system_error&) {
    return;  // no thread to spare: the arena touches every page itself
  }
  {
    std::lock_guard<std::mutex> hold(page_maker_->lock);
    page_maker_->wanted = coming_;
  }
  page_maker_->asked.notify_one();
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
    left_ += held_back_;
    held_back_ = 0;
    map_coming_chunk();
    if (size <= left_) return allocate(size);
  }
  Chunk c = coming_.base ? coming_ : Chunk{map_pages(chunk_size_), chunk_size_, true};
  coming_ = {};
  if (!c.base) return nullptr;
  chunks_.push_back(c);
  next_ = c.base;
  left_ = c.size;
  if (chunk_size_ < huge_chunk_size) chunk_size_ *= 2;
  held_back_ = c.size / 4;
  left_ -= held_back_;
  return allocate(size);
}

void out_of_memory(Conversion& cv) { fatal_error(cv, "Not enough memory to convert program"); }

char* copy_string(Conversion& cv, const char* text, size_t length) {
  char* copy = static_cast<char*>(must_alloc(cv, length + 1));
  std::memcpy(copy, text, length);
  return copy;
}

char* copy_string(Conversion& cv, const char* text) { return copy_string(cv, text, std::strlen(text)); }
