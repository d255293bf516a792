// The window's picture: placement, coordinate mapping, ARGB conversion and
// the arrow pointer (see window_view.h).
#include "platform/window_view.h"

#include <algorithm>

namespace ploterra::pc {
namespace {

// The arrow, tip at the top left: '#' outline, 'o' fill, '.' transparent.
constexpr int kArrowWidth = 8;
// Each row string has exactly kArrowWidth characters; DrawPointerArrow indexes them by these
// sizes.
constexpr int kArrowHeight = 12;
constexpr const char* kArrow[kArrowHeight] = {
    "#.......", "##......", "#o#.....", "#oo#....", "#ooo#...", "#oooo#..",
    "#ooooo#.", "#oooooo#", "#ooo####", "#o#oo#..", "##.#oo#.", "....##..",
};

}  // namespace

// The whole factor is the smaller of the two quotients: a 1600 x 1000 window gives min(2, 2) = 2,
// a 1280 x 960 picture placed at (160, 20).
Placement PlacePicture(int windowWidth, int windowHeight) {
  Placement placement;
  const int scale = std::min(windowWidth / kPictureWidth, windowHeight / kPictureHeight);
  if (scale >= 1) {
    placement.width = kPictureWidth * scale;
    placement.height = kPictureHeight * scale;
  } else if (windowWidth * kPictureHeight <= windowHeight * kPictureWidth) {
    placement.width = std::max(1, windowWidth);
    placement.height = std::max(1, windowWidth * kPictureHeight / kPictureWidth);
  } else {
    placement.width = std::max(1, windowHeight * kPictureWidth / kPictureHeight);
    placement.height = std::max(1, windowHeight);
  }
  // Integer halves leave any odd spare pixel on the right or bottom.
  placement.x = (windowWidth - placement.width) / 2;
  placement.y = (windowHeight - placement.height) / 2;
  return placement;
}

void WindowToScreen(const Placement& placement, int screenWidth, int screenHeight, int windowX,
                    int windowY, int* x, int* y) {
  // Positions left of or above the picture (negative offsets) clamp to 0.
  const auto map = [](int offset, int screenSize, int pictureSize) {
    if (offset < 0) return 0;
    // Scales by screen size over picture size in 64 bits, then holds to the last pixel: screen
    // width 640 over a 1280 picture maps offset 3 to 3 * 640 / 1280 = 1.
    const long long pixel = static_cast<long long>(offset) * screenSize / pictureSize;
    return static_cast<int>(std::min<long long>(pixel, screenSize - 1));
  };
  *x = map(windowX - placement.x, screenWidth, placement.width);
  *y = map(windowY - placement.y, screenHeight, placement.height);
}

void ScreenToWindow(const Placement& placement, int screenWidth, int screenHeight, int x, int y,
                    int* windowX, int* windowY) {
  const auto map = [](int pixel, int screenSize, int pictureSize) {
    // Division rounded up, so that the result is the first picture offset that WindowToScreen
    // sends back to the pixel: pixel 1, screen 640, picture 1280 gives (1280 + 639) / 640 = 2, and
    // 2 * 640 / 1280 = 1.
    pixel = std::clamp(pixel, 0, screenSize - 1);
    return static_cast<int>((static_cast<long long>(pixel) * pictureSize + screenSize - 1) /
                            screenSize);
  };
  *windowX = placement.x + map(x, screenWidth, placement.width);
  *windowY = placement.y + map(y, screenHeight, placement.height);
}

void ConvertToArgb(const gfx::Framebuffer& framebuffer, std::uint32_t* pixels, int pitch) {
  std::uint32_t colours[16];
  for (int i = 0; i < 16; ++i) colours[i] = 0xFF000000u | gfx::kPaletteRgb[i];
  // Index 0 takes the background colour; masking with 15 keeps every index inside the 16-entry
  // palette.
  colours[0] = 0xFF000000u | gfx::kPaletteRgb[framebuffer.background & 15];
  const std::uint8_t* source = framebuffer.pixels;
  for (int row = 0; row < framebuffer.height; ++row) {
    // Target rows step by pitch, which may exceed the width; source rows are packed at the
    // framebuffer's width.
    std::uint32_t* target = pixels + static_cast<std::ptrdiff_t>(row) * pitch;
    for (int column = 0; column < framebuffer.width; ++column) {
      target[column] = colours[source[column] & 15];
    }
    source += framebuffer.width;
  }
}

void DrawPointerArrow(std::uint32_t* pixels, int pitch, int width, int height, int x, int y) {
  for (int row = 0; row < kArrowHeight; ++row) {
    const int targetY = y + row;
    if (targetY < 0 || targetY >= height) continue;
    for (int column = 0; column < kArrowWidth; ++column) {
      const int targetX = x + column;
      const char cell = kArrow[row][column];
      // Clipped pixel by pixel, so an arrow partly off the edge still shows its visible part.
      if (cell == '.' || targetX < 0 || targetX >= width) continue;
      pixels[static_cast<std::ptrdiff_t>(targetY) * pitch + targetX] =
          cell == '#' ? 0xFF000000u : 0xFFFFFFFFu;
    }
  }
}

}  // namespace ploterra::pc
