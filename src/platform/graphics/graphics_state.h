// The graphics library's own state, shared by its source files (modes,
// drawing settings, the writable screen) and the clipping helpers they all
// use. Not for use outside the graphics library.
#pragma once

#include <cstdint>

#include "platform/graphics/framebuffer.h"
#include "platform/graphics/graphics.h"

namespace ploterra::gfx::detail {

struct Settings {
  int driver = 0;
  int mode = 0;
  int result = kGrOk;
  int left = 0, top = 0, right = kMaxWidth - 1, bottom = kMaxHeight - 1;
  bool clip = true;
  int colour = 15;
  int lineStyle = kSolidLine;
  bool thick = false;
  int writeMode = kCopyPut;
  int fillPattern = kSolidFill;
  int fillColour = 15;
  int textDirection = kHorizDir;
  int textSize = 1;
  int justifyH = kJustLeft;
  int justifyV = kJustTop;
};

extern Framebuffer screen;
extern Settings settings;

// Screen rectangle (absolute, inclusive) that drawing may touch: the
// viewport when clipping is on, always cut to the screen. Empty when
// x0 > x1 or y0 > y1.
struct ClipRect {
  int x0, y0, x1, y1;
};
ClipRect ActiveClip();

inline std::uint8_t* Row(int y) {
  return screen.pixels + static_cast<long>(y) * screen.width;
}

// The pattern of dotted lines, bit 15 first along the line.
inline constexpr unsigned kDottedPattern = 0xCCCC;

}  // namespace ploterra::gfx::detail
