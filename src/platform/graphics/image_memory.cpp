// The capped allocator for screen images. Each block carries its size in a
// small header in front of it, so the memory in use is exact and a free
// gives back what its allocation took. The cap counts the bytes asked for,
// not the headers.
#include "platform/graphics/image_memory.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace ploterra::pc {

namespace {

std::size_t cap = kNoImageMemoryCap;
std::size_t inUse = 0;
ImageMemoryObserver observer = nullptr;

// The block's size and its owner's name, then the block, aligned for any
// type.
struct Header {
  std::size_t bytes;
  const char* owner;
};
constexpr std::size_t kAlign = alignof(std::max_align_t);
constexpr std::size_t kHeader = (sizeof(Header) + kAlign - 1) / kAlign * kAlign;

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

void* AllocImage(std::size_t bytes, const char* owner) {
  if (bytes > cap || inUse > cap - bytes) return nullptr;
  if (bytes > static_cast<std::size_t>(-1) - kHeader) return nullptr;
  auto* raw = static_cast<unsigned char*>(std::malloc(kHeader + bytes));
  if (raw == nullptr) return nullptr;
  const Header header{bytes, owner};
  std::memcpy(raw, &header, sizeof header);
  inUse += bytes;
  if (observer) observer(raw + kHeader, bytes, true, owner);
  return raw + kHeader;
}

void FreeImage(void* block) {
  if (block == nullptr) return;
  auto* raw = static_cast<unsigned char*>(block) - kHeader;
  Header header;
  std::memcpy(&header, raw, sizeof header);
  if (observer) observer(block, header.bytes, false, header.owner);
  inUse -= header.bytes;
  std::free(raw);
}

}  // namespace ploterra::pc
