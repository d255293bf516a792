// Placeholder until the renderer lands.
#include "platform/image_memory.h"

#include <cstdlib>

namespace ploterra::pc {
void SetImageMemoryCap(std::size_t) {}
std::size_t ImageMemoryInUse() { return 0; }
void* AllocImage(std::size_t bytes) { return std::malloc(bytes ? bytes : 1); }
void FreeImage(void* block) { std::free(block); }
}  // namespace ploterra::pc
