// Checked, zero-filled allocation from an arena that one conversion owns and
// releases as a whole when it ends.
#pragma once

#include <cstddef>
#include <vector>

struct Conversion;

class Arena {
 public:
  Arena();
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;
  ~Arena();

  // A zero-filled block, or nullptr when memory is exhausted.
  void* allocate(size_t size);

 private:
  std::vector<char*> chunks_;
  char* next_ = nullptr;
  size_t left_ = 0;
  size_t chunk_size_;  // of the next chunk
};

// A new zero-filled block; exhausted memory ends the run.
void* must_alloc(Conversion& cv, size_t size);
// A block of new_size holding the old contents up to the smaller size. Arena
// blocks are not freed: the old block stays until the conversion ends.
void* must_realloc(Conversion& cv, void* block, size_t old_size, size_t new_size);
char* copy_string(Conversion& cv, const char* text);
char* copy_string(Conversion& cv, const char* text, size_t length);

template <typename T>
T* must_alloc_array(Conversion& cv, size_t n) {
  return static_cast<T*>(must_alloc(cv, n * sizeof(T)));
}
