// Placeholder until the font lands.
#include "platform/font8x8.h"

namespace ploterra::gfx {
const std::uint8_t kFont8x8[256][8] = {};
}
