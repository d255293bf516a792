// The screen memory behind the graphics library: one palette index (0-15)
// per pixel, row-major, `width` indices a row. Backends read it to show or
// save the picture; tests read it to check what was drawn. Only the
// graphics library writes it, and in text mode the text screen, which
// draws its 640 x 400 pixels there.
#pragma once

#include <cstdint>

namespace ploterra::gfx {

inline constexpr int kMaxWidth = 640;
inline constexpr int kMaxHeight = 480;

struct Framebuffer {
  int width = kMaxWidth;
  int height = kMaxHeight;
  bool graphics = false;      // false while the machine is in text mode
  int background = 0;         // palette colour that index 0 shows
  std::uint64_t version = 0;  // changes whenever pixels or background change
  std::uint8_t pixels[kMaxWidth * kMaxHeight] = {};
};

const Framebuffer& framebuffer();

// RGB (0xRRGGBB) of the 16 palette colours.
extern const std::uint32_t kPaletteRgb[16];

// The graphics library back to its power-on state: text mode, every
// setting at its default, the screen cleared.
void ResetGraphics();

}  // namespace ploterra::gfx
