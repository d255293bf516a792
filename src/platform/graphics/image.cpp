// Images of the graphics library: imagesize, getimage and putimage in the
// planar byte layout graphics.h states. Eight pixels travel at a time: a row is
// gathered into a byte-per-pixel buffer, then packed with one multiply per
// plane, or unpacked through a 256-entry table. getimage reads pixels
// outside the screen as 0 and ignores the viewport's clipping (its corners
// are still relative to the viewport); putimage is clipped.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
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

// Widest row an image can describe, rounded up to whole bytes.
constexpr std::size_t kMaxRow = 65536 + 8;

std::uint64_t Load8(const std::uint8_t* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
  return v;  // pixel i in byte i (bits 8i .. 8i+7)
}

void Store8(std::uint8_t* p, std::uint64_t v) {
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
  std::memcpy(p, &v, 8);
}

// Bit p of each of eight pixels into one byte, pixel 0 in the high bit. The
// multiply moves bit 8i to bit 63 - i; every other partial product either
// leaves the word or lands on a distinct bit below 56, so nothing carries.
inline std::uint8_t PackPlane(std::uint64_t pixels, int plane) {
  const std::uint64_t bits = (pixels >> plane) & 0x0101010101010101ull;
  return static_cast<std::uint8_t>((bits * 0x8040201008040201ull) >> 56);
}

// Byte of a plane -> eight pixels holding 0 or 1, high bit to pixel 0.
constexpr std::array<std::uint64_t, 256> MakeSpread() {
  std::array<std::uint64_t, 256> table{};
  for (unsigned b = 0; b < 256; ++b) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) {
      if ((b >> (7 - i)) & 1u) v |= std::uint64_t{1} << (8 * i);
    }
    table[b] = v;
  }
  return table;
}
constexpr std::array<std::uint64_t, 256> kSpread = MakeSpread();

void PutWord(std::uint8_t* p, unsigned value) {
  p[0] = static_cast<std::uint8_t>(value & 0xFF);
  p[1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

}  // namespace

std::size_t imagesize(int left, int top, int right, int bottom) {
  const std::size_t w = static_cast<std::size_t>(std::abs(std::int64_t{right} - left)) + 1;
  const std::size_t h = static_cast<std::size_t>(std::abs(std::int64_t{bottom} - top)) + 1;
  return 6 + 4 * ((w + 7) / 8) * h;
}

void getimage(int left, int top, int right, int bottom, void* bitmap) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const std::int64_t w = std::int64_t{right} - left + 1;
  const std::int64_t h = std::int64_t{bottom} - top + 1;
  // The header's 16-bit words cannot describe anything larger.
  if (w > 65536 || h > 65536) return;
  const std::int64_t x0 = std::int64_t{settings.left} + left;
  const std::int64_t y0 = std::int64_t{settings.top} + top;
  const std::int64_t bytes = (w + 7) / 8;
  auto* out = static_cast<std::uint8_t*>(bitmap);
  PutWord(out, static_cast<unsigned>(w - 1));
  PutWord(out + 2, static_cast<unsigned>(h - 1));
  out += 4;

  // The on-screen part of every row.
  const std::int64_t sx0 = std::max<std::int64_t>(x0, 0);
  const std::int64_t sx1 = std::min<std::int64_t>(x0 + w - 1, screen.width - 1);
  // Pixels off the screen and the padding past w stay 0: only the
  // on-screen span is ever written, and off-screen rows clear it again.
  static std::uint8_t rowBuffer[kMaxRow];
  std::memset(rowBuffer, 0, static_cast<std::size_t>(bytes * 8));
  for (std::int64_t j = 0; j < h; ++j) {
    const std::int64_t y = y0 + j;
    const bool onScreen = y >= 0 && y < screen.height && sx0 <= sx1;
    if (onScreen) {
      std::memcpy(rowBuffer + (sx0 - x0), Row(static_cast<int>(y)) + sx0,
                  static_cast<std::size_t>(sx1 - sx0 + 1));
    } else if (j > 0) {
      std::memset(rowBuffer, 0, static_cast<std::size_t>(bytes * 8));
    }
    std::uint8_t* p3 = out;
    std::uint8_t* p2 = out + bytes;
    std::uint8_t* p1 = out + 2 * bytes;
    std::uint8_t* p0 = out + 3 * bytes;
    for (std::int64_t g = 0; g < bytes; ++g) {
      const std::uint64_t v = Load8(rowBuffer + 8 * g);
      p3[g] = PackPlane(v, 3);
      p2[g] = PackPlane(v, 2);
      p1[g] = PackPlane(v, 1);
      p0[g] = PackPlane(v, 0);
    }
    out += 4 * bytes;
  }
  out[0] = 0;
  out[1] = 0;
}

void putimage(int left, int top, const void* bitmap, int op) {
  const auto* in = static_cast<const std::uint8_t*>(bitmap);
  const std::int64_t w = std::int64_t{in[0]} + (std::int64_t{in[1]} << 8) + 1;
  const std::int64_t h = std::int64_t{in[2]} + (std::int64_t{in[3]} << 8) + 1;
  in += 4;
  const std::int64_t bytes = (w + 7) / 8;
  const std::int64_t x0 = std::int64_t{settings.left} + left;
  const std::int64_t y0 = std::int64_t{settings.top} + top;
  ++screen.version;
  const ClipRect clip = ActiveClip();
  const std::int64_t cx0 = std::max<std::int64_t>(x0, clip.x0);
  const std::int64_t cx1 = std::min<std::int64_t>(x0 + w - 1, clip.x1);
  if (cx0 > cx1) return;
  // Only the byte groups that hold visible pixels are unpacked.
  const std::int64_t g0 = (cx0 - x0) / 8;
  const std::int64_t g1 = (cx1 - x0) / 8;
  const bool xorPut = op == kXorPut;
  static std::uint8_t rowBuffer[kMaxRow];
  for (std::int64_t j = 0; j < h; ++j) {
    const std::int64_t y = y0 + j;
    if (y < clip.y0 || y > clip.y1) continue;
    const std::uint8_t* row = in + 4 * bytes * j;
    for (std::int64_t g = g0; g <= g1; ++g) {
      const std::uint64_t v = kSpread[row[g]] << 3 | kSpread[row[bytes + g]] << 2 |
                              kSpread[row[2 * bytes + g]] << 1 | kSpread[row[3 * bytes + g]];
      Store8(rowBuffer + 8 * g, v);
    }
    std::uint8_t* dst = Row(static_cast<int>(y)) + cx0;
    const std::uint8_t* src = rowBuffer + (cx0 - x0);
    const std::size_t n = static_cast<std::size_t>(cx1 - cx0 + 1);
    if (xorPut) {
      for (std::size_t i = 0; i < n; ++i) dst[i] ^= src[i];
    } else {
      std::memcpy(dst, src, n);
    }
  }
}

}  // namespace ploterra::gfx
