// The capped allocator for screen images. Each block carries its size in a
// small header in front of it, so the memory in use is exact and a free
// gives back what its allocation took. The cap counts the bytes asked for,
// not the headers.
#include "platform/image_memory.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace ploterra::pc {

namespace {

std::size_t cap = kNoImageMemoryCap;
std::size_t inUse = 0;
ImageMemoryObserver observer = nullptr;

// Keeps the block behind it aligned for any type.
constexpr std::size_t kHeader = alignof(std::max_align_t);
static_assert(kHeader >= sizeof(std::size_t));

}  // namespace

void SetImageMemoryCap(std::size_t bytes) {
  cap = bytes;
}
std::size_t ImageMemoryInUse() {
  return inUse;
}

void SetImageMemoryObserver(ImageMemoryObserver newObserver) {
  observer = newObserver;
}

void* AllocImage(std::size_t bytes) {
  if (bytes > cap || inUse > cap - bytes) return nullptr;
  if (bytes > static_cast<std::size_t>(-1) - kHeader) return nullptr;
  auto* raw = static_cast<unsigned char*>(std::malloc(kHeader + bytes));
  if (raw == nullptr) return nullptr;
  *reinterpret_cast<std::size_t*>(raw) = bytes;
  inUse += bytes;
  if (observer) observer(raw + kHeader, bytes, true);
  return raw + kHeader;
}

void FreeImage(void* block) {
  if (block == nullptr) return;
  auto* raw = static_cast<unsigned char*>(block) - kHeader;
  std::size_t bytes;
  std::memcpy(&bytes, raw, sizeof bytes);
  if (observer) observer(block, bytes, false);
  inUse -= bytes;
  std::free(raw);
}

}  // namespace ploterra::pc
