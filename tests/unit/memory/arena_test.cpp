// The conversion's arena: zero-filled blocks that never overlap, however many
// chunks (small, huge, and those whose pages a helper thread provides while
// blocks are written into them) they span.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "memory/arena.h"

namespace {

TEST(Arena, BlocksAcrossManyChunksAreZeroAndApart) {
  Arena arena;
  struct Block {
    unsigned char* bytes;
    size_t size;
  };
  std::vector<Block> blocks;
  size_t total = 0;
  // Sizes that vary, so that blocks meet every chunk's end at a different
  // place; about 12 MB in all, well into the huge chunks.
  for (size_t i = 0; total < (12u << 20); i++) {
    size_t size = 8 + (i * 37) % 600;
    auto* bytes = static_cast<unsigned char*>(arena.allocate(size));
    ASSERT_NE(bytes, nullptr);
    for (size_t k = 0; k < size; k++) ASSERT_EQ(bytes[k], 0) << "block " << i << " byte " << k;
    std::memset(bytes, static_cast<int>(i % 251) + 1, size);
    blocks.push_back({bytes, size});
    total += size;
  }
  // A block that another one overlapped would have lost its pattern.
  for (size_t i = 0; i < blocks.size(); i++) {
    ASSERT_EQ(reinterpret_cast<uintptr_t>(blocks[i].bytes) % alignof(void*), 0u);
    for (size_t k = 0; k < blocks[i].size; k++) ASSERT_EQ(blocks[i].bytes[k], i % 251 + 1) << "block " << i;
  }
}

}  // namespace
