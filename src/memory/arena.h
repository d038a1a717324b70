// Zero-filled blocks from an arena that one conversion owns and releases as
// a whole when it ends.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class Arena {
 public:
  Arena() = default;
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;
  ~Arena();

  // A zero-filled block, or nullptr when memory is exhausted.
  void* allocate(size_t size) {
    size = (size + alignment - 1) & ~(alignment - 1);
    if (own_blocks || size == 0 || size > left_) return allocate_slow(size);
    void* block = next_;
    next_ += size;
    left_ -= size;
    return block;
  }

 private:
  // Nodes, symbols and texts hold nothing wider than a pointer.
  static constexpr size_t alignment = alignof(void*);
  // Checking builds give every block an allocation of its own, so that the
  // address sanitizer sees any read or write past the end of a node or text.
#ifdef PORTEL_CHECK_ARENA
  static constexpr bool own_blocks = true;
#else
  static constexpr bool own_blocks = false;
#endif

  struct Chunk {
    char* base;
    size_t size;
    bool mapped;  // from the system's pages rather than the heap
  };

  // A helper thread that has the system provide a chunk's pages before the
  // arena reaches them, one chunk at a time.
  struct PageMaker {
    std::mutex lock;
    std::condition_variable asked;
    Chunk wanted{};  // the chunk to provide; no base while there is none
    bool stopping = false;
    std::thread thread;
    void serve();
  };

  void* allocate_slow(size_t size);
  void* own_block(size_t size);
  void map_coming_chunk();

  std::vector<Chunk> chunks_;
  char* next_ = nullptr;
  size_t left_ = 0;
  size_t chunk_size_ = 64 * 1024;  // of the next chunk
  // The last quarter of each chunk is held back from left_: reaching it maps
  // the coming chunk, whose pages the page maker provides meanwhile.
  size_t held_back_ = 0;
  Chunk coming_{};
  std::unique_ptr<PageMaker> page_maker_;
};
