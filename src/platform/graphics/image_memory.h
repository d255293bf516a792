// Memory for screen images: every pop-up takes its background buffer from
// here, so that one cap (set by the machine's options) can make any of them
// run out and every out-of-memory path can be exercised.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ploterra::pc {

// No cap: the default.
inline constexpr std::size_t kNoImageMemoryCap = static_cast<std::size_t>(-1);

void SetImageMemoryCap(std::size_t bytes);
std::size_t ImageMemoryInUse();

// For tests that follow every pop-up: told of each block just after it was
// obtained and just before it is released, with its size and the name its
// owner gave it (the pop-up's or tool's, as out-of-memory reports name it).
// nullptr removes it.
using ImageMemoryObserver = void (*)(void* block, std::size_t bytes, bool obtained,
                                     const char* owner);
void SetImageMemoryObserver(ImageMemoryObserver observer);

// nullptr when the block would take the memory in use past the cap. `owner`
// names the block for the observer; it must outlive the block.
void* AllocImage(std::size_t bytes, const char* owner = "");
void FreeImage(void* block);

// One image block for the length of a scope; released on every way out,
// the program's exit included.
class ImageBuffer {
 public:
  explicit ImageBuffer(std::size_t bytes, const char* owner = "")
      : data_(AllocImage(bytes, owner)) {}
  ~ImageBuffer() { FreeImage(data_); }
  ImageBuffer(const ImageBuffer&) = delete;
  ImageBuffer& operator=(const ImageBuffer&) = delete;
  ImageBuffer(ImageBuffer&& other) noexcept : data_(other.data_) { other.data_ = nullptr; }
  ImageBuffer& operator=(ImageBuffer&& other) noexcept {
    if (this != &other) {
      FreeImage(data_);
      data_ = other.data_;
      other.data_ = nullptr;
    }
    return *this;
  }
  explicit operator bool() const { return data_ != nullptr; }
  void* data() const { return data_; }
  void Release() {
    FreeImage(data_);
    data_ = nullptr;
  }

 private:
  void* data_;
};

}  // namespace ploterra::pc
