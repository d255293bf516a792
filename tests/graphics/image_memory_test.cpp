// The capped allocator for screen images.
#include "platform/graphics/image_memory.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace ploterra::pc {
namespace {

// SetUp and TearDown both reset the cap to kNoImageMemoryCap, so a cap set by one test never
// carries into the next.
class ImageMemory : public ::testing::Test {
 protected:
  void SetUp() override { SetImageMemoryCap(kNoImageMemoryCap); }
  void TearDown() override { SetImageMemoryCap(kNoImageMemoryCap); }
};

TEST_F(ImageMemory, CapRefusesOnlyWhatWouldPassIt) {
  // The cap is set relative to what is already in use, because other allocations may exist before
  // the test starts. With a cap of base + 100, 60 bytes fit, 60 + 41 = 101 would pass the cap and
  // is refused, and 60 + 40 = 100 lands exactly on it.
  const std::size_t base = ImageMemoryInUse();
  SetImageMemoryCap(base + 100);
  void* a = AllocImage(60);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(AllocImage(41), nullptr);
  void* b = AllocImage(40);  // exactly up to the cap
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(ImageMemoryInUse(), base + 100);
  EXPECT_EQ(AllocImage(1), nullptr);
  // Freeing the 60-byte block leaves only b's 40 bytes counted, so another 60 bytes fit again (40
  // + 60 = 100).
  FreeImage(a);
  EXPECT_EQ(ImageMemoryInUse(), base + 40);
  void* c = AllocImage(60);
  EXPECT_NE(c, nullptr);
  FreeImage(b);
  FreeImage(c);
  EXPECT_EQ(ImageMemoryInUse(), base);
  // Even the largest std::size_t request is expected to come back null rather than be counted.
  EXPECT_EQ(AllocImage(static_cast<std::size_t>(-1)), nullptr);
}

TEST_F(ImageMemory, BlocksAreAlignedAndUsable) {
  void* block = AllocImage(9606);
  ASSERT_NE(block, nullptr);
  // 9606 bytes is the size of a 40 x 480 image. The block must be aligned for any scalar type, and
  // its last byte must be writable.
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
  static_cast<unsigned char*>(block)[9605] = 1;
  FreeImage(block);
  FreeImage(nullptr);
}

TEST_F(ImageMemory, ImageBufferReleasesOnEveryWayOut) {
  const std::size_t base = ImageMemoryInUse();
  // The cap leaves room for exactly one 10-byte buffer. The 1-byte buffer therefore tests false.
  // Release returns the 10 bytes so `again` fits. Both leaving the scope and unwinding from the
  // throw must give the memory back.
  SetImageMemoryCap(base + 10);
  {
    ImageBuffer buffer(10);
    EXPECT_TRUE(buffer);
    ImageBuffer none(1);
    EXPECT_FALSE(none);
    buffer.Release();
    EXPECT_FALSE(buffer);
    EXPECT_EQ(ImageMemoryInUse(), base);
    ImageBuffer again(10);
    EXPECT_TRUE(again);
  }
  EXPECT_EQ(ImageMemoryInUse(), base);
  try {
    ImageBuffer buffer(10);
    throw 1;
  } catch (int) {
  }
  EXPECT_EQ(ImageMemoryInUse(), base);
}

}  // namespace
}  // namespace ploterra::pc
