// Text output of the graphics library: the 8 x 8 screen font, horizontal or
// turned a quarter turn anticlockwise (reading bottom to top), at integer
// sizes 1 to 10. The justification places the whole text block around the
// point; only the glyphs' set pixels are drawn, in the drawing colour,
// whatever the write mode, clipped pixel by pixel.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/graphics/font8x8.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/graphics_state.h"

namespace ploterra::gfx {

using detail::ActiveClip;
using detail::ClipRect;
using detail::Row;
using detail::screen;
using detail::settings;

namespace {

constexpr int kMaxTextSize = 10;

// Left (or top) edge of a block of the given extent placed at p.
std::int64_t Justify(std::int64_t p, std::int64_t extent, int justification) {
  if (justification == kJustCentre) return p - extent / 2;  // also kJustMiddle
  if (justification == kJustRight) return p - extent;       // also kJustBottom
  return p;
}

// One font pixel, size x size screen pixels at (x, y), clipped.
void Dot(const ClipRect& clip, std::int64_t x, std::int64_t y, int size, std::uint8_t colour) {
  const std::int64_t x0 = std::max<std::int64_t>(x, clip.x0);
  const std::int64_t x1 = std::min<std::int64_t>(x + size - 1, clip.x1);
  const std::int64_t y0 = std::max<std::int64_t>(y, clip.y0);
  const std::int64_t y1 = std::min<std::int64_t>(y + size - 1, clip.y1);
  for (std::int64_t py = y0; py <= y1; ++py) {
    std::uint8_t* row = Row(static_cast<int>(py));
    for (std::int64_t px = x0; px <= x1; ++px) row[px] = colour;
  }
}

}  // namespace

void settextstyle(int /*font*/, int direction, int size) {
  settings.textDirection = direction == kVertDir ? kVertDir : kHorizDir;
  settings.textSize = std::clamp(size, 1, kMaxTextSize);
}

void settextjustify(int horizontal, int vertical) {
  settings.justifyH = horizontal;
  settings.justifyV = vertical;
}

int textheight(const char* /*text*/) {
  return 8 * settings.textSize;
}

int textwidth(const char* text) {
  return 8 * settings.textSize * static_cast<int>(std::strlen(text));
}

void outtextxy(int x, int y, const char* text) {
  ++screen.version;
  const std::int64_t count = static_cast<std::int64_t>(std::strlen(text));
  if (count == 0) return;
  const int size = settings.textSize;
  const std::int64_t cell = 8 * size;
  const bool vertical = settings.textDirection == kVertDir;
  const std::int64_t w = vertical ? cell : cell * count;
  const std::int64_t h = vertical ? cell * count : cell;
  const std::int64_t left = Justify(std::int64_t{settings.left} + x, w, settings.justifyH);
  const std::int64_t top = Justify(std::int64_t{settings.top} + y, h, settings.justifyV);
  const ClipRect clip = ActiveClip();
  if (clip.x0 > clip.x1 || clip.y0 > clip.y1) return;
  if (left > clip.x1 || top > clip.y1 || left + w <= clip.x0 || top + h <= clip.y0) return;
  const std::uint8_t colour = static_cast<std::uint8_t>(settings.colour);

  for (std::int64_t k = 0; k < count; ++k) {
    const std::uint8_t* glyph = kFont8x8[static_cast<unsigned char>(text[k])];
    // Horizontal: cells left to right. Vertical: the first character at the
    // bottom of the column; glyph column c, row r lands at cell column r,
    // cell row 7 - c (its top faces left, its baseline right).
    const std::int64_t cellX = vertical ? left : left + k * cell;
    const std::int64_t cellY = vertical ? top + (count - 1 - k) * cell : top;
    if (cellX > clip.x1 || cellY > clip.y1 || cellX + cell <= clip.x0 || cellY + cell <= clip.y0) {
      continue;
    }
    const bool whole = cellX >= clip.x0 && cellY >= clip.y0 && cellX + cell - 1 <= clip.x1 &&
                       cellY + cell - 1 <= clip.y1;
    if (whole && size == 1) {  // the common case: no clipping, one pixel per bit
      for (int r = 0; r < 8; ++r) {
        const unsigned bits = glyph[r];
        for (int c = 0; c < 8; ++c) {
          if (!((bits >> (7 - c)) & 1u)) continue;
          if (vertical)
            Row(static_cast<int>(cellY + 7 - c))[cellX + r] = colour;
          else
            Row(static_cast<int>(cellY + r))[cellX + c] = colour;
        }
      }
      continue;
    }
    for (int r = 0; r < 8; ++r) {
      const unsigned bits = glyph[r];
      if (bits == 0) continue;
      for (int c = 0; c < 8; ++c) {
        if (!((bits >> (7 - c)) & 1u)) continue;
        const int cx = vertical ? r : c;
        const int cy = vertical ? 7 - c : r;
        Dot(clip, cellX + cx * size, cellY + cy * size, size, colour);
      }
    }
  }
}

}  // namespace ploterra::gfx
