// The screen font: 256 glyphs of 8 x 8 pixels in code page 437 order.
// Glyph c row r (0 = top) is kFont8x8[c][r]; bit 7 is the leftmost pixel.
#pragma once

#include <cstdint>

namespace ploterra::gfx {

extern const std::uint8_t kFont8x8[256][8];

}  // namespace ploterra::gfx
