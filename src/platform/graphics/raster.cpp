// Lines, rectangles, bars and single pixels of the graphics library.
//
// A line is the set of pixels a Bresenham walk visits from end to end, both
// ends included. The walk always runs along increasing major coordinate, so a
// line and its reverse are the same pixels (the dotted pattern included).
// At step i of n along the major axis the minor offset is i * m / n rounded
// to nearest, halves away from the start. Lines are clipped by walking only
// the steps whose major coordinate lies in the clip rectangle, so a line with
// far-off ends costs no more than one across the screen.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/graphics/graphics.h"
#include "platform/graphics/graphics_state.h"

namespace ploterra::gfx {

using detail::ActiveClip;
using detail::ClipRect;
using detail::Row;
using detail::screen;
using detail::settings;

namespace {

inline bool Inside(const ClipRect& c, std::int64_t x, std::int64_t y) {
  return x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1;
}

// Quotient and remainder of (2 i am + n) / 2n. On-screen lines fit 64 bits
// (the common case, and a 128-bit division costs as much as drawing a short
// segment); far-off ends take the 128-bit road.
inline void MinorOffset(std::int64_t am, std::int64_t n, std::int64_t i, std::int64_t* q,
                        std::int64_t* r) {
  constexpr std::int64_t kSmall = std::int64_t{1} << 30;
  if (am < kSmall && n < kSmall && i < kSmall) {
    const std::int64_t num = 2 * am * i + n;
    *q = num / (2 * n);
    *r = num % (2 * n);
    return;
  }
  const __int128 num = static_cast<__int128>(2 * am) * i + n;
  *q = static_cast<std::int64_t>(num / (2 * n));
  *r = static_cast<std::int64_t>(num % (2 * n));
}

// Absolute screen coordinates, 64-bit so viewport offsets cannot overflow.
void DrawLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
  const ClipRect clip = ActiveClip();
  if (clip.x0 > clip.x1 || clip.y0 > clip.y1) return;
  const bool xMajor = (x2 > x1 ? x2 - x1 : x1 - x2) >= (y2 > y1 ? y2 - y1 : y1 - y2);
  if (xMajor ? x2 < x1 : y2 < y1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  // Major axis a, minor axis b.
  const std::int64_t a0 = xMajor ? x1 : y1;
  const std::int64_t b0 = xMajor ? y1 : x1;
  const std::int64_t n = xMajor ? x2 - x1 : y2 - y1;
  const std::int64_t m = xMajor ? y2 - y1 : x2 - x1;
  const std::int64_t step = m < 0 ? -1 : 1;
  const std::int64_t am = m < 0 ? -m : m;
  // A thick line covers one pixel more on either side across its direction.
  const int half = settings.thick ? 1 : 0;

  const std::int64_t aLo = xMajor ? clip.x0 : clip.y0;
  const std::int64_t aHi = xMajor ? clip.x1 : clip.y1;
  const std::int64_t iFirst = std::max<std::int64_t>(0, aLo - a0);
  const std::int64_t iLast = std::min<std::int64_t>(n, aHi - a0);
  if (iFirst > iLast) return;

  // Minor offset at step i: floor((2 i am + n) / 2n), kept as quotient and
  // remainder and advanced by 2 am per step. 128-bit for the first step,
  // whose product may exceed 64 bits when the ends lie far off screen.
  const std::int64_t den = 2 * n;
  std::int64_t q = 0, r = 0;
  if (n > 0) MinorOffset(am, n, iFirst, &q, &r);
  const bool dotted = settings.lineStyle == kDottedLine;
  const bool xorMode = settings.writeMode == kXorPut;
  const std::uint8_t colour = static_cast<std::uint8_t>(settings.colour);

  // Thin solid lines whose clipped piece lies wholly inside the clip
  // rectangle (the curves, the axes, most of the menus' frames) take a walk
  // over the framebuffer without per-pixel tests.
  if (half == 0 && !dotted) {
    std::int64_t qLast = 0, rLast = 0;
    if (n > 0) MinorOffset(am, n, iLast, &qLast, &rLast);
    const std::int64_t bFirst = b0 + step * q;
    const std::int64_t bLast = b0 + step * qLast;
    const std::int64_t bLo = xMajor ? clip.y0 : clip.x0;
    const std::int64_t bHi = xMajor ? clip.y1 : clip.x1;
    if (std::min(bFirst, bLast) >= bLo && std::max(bFirst, bLast) <= bHi) {
      const std::int64_t width = screen.width;
      const std::int64_t x = xMajor ? a0 + iFirst : bFirst;
      const std::int64_t y = xMajor ? bFirst : a0 + iFirst;
      std::uint8_t* p = Row(static_cast<int>(y)) + x;
      const std::int64_t majorStep = xMajor ? 1 : width;
      const std::int64_t minorStep = xMajor ? step * width : step;
      const std::int64_t rise = 2 * am;
      for (std::int64_t i = iFirst;; ++i) {
        *p = xorMode ? static_cast<std::uint8_t>(*p ^ colour) : colour;
        if (i == iLast) break;
        p += majorStep;
        r += rise;
        if (r >= den) {
          r -= den;
          p += minorStep;
        }
      }
      return;
    }
  }

  for (std::int64_t i = iFirst; i <= iLast; ++i) {
    const bool on = !dotted || ((detail::kDottedPattern >> (15 - (i & 15))) & 1u);
    if (on) {
      const std::int64_t a = a0 + i;
      const std::int64_t b = b0 + step * q;
      for (int d = -half; d <= half; ++d) {
        const std::int64_t x = xMajor ? a : b + d;
        const std::int64_t y = xMajor ? b + d : a;
        if (!Inside(clip, x, y)) continue;
        std::uint8_t& p = Row(static_cast<int>(y))[x];
        p = xorMode ? static_cast<std::uint8_t>(p ^ colour) : colour;
      }
    }
    if (n > 0) {
      r += 2 * am;
      if (r >= den) {
        r -= den;
        ++q;
      }
    }
  }
}

}  // namespace

void line(int x1, int y1, int x2, int y2) {
  const std::int64_t ox = settings.left, oy = settings.top;
  DrawLine(ox + x1, oy + y1, ox + x2, oy + y2);
  ++screen.version;
}

void rectangle(int left, int top, int right, int bottom) {
  line(left, top, right, top);
  line(right, top, right, bottom);
  line(right, bottom, left, bottom);
  line(left, bottom, left, top);
}

void bar(int left, int top, int right, int bottom) {
  std::int64_t x0 = std::int64_t{settings.left} + left, x1 = std::int64_t{settings.left} + right;
  std::int64_t y0 = std::int64_t{settings.top} + top, y1 = std::int64_t{settings.top} + bottom;
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  const ClipRect clip = ActiveClip();
  x0 = std::max<std::int64_t>(x0, clip.x0);
  y0 = std::max<std::int64_t>(y0, clip.y0);
  x1 = std::min<std::int64_t>(x1, clip.x1);
  y1 = std::min<std::int64_t>(y1, clip.y1);
  ++screen.version;
  if (x0 > x1 || y0 > y1) return;
  const int fill = settings.fillPattern == kEmptyFill ? 0 : settings.fillColour;
  for (std::int64_t y = y0; y <= y1; ++y) {
    std::memset(Row(static_cast<int>(y)) + x0, fill, static_cast<std::size_t>(x1 - x0 + 1));
  }
}

void putpixel(int x, int y, int colour) {
  const std::int64_t ax = std::int64_t{settings.left} + x, ay = std::int64_t{settings.top} + y;
  if (!Inside(ActiveClip(), ax, ay)) return;
  Row(static_cast<int>(ay))[ax] = static_cast<std::uint8_t>(colour & 15);
  ++screen.version;
}

int getpixel(int x, int y) {
  const std::int64_t ax = std::int64_t{settings.left} + x, ay = std::int64_t{settings.top} + y;
  if (ax < 0 || ay < 0 || ax >= screen.width || ay >= screen.height) return 0;
  return Row(static_cast<int>(ay))[ax];
}

}  // namespace ploterra::gfx
