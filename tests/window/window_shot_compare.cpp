// Compares a dump of the real window (xwd's format) with the headless
// machine's PNG of the same screen: the window's picture is found where the
// window places it (centred, a whole enlargement factor), every factor x
// factor block must be one colour, and that colour, mapped back to a palette
// index, must be the PNG's at the same screen pixel; around the picture the
// window must be black.
//
//   window_shot_compare WINDOW.xwd EXPECTED.png [--ignore X0,Y0,X1,Y1]...
//                       [--save FILE.png]
//
// Colours are compared as the screen shows them: palette index 0 shows the
// background colour, so a pixel of index 0 and one of the background's own
// index look alike and compare alike. --ignore leaves out a screen rectangle
// (edges inclusive), --save writes the window's picture scaled back down.
// A screen of fewer rows than the picture's shape (the 350-row mode, the
// 400-row text screen) is stretched by the window with its rows blended
// where they meet; it is compared window pixel for window pixel with what
// the window's own scaling makes of the PNG.
// Status 0: the same pixels; 1: they differ (a summary on standard output);
// 2: an unreadable file, or a window that does not show the screen at a
// whole factor (too small a window). Limits: ZPixmap dumps of 16 to 32 bits a pixel with colour
// masks (TrueColor or DirectColor), as a 16- or 24-bit X display gives.
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/backends/view/window_view.h"
#include "platform/graphics/framebuffer.h"
#include "png_reader.h"

namespace {

using ploterra::test::IndexedImage;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;  // 0xRRGGBB
};

struct Rect {
  int x0, y0, x1, y1;
  bool Contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

std::uint32_t BigEndian32(const unsigned char* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// One colour channel of a pixel: where its mask lies, and how to widen or
// narrow it to 8 bits.
struct Channel {
  explicit Channel(std::uint32_t mask) : mask(mask) {
    if (mask == 0) return;
    while (((mask >> shift) & 1) == 0) ++shift;
    int bits = 0;
    while (bits < 32 - shift && ((mask >> (shift + bits)) & 1) != 0) ++bits;
    top = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
  }
  std::uint32_t Of(std::uint32_t pixel) const {
    if (mask == 0) return 0;
    const std::uint64_t value = (pixel & mask) >> shift;
    return static_cast<std::uint32_t>((value * 255 + top / 2) / top);
  }
  std::uint32_t mask;
  int shift = 0;
  std::uint32_t top = 1;
};

bool ReadXwd(const std::string& path, Picture* picture, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
  if (bytes.size() < 100) {
    *error = "not a window dump (too short)";
    return false;
  }
  // The header is 25 big-endian 32-bit fields.
  std::uint32_t header[25];
  for (int i = 0; i < 25; ++i) header[i] = BigEndian32(&bytes[static_cast<std::size_t>(i) * 4]);
  const std::uint32_t headerSize = header[0], version = header[1], format = header[2];
  const std::uint32_t width = header[4], height = header[5], byteOrder = header[7];
  const std::uint32_t bitsPerPixel = header[11], bytesPerLine = header[12];
  const Channel red(header[14]), green(header[15]), blue(header[16]);
  const std::uint32_t colours = header[19];
  if (version != 7 || format != 2) {
    *error = "not a version 7 ZPixmap window dump";
    return false;
  }
  if (bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32) {
    *error = "unsupported " + std::to_string(bitsPerPixel) + " bits a pixel";
    return false;
  }
  const std::uint64_t start = std::uint64_t{headerSize} + std::uint64_t{colours} * 12;
  if (width == 0 || height == 0 || width > 16384 || height > 16384 ||
      bytesPerLine < width * (bitsPerPixel / 8) ||
      start + std::uint64_t{bytesPerLine} * height > bytes.size()) {
    *error = "a window dump with impossible sizes";
    return false;
  }
  picture->width = static_cast<int>(width);
  picture->height = static_cast<int>(height);
  picture->rgb.resize(std::size_t{width} * height);
  const unsigned pixelBytes = bitsPerPixel / 8;
  std::uint32_t lastPixel = 0;
  std::uint32_t lastRgb = red.Of(0) << 16 | green.Of(0) << 8 | blue.Of(0);
  for (std::uint32_t y = 0; y < height; ++y) {
    const unsigned char* row = &bytes[start + std::uint64_t{bytesPerLine} * y];
    for (std::uint32_t x = 0; x < width; ++x) {
      const unsigned char* p = row + std::size_t{x} * pixelBytes;
      std::uint32_t pixel = 0;
      for (unsigned b = 0; b < pixelBytes; ++b) {
        const unsigned shift = byteOrder == 0 ? 8 * b : 8 * (pixelBytes - 1 - b);
        pixel |= std::uint32_t{p[b]} << shift;
      }
      if (pixel != lastPixel) {  // most pixels repeat the one before
        lastPixel = pixel;
        lastRgb = red.Of(pixel) << 16 | green.Of(pixel) << 8 | blue.Of(pixel);
      }
      picture->rgb[std::size_t{y} * width + x] = lastRgb;
    }
  }
  return true;
}

// The palette index a colour shows, 0 for the background colour; -1 for a
// colour that is no palette colour (the pointer's black outline, a blend).
int IndexOf(std::uint32_t rgb, std::uint32_t background) {
  if (rgb == background) return 0;
  for (int i = 1; i < 16; ++i) {
    if (ploterra::gfx::kPaletteRgb[i] == rgb) return i;
  }
  return -1;
}

bool SavePng(const std::string& path, const Picture& picture) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(picture.rgb.size() * 3);
  for (std::uint32_t rgb : picture.rgb) {
    bytes.push_back(static_cast<std::uint8_t>(rgb >> 16));
    bytes.push_back(static_cast<std::uint8_t>(rgb >> 8));
    bytes.push_back(static_cast<std::uint8_t>(rgb));
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr) != 0;
}

// A screen of fewer rows (the 350-row mode, the 400-row text mode) is
// stretched to the picture's height, its rows blended where they meet: the
// window must show exactly what the window's own scaling makes of the
// expected screen, window pixel for window pixel.
int CompareStretched(const Picture& window, const IndexedImage& expected,
                     const ploterra::pc::Placement& placement, const std::vector<Rect>& ignored) {
  std::vector<std::uint32_t> screen(expected.pixels.size());
  for (std::size_t i = 0; i < screen.size(); ++i) {
    screen[i] = 0xFF000000u | expected.palette[expected.pixels[i]];
  }
  std::vector<std::uint32_t> scaled(static_cast<std::size_t>(placement.width) * placement.height);
  const ploterra::pc::Area whole{placement.x, placement.y, placement.width, placement.height};
  ploterra::pc::ScaleToWindow(placement, expected.width, expected.height, screen.data(),
                              expected.width, whole, scaled.data(), placement.width);
  long differing = 0;
  std::string examples;
  for (int j = 0; j < placement.height; ++j) {
    for (int i = 0; i < placement.width; ++i) {
      int x = 0, y = 0;
      ploterra::pc::WindowToScreen(placement, expected.width, expected.height, placement.x + i,
                                   placement.y + j, &x, &y);
      bool skip = false;
      // A blended row shows the row below too.
      for (const Rect& r : ignored) skip = skip || r.Contains(x, y) || r.Contains(x, y + 1);
      if (skip) continue;
      const std::uint32_t got =
          window.rgb[static_cast<std::size_t>(placement.y + j) * window.width + placement.x + i];
      const std::uint32_t want =
          scaled[static_cast<std::size_t>(j) * placement.width + i] & 0xFFFFFF;
      if (got == want) continue;
      if (++differing <= 5) {
        char line[160];
        std::snprintf(line, sizeof line,
                      "  window (%d, %d), screen (%d, %d): #%06X, expected #%06X\n",
                      placement.x + i, placement.y + j, x, y, got, want);
        examples += line;
      }
    }
  }
  if (differing == 0) return 0;
  std::printf("%ld window pixels differ; the first:\n%s", differing, examples.c_str());
  return 1;
}

int Usage() {
  std::fprintf(stderr,
               "usage: window_shot_compare WINDOW.xwd EXPECTED.png [--ignore X0,Y0,X1,Y1]... "
               "[--save FILE.png]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> files;
  std::vector<Rect> ignored;
  std::string savePath;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--ignore" && i + 1 < argc) {
      Rect r{};
      char tail = 0;
      if (std::sscanf(argv[++i], "%d,%d,%d,%d%c", &r.x0, &r.y0, &r.x1, &r.y1, &tail) != 4) {
        return Usage();
      }
      ignored.push_back(r);
    } else if (arg == "--save" && i + 1 < argc) {
      savePath = argv[++i];
    } else if (arg.starts_with("--")) {
      return Usage();
    } else {
      files.push_back(arg);
    }
  }
  if (files.size() != 2) return Usage();

  Picture window;
  std::string error;
  if (!ReadXwd(files[0], &window, &error)) {
    std::fprintf(stderr, "%s: %s\n", files[0].c_str(), error.c_str());
    return 2;
  }
  IndexedImage expected;
  if (!ploterra::test::ReadIndexedPng(files[1], &expected) || expected.palette.empty()) {
    std::fprintf(stderr, "%s: not an indexed PNG\n", files[1].c_str());
    return 2;
  }

  // Where the window shows the screen: centred, enlarged by a whole factor.
  const ploterra::pc::Placement placement = ploterra::pc::PlacePicture(window.width, window.height);
  const int factor = placement.width / ploterra::pc::kPictureWidth;
  if (factor >= 1 && placement.width == expected.width * factor &&
      placement.height != expected.height * factor) {
    return CompareStretched(window, expected, placement, ignored);
  }
  if (factor < 1 || placement.height != expected.height * factor ||
      placement.width != expected.width * factor) {
    std::fprintf(stderr, "%dx%d window: no whole enlargement of a %dx%d screen\n", window.width,
                 window.height, expected.width, expected.height);
    return 2;
  }

  Picture shown;
  shown.width = expected.width;
  shown.height = expected.height;
  shown.rgb.resize(static_cast<std::size_t>(shown.width) * shown.height);
  const std::uint32_t background = expected.palette[0];
  long differing = 0;
  Rect box{shown.width, shown.height, -1, -1};
  std::string examples;
  for (int y = 0; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      const int left = placement.x + x * factor, top = placement.y + y * factor;
      const std::uint32_t rgb = window.rgb[static_cast<std::size_t>(top) * window.width + left];
      bool uniform = true;
      for (int dy = 0; dy < factor; ++dy) {
        for (int dx = 0; dx < factor; ++dx) {
          const std::size_t at = static_cast<std::size_t>(top + dy) * window.width + left + dx;
          uniform = uniform && window.rgb[at] == rgb;
        }
      }
      shown.rgb[static_cast<std::size_t>(y) * shown.width + x] = rgb;
      bool skip = false;
      for (const Rect& r : ignored) skip = skip || r.Contains(x, y);
      if (skip) continue;
      const int got = uniform ? IndexOf(rgb, background) : -1;
      const int want = IndexOf(expected.palette[expected.At(x, y)], background);
      if (got == want && got >= 0) continue;
      if (++differing <= 5) {
        char line[160];
        std::snprintf(line, sizeof line,
                      "  (%d, %d): window #%06X%s (index %d), expected index %d\n", x, y, rgb,
                      uniform ? "" : " not one colour", got, want);
        examples += line;
      }
      box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x), std::max(box.y1, y)};
    }
  }
  // Around the picture the window is black.
  long border = 0;
  for (int y = 0; y < window.height; ++y) {
    for (int x = 0; x < window.width; ++x) {
      const bool inside = x >= placement.x && x < placement.x + placement.width &&
                          y >= placement.y && y < placement.y + placement.height;
      if (!inside && window.rgb[static_cast<std::size_t>(y) * window.width + x] != 0) ++border;
    }
  }
  if (!savePath.empty() && !SavePng(savePath, shown)) {
    std::fprintf(stderr, "cannot write %s\n", savePath.c_str());
  }
  if (border != 0) {
    std::printf("%ld window pixels around the picture are not black\n", border);
  }
  if (differing == 0) return border == 0 ? 0 : 1;
  std::printf("%ld pixels differ, within (%d, %d)-(%d, %d); the first:\n%s", differing, box.x0,
              box.y0, box.x1, box.y1, examples.c_str());
  return 1;
}
