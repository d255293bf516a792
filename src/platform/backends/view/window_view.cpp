// The window's picture: placement, coordinate mapping, ARGB conversion and
// the arrow pointer (see window_view.h).
#include "platform/backends/view/window_view.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace ploterra::pc {
namespace {

// The arrow, tip at the top left: '#' outline, 'o' fill, '.' transparent.
constexpr int kArrowWidth = 8;
constexpr int kArrowHeight = 12;
// Every row string must keep exactly kArrowWidth cells, because DrawPointerArrow reads columns 0
// to 7 of each row by index.
constexpr const char* kArrow[kArrowHeight] = {
    "#.......", "##......", "#o#.....", "#oo#....", "#ooo#...", "#oooo#..",
    "#ooooo#.", "#oooooo#", "#ooo####", "#o#oo#..", "##.#oo#.", "....##..",
};

}  // namespace

Area Union(const Area& a, const Area& b) {
  // An empty operand is skipped rather than merged, so a default {0, 0, 0, 0} area never stretches
  // the result out to the origin.
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.width, b.x + b.width);
  const int y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

Area ChangedArea(const std::uint8_t* before, const std::uint8_t* after, int width, int height) {
  // The bounds start out past any real column or row, so the first row that differs sets them; if
  // no row differs, y1 stays -1.
  int x0 = width, x1 = -1, y0 = height, y1 = -1;
  for (int row = 0; row < height; ++row) {
    const std::uint8_t* a = before + static_cast<std::ptrdiff_t>(row) * width;
    const std::uint8_t* b = after + static_cast<std::ptrdiff_t>(row) * width;
    if (std::memcmp(a, b, static_cast<std::size_t>(width)) == 0) continue;
    y0 = std::min(y0, row);
    y1 = row;
    // Both scans stop inside the row, because memcmp has just found at least one differing byte in
    // it.
    int first = 0;
    while (a[first] == b[first]) ++first;
    int last = width - 1;
    while (a[last] == b[last]) --last;
    x0 = std::min(x0, first);
    x1 = std::max(x1, last);
  }
  // No row differed, so the two screens are identical and the result is the empty area.
  if (y1 < 0) return {};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The box is clipped to the screen, so a tip near the corner covers less. With the tip at (636,
// 475) on a 640 x 480 screen it gives {636, 475, 4, 5}. A tip wholly off the screen gives the
// empty area.
Area PointerArrowArea(int x, int y, int width, int height) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + kArrowWidth, width), y1 = std::min(y + kArrowHeight, height);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

// With requested 0 and a usable area of 1920 x 1050, fits is min(3, 2) = 2, so the scale is 2 and
// lowered is false. With requested 3 the scale is again 2, but lowered is true.
int ChooseWindowScale(int requested, int usableWidth, int usableHeight, bool* lowered) {
  constexpr int kDefaultMaximum = 4;
  const int wanted = requested > 0 ? requested : kDefaultMaximum;
  int fits = wanted;
  if (usableWidth > 0 && usableHeight > 0) {
    fits = std::min(usableWidth / kPictureWidth, usableHeight / kPictureHeight);
  }
  // A display smaller than 640 x 480 makes fits 0; the lower bound still yields scale 1.
  const int scale = std::max(1, std::min(wanted, fits));
  *lowered = requested > 0 && scale < requested;
  return scale;
}

RowBlend BlendRow(int screenHeight, int pictureHeight, int pictureRow) {
  RowBlend blend;
  // Nearest-row mapping applies here. 480 rows of a 480-row screen map row r to r, and 960 rows
  // map row r to r / 2.
  if (pictureHeight <= screenHeight || pictureHeight % screenHeight == 0) {
    blend.first =
        static_cast<int>(static_cast<long long>(pictureRow) * screenHeight / pictureHeight);
    return blend;
  }
  // In units of 1 / pictureHeight screen rows the window row spans
  // [top, top + screenHeight); it is shorter than a screen row, so it
  // meets at most two.
  const long long top = static_cast<long long>(pictureRow) * screenHeight;
  const long long bottom = top + screenHeight;
  blend.first = static_cast<int>(top / pictureHeight);
  const long long boundary = static_cast<long long>(blend.first + 1) * pictureHeight;
  // The last screen row has no row below it to mix with, so it is never given a share.
  if (bottom > boundary && blend.first + 1 < screenHeight) {
    blend.nextShare =
        static_cast<int>(((bottom - boundary) * 256 + screenHeight / 2) / screenHeight);
  }
  return blend;
}

Placement PlacePicture(int windowWidth, int windowHeight) {
  Placement placement;
  // For a 1400 x 1000 window the scale is 2, giving 1280 x 960 at (60, 20). A 500 x 500 window
  // gets scale 0 and is fitted by width instead: 500 x 375 at (0, 62).
  const int scale = std::min(windowWidth / kPictureWidth, windowHeight / kPictureHeight);
  if (scale >= 1) {
    placement.width = kPictureWidth * scale;
    placement.height = kPictureHeight * scale;
  } else if (windowWidth * kPictureHeight <= windowHeight * kPictureWidth) {
    // Keeping at least 1 pixel means a zero-sized window never leaves a zero width or height for
    // the other functions to divide by.
    placement.width = std::max(1, windowWidth);
    placement.height = std::max(1, windowWidth * kPictureHeight / kPictureWidth);
  } else {
    placement.width = std::max(1, windowHeight * kPictureWidth / kPictureHeight);
    placement.height = std::max(1, windowHeight);
  }
  placement.x = (windowWidth - placement.width) / 2;
  placement.y = (windowHeight - placement.height) / 2;
  return placement;
}

void WindowToScreen(const Placement& placement, int screenWidth, int screenHeight, int windowX,
                    int windowY, int* x, int* y) {
  // Positions left of or above the picture (negative offsets) clamp to 0.
  const auto map = [](int offset, int screenSize, int pictureSize) {
    if (offset < 0) return 0;
    // With placement 1280 x 960 at (60, 20) and a 640 x 350 screen, window (700, 500) has offsets
    // (640, 480). These map to screen (320, 175). Positions past the picture clamp to the last
    // pixel.
    const long long pixel = static_cast<long long>(offset) * screenSize / pictureSize;
    return static_cast<int>(std::min<long long>(pixel, screenSize - 1));
  };
  *x = map(windowX - placement.x, screenWidth, placement.width);
  *y = map(windowY - placement.y, screenHeight, placement.height);
}

void ScreenToWindow(const Placement& placement, int screenWidth, int screenHeight, int x, int y,
                    int* windowX, int* windowY) {
  const auto map = [](int pixel, int screenSize, int pictureSize) {
    pixel = std::clamp(pixel, 0, screenSize - 1);
    // Rounding up picks the first window offset whose rounded-down mapping lands on this pixel.
    // For screen row 175 that is (175 * 960 + 349) / 350 = 480, which is window row 500 once
    // placement.y is added.
    return static_cast<int>((static_cast<long long>(pixel) * pictureSize + screenSize - 1) /
                            screenSize);
  };
  *windowX = placement.x + map(x, screenWidth, placement.width);
  *windowY = placement.y + map(y, screenHeight, placement.height);
}

Area WindowArea(const Placement& placement, int screenWidth, int screenHeight,
                const Area& screenArea) {
  if (screenArea.Empty()) return {};
  // The first window pixel of each screen pixel is where ScreenToWindow
  // puts it; the area ends where the first pixel after it would start.
  const auto start = [](int pixel, int screenSize, int pictureSize) {
    return static_cast<int>((static_cast<long long>(pixel) * pictureSize + screenSize - 1) /
                            screenSize);
  };
  const int x0 = start(screenArea.x, screenWidth, placement.width);
  const int x1 = start(screenArea.x + screenArea.width, screenWidth, placement.width);
  int y0 = start(screenArea.y, screenHeight, placement.height);
  int y1 = start(screenArea.y + screenArea.height, screenHeight, placement.height);
  // The row range is worked out on its own here, because blended window rows do not match the
  // ceiling formula above.
  if (placement.height > screenHeight && placement.height % screenHeight != 0) {
    // Blended rows: from the window row where the area's first row begins
    // (it may straddle the row above) to the one where its last row ends.
    const auto rows = [&](long long screenRow) { return screenRow * placement.height; };
    y0 = static_cast<int>(rows(screenArea.y) / screenHeight);
    const RowBlend top = BlendRow(screenHeight, placement.height, y0);
    // If the first window row starts in the screen row above and takes no share of this one, it
    // shows only that row above, so the area starts one row lower.
    if (top.first != screenArea.y && top.nextShare == 0) ++y0;
    // Rounding up keeps the window row that straddles the area's bottom edge, since it mixes in
    // the area's last row.
    y1 = static_cast<int>((rows(screenArea.y + screenArea.height) + screenHeight - 1) /
                          screenHeight);
  }
  // A picture shrunk far enough can leave no window pixel inside a thin area.
  if (x1 <= x0 || y1 <= y0) return {};
  return {placement.x + x0, placement.y + y0, x1 - x0, y1 - y0};
}

void ConvertToArgb(const gfx::Framebuffer& framebuffer, std::uint32_t* pixels, int pitch) {
  ConvertToArgb(framebuffer, {0, 0, framebuffer.width, framebuffer.height}, pixels, pitch);
}

void ConvertToArgb(const gfx::Framebuffer& framebuffer, const Area& area, std::uint32_t* pixels,
                   int pitch) {
  // Each entry is made opaque, and index 0 takes the framebuffer's background instead. The & 15
  // keeps both lookups inside the 16 colours.
  std::uint32_t colours[16];
  for (int i = 0; i < 16; ++i) colours[i] = 0xFF000000u | gfx::kPaletteRgb[i];
  colours[0] = 0xFF000000u | gfx::kPaletteRgb[framebuffer.background & 15];
  for (int row = area.y; row < area.y + area.height; ++row) {
    const std::uint8_t* source =
        framebuffer.pixels + static_cast<std::ptrdiff_t>(row) * framebuffer.width;
    // Rows and columns are counted from the screen's corner, not the area's, so pixels must span
    // the whole screen.
    std::uint32_t* target = pixels + static_cast<std::ptrdiff_t>(row) * pitch;
    for (int column = area.x; column < area.x + area.width; ++column) {
      target[column] = colours[source[column] & 15];
    }
  }
}

void ScaleToWindow(const Placement& placement, int screenWidth, int screenHeight,
                   const std::uint32_t* screen, int screenPitch, const Area& windowArea,
                   std::uint32_t* out, int outPitch) {
  if (windowArea.Empty()) return;
  // The screen column of each window column, worked out once.
  std::vector<int> columns(static_cast<std::size_t>(windowArea.width));
  for (int i = 0; i < windowArea.width; ++i) {
    int x = 0, y = 0;
    // Only x is used, so any row inside the picture serves as the window y.
    WindowToScreen(placement, screenWidth, screenHeight, windowArea.x + i, placement.y, &x, &y);
    columns[static_cast<std::size_t>(i)] = x;
  }
  int previousRow = -1;
  int previousShare = -1;
  for (int j = 0; j < windowArea.height; ++j) {
    std::uint32_t* target = out + static_cast<std::ptrdiff_t>(j) * outPitch;
    const int pictureRow = windowArea.y + j - placement.y;
    RowBlend blend;
    if (pictureRow >= 0 && pictureRow < placement.height) {
      blend = BlendRow(screenHeight, placement.height, pictureRow);
    } else {
      int x = 0;
      WindowToScreen(placement, screenWidth, screenHeight, placement.x, windowArea.y + j, &x,
                     &blend.first);
    }
    // previousRow starts at -1, so the first row is always drawn. That is also why copying from
    // the row above is only ever done after a row has been written.
    if (blend.first == previousRow && blend.nextShare == previousShare) {
      // An enlarged row repeats the one above it.
      std::memcpy(target, target - outPitch,
                  static_cast<std::size_t>(windowArea.width) * sizeof *target);
      continue;
    }
    previousRow = blend.first;
    previousShare = blend.nextShare;
    const std::uint32_t* source = screen + static_cast<std::ptrdiff_t>(blend.first) * screenPitch;
    if (blend.nextShare == 0) {
      for (int i = 0; i < windowArea.width; ++i) {
        target[i] = source[columns[static_cast<std::size_t>(i)]];
      }
      continue;
    }
    // A window row across two screen rows mixes them by their shares.
    const std::uint32_t* next = source + screenPitch;
    const std::uint32_t b = static_cast<std::uint32_t>(blend.nextShare);
    const std::uint32_t a = 256 - b;
    for (int i = 0; i < windowArea.width; ++i) {
      const std::uint32_t p = source[columns[static_cast<std::size_t>(i)]];
      const std::uint32_t q = next[columns[static_cast<std::size_t>(i)]];
      if (p == q) {
        target[i] = p;
        continue;
      }
      // With nextShare 66, a is 190. Red 255 over red 0 comes out as 255 * 190 >> 8 = 189.
      const std::uint32_t red = (((p >> 16) & 0xFF) * a + ((q >> 16) & 0xFF) * b) >> 8;
      const std::uint32_t green = (((p >> 8) & 0xFF) * a + ((q >> 8) & 0xFF) * b) >> 8;
      const std::uint32_t blue = ((p & 0xFF) * a + (q & 0xFF) * b) >> 8;
      target[i] = 0xFF000000u | red << 16 | green << 8 | blue;
    }
  }
}

void DrawPointerArrow(std::uint32_t* pixels, int pitch, int width, int height, int x, int y) {
  for (int row = 0; row < kArrowHeight; ++row) {
    const int targetY = y + row;
    if (targetY < 0 || targetY >= height) continue;
    for (int column = 0; column < kArrowWidth; ++column) {
      const int targetX = x + column;
      // Outline cells are drawn opaque black and fill cells opaque white. Each pixel is clipped on
      // its own, so an arrow partly off the screen is still drawn where it shows.
      const char cell = kArrow[row][column];
      if (cell == '.' || targetX < 0 || targetX >= width) continue;
      pixels[static_cast<std::ptrdiff_t>(targetY) * pitch + targetX] =
          cell == '#' ? 0xFF000000u : 0xFFFFFFFFu;
    }
  }
}

}  // namespace ploterra::pc
