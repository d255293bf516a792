// The window's pure pieces: picture placement, window <-> screen pixel
// mapping, the key table and text input, the colour conversion, and the
// part of the window that a change of the screen redraws.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/backends/view/window_view.h"
#include "platform/backends/window/window_keys.h"
#include "platform/graphics/framebuffer.h"

namespace ploterra::pc {
namespace {

TEST(WindowPlacement, WholeFactorCentredOrShrunkToFit) {
  struct Case {
    int windowWidth, windowHeight;
    Placement expected;
  };
  const Case cases[] = {
      {1280, 960, {0, 0, 1280, 960}},  // the default window, scale 2
      {1300, 1000, {10, 20, 1280, 960}},
      {1919, 1080, {319, 60, 1280, 960}},  // 1.5x the width: still 2, centred
      {640, 480, {0, 0, 640, 480}},
      {2560, 1000, {640, 20, 1280, 960}},  // height limits the factor
      {320, 480, {0, 120, 320, 240}},      // too small: shrunk, 4:3 kept
  };
  for (const Case& c : cases) {
    const Placement p = PlacePicture(c.windowWidth, c.windowHeight);
    EXPECT_EQ(p.x, c.expected.x) << c.windowWidth << "x" << c.windowHeight;
    EXPECT_EQ(p.y, c.expected.y) << c.windowWidth << "x" << c.windowHeight;
    EXPECT_EQ(p.width, c.expected.width) << c.windowWidth << "x" << c.windowHeight;
    EXPECT_EQ(p.height, c.expected.height) << c.windowWidth << "x" << c.windowHeight;
  }
}

TEST(WindowPlacement, WindowToScreenClampsAndUndoesTheStretch) {
  const Placement p = PlacePicture(1300, 1000);  // picture at (10, 20), 1280 x 960
  int x = 0, y = 0;
  WindowToScreen(p, 640, 480, 10, 20, &x, &y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  WindowToScreen(p, 640, 480, 11, 21, &x, &y);  // still the first pixel at scale 2
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  WindowToScreen(p, 640, 480, 0, 0, &x, &y);  // the black border clamps
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  WindowToScreen(p, 640, 480, 1299, 999, &x, &y);
  EXPECT_EQ(x, 639);
  EXPECT_EQ(y, 479);
  WindowToScreen(p, 640, 350, 1289, 979, &x, &y);  // last picture pixel, 350 rows
  EXPECT_EQ(x, 639);
  EXPECT_EQ(y, 349);
  WindowToScreen(p, 640, 350, 10 + 640, 20 + 480, &x, &y);  // the middle
  EXPECT_EQ(x, 320);
  EXPECT_EQ(y, 175);
  WindowToScreen(p, 640, 480, -50, 5000, &x, &y);  // outside the window (captured)
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 479);
}

TEST(WindowPlacement, ScreenToWindowLandsOnThatSamePixel) {
  // A warped pointer must read back where the driver put it, at every
  // scale and in both screen heights.
  for (int scale = 1; scale <= 3; ++scale) {
    for (int height : {480, 350}) {
      const Placement p = PlacePicture(640 * scale + 7, 480 * scale + 5);
      for (int y = 0; y < height; ++y) {
        for (int x : {0, 1, 319, 638, 639}) {
          int windowX = 0, windowY = 0, backX = -1, backY = -1;
          ScreenToWindow(p, 640, height, x, y, &windowX, &windowY);
          WindowToScreen(p, 640, height, windowX, windowY, &backX, &backY);
          ASSERT_EQ(backX, x) << "scale " << scale << " height " << height;
          ASSERT_EQ(backY, y) << "scale " << scale << " height " << height;
        }
      }
    }
  }
}

// SDL's key codes: characters are their ASCII code, other keys their USB
// usage number with bit 30 set.
constexpr int Usage(int usage) {
  return usage | (1 << 30);
}

std::vector<int> KeyDown(int keycode, KeyModifiers modifiers = {}) {
  int codes[2] = {-1, -1};
  const int count = PcCodesForKeyDown(keycode, modifiers, codes);
  return std::vector<int>(codes, codes + count);
}

TEST(WindowKeys, KeyDownGivesThePcCodes) {
  const KeyModifiers none, shift{true, false, false, false}, ctrl{false, true, false, false},
      alt{false, false, true, false}, numLock{false, false, false, true};
  struct Case {
    const char* name;
    int keycode;
    KeyModifiers modifiers;
    std::vector<int> codes;
  };
  const Case cases[] = {
      {"Enter", '\r', none, {13}},
      {"keypad Enter", Usage(88), numLock, {13}},
      {"Esc", 27, none, {27}},
      {"Backspace", 8, none, {8}},
      {"Tab", 9, none, {9}},
      {"F1", Usage(58), none, {0, 59}},
      {"F10", Usage(67), none, {0, 68}},
      {"Shift+F1", Usage(58), shift, {0, 84}},
      {"Ctrl+F10", Usage(67), ctrl, {0, 103}},
      {"Alt+F2", Usage(59), alt, {0, 105}},
      {"F12", Usage(69), none, {}},
      {"Home", Usage(74), none, {0, 71}},
      {"Up", Usage(82), none, {0, 72}},
      {"PgUp", Usage(75), none, {0, 73}},
      {"Left", Usage(80), none, {0, 75}},
      {"Right", Usage(79), none, {0, 77}},
      {"End", Usage(77), none, {0, 79}},
      {"Down", Usage(81), none, {0, 80}},
      {"PgDn", Usage(78), none, {0, 81}},
      {"Ins", Usage(73), none, {0, 82}},
      {"Del", 127, none, {0, 83}},
      {"keypad 8, Num Lock off", Usage(96), none, {0, 72}},
      {"keypad ., Num Lock off", Usage(99), none, {0, 83}},
      {"keypad 8, Num Lock on: text brings it", Usage(96), numLock, {}},
      {"plain letter: text brings it", 'q', none, {}},
      {"Shift+letter: text brings it", 'q', shift, {}},
      {"Ctrl+A", 'a', ctrl, {1}},
      {"Ctrl+Z", 'z', ctrl, {26}},
      {"Alt+Q", 'q', alt, {0, 16}},
      {"Alt+A", 'a', alt, {0, 30}},
      {"Alt+M", 'm', alt, {0, 50}},
      {"Alt+Z", 'z', alt, {0, 44}},
      {"Ctrl+digit", '1', ctrl, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyDown(c.keycode, c.modifiers), c.codes) << c.name;
  EXPECT_TRUE(TakesTextInput(shift));
  EXPECT_TRUE(TakesTextInput(numLock));
  EXPECT_FALSE(TakesTextInput(ctrl));
  EXPECT_FALSE(TakesTextInput(alt));
}

std::vector<int> Text(const std::string& utf8) {
  std::vector<int> codes;
  PcCodesForText(utf8, [&](int code) { codes.push_back(code); });
  return codes;
}

TEST(WindowKeys, TextInputInCodePage437) {
  EXPECT_EQ(Text("a Z~"), (std::vector<int>{'a', ' ', 'Z', '~'}));
  // ä é ° ± ² µ ß and the box corner, as the screen font has them.
  EXPECT_EQ(Text("\xC3\xA4\xC3\xA9\xC2\xB0\xC2\xB1\xC2\xB2\xC2\xB5\xC3\x9F\xE2\x95\x9D"),
            (std::vector<int>{132, 130, 248, 241, 253, 230, 225, 188}));
  // No glyph (euro sign, an emoji), control characters and broken UTF-8
  // type nothing, and what follows them still comes through.
  EXPECT_EQ(Text("\xE2\x82\xAC"
                 "1\xF0\x9F\x98\x80"
                 "2\x7F\t\xC3"
                 "3\xFF"
                 "4"),
            (std::vector<int>{'1', '2', '3', '4'}));
  EXPECT_EQ(Text("\xC0\xAF"), std::vector<int>{});  // overlong '/'
}

TEST(WindowView, ArgbShowsIndexZeroAsTheBackground) {
  auto framebuffer = std::make_unique<gfx::Framebuffer>();
  framebuffer->height = 350;
  framebuffer->background = 3;
  for (int i = 0; i < 16; ++i) framebuffer->pixels[i] = static_cast<std::uint8_t>(i);
  framebuffer->pixels[640 * 349 + 639] = 15;
  const int pitch = 700;
  std::vector<std::uint32_t> argb(pitch * 351, 0x12345678u);
  ConvertToArgb(*framebuffer, argb.data(), pitch);
  EXPECT_EQ(argb[0], 0xFF000000u | gfx::kPaletteRgb[3]);
  for (int i = 1; i < 16; ++i) EXPECT_EQ(argb[i], 0xFF000000u | gfx::kPaletteRgb[i]);
  EXPECT_EQ(argb[pitch * 349 + 639], 0xFF000000u | gfx::kPaletteRgb[15]);
  EXPECT_EQ(argb[pitch * 349 + 640], 0x12345678u);  // beyond the row: untouched
  EXPECT_EQ(argb[pitch * 350], 0x12345678u);        // beyond the screen: untouched
}

TEST(WindowView, PointerArrowClipsAtTheEdges) {
  std::vector<std::uint32_t> argb(16 * 16, 0x11u);
  DrawPointerArrow(argb.data(), 16, 16, 16, 12, 10);  // tip near the corner
  EXPECT_EQ(argb[10 * 16 + 12], 0xFF000000u);         // the tip is outline
  EXPECT_EQ(argb[12 * 16 + 13], 0xFFFFFFFFu);         // white inside
  EXPECT_EQ(argb[10 * 16 + 13], 0x11u);               // transparent beside the tip
  DrawPointerArrow(argb.data(), 16, 16, 16, -3, -5);  // partly off the top left
  EXPECT_EQ(argb[0], 0xFFFFFFFFu);                    // arrow row 5, column 3: inside
  EXPECT_EQ(argb[2], 0xFF000000u);                    // row 5, column 5: its outline
}

// The window pixels WindowToScreen maps into a screen area, found one by
// one: what WindowArea must give, and every pixel of it must show the screen
// pixel under it, at whole factors, off-centre and shrunk.
TEST(WindowView, ChangedScreenAreaRedrawsExactlyTheWindowPixelsShowingIt) {
  struct Case {
    const char* name;
    int windowWidth, windowHeight, screenHeight;
  };
  const Case cases[] = {
      {"scale 1", 640, 480, 480},
      {"scale 2", 1280, 960, 480},
      {"scale 3, off-centre", 1940, 1450, 480},
      {"shrunk", 500, 380, 480},
      {"350 rows stretched", 1300, 1000, 350},
  };
  const Area areas[] = {
      {0, 0, 1, 1}, {639, 349, 1, 1}, {5, 7, 9, 9}, {100, 20, 300, 1}, {0, 0, 640, 350},
  };
  for (const Case& c : cases) {
    const Placement p = PlacePicture(c.windowWidth, c.windowHeight);
    std::vector<std::uint32_t> screen(640 * 480);
    for (int i = 0; i < 640 * 480; ++i) screen[i] = static_cast<std::uint32_t>(i);
    for (const Area& a : areas) {
      // Window columns and rows are mapped apart, so the pixels showing the
      // area form a rectangle; find its bounds by brute force.
      int x0 = c.windowWidth, x1 = -1, y0 = c.windowHeight, y1 = -1;
      for (int wx = p.x; wx < p.x + p.width; ++wx) {
        int x = 0, y = 0;
        WindowToScreen(p, 640, c.screenHeight, wx, p.y, &x, &y);
        if (x >= a.x && x < a.x + a.width) x0 = std::min(x0, wx), x1 = std::max(x1, wx);
      }
      // A window row shows the screen rows it blends (see BlendRow).
      for (int wy = p.y; wy < p.y + p.height; ++wy) {
        const RowBlend blend = BlendRow(c.screenHeight, p.height, wy - p.y);
        const bool first = blend.first >= a.y && blend.first < a.y + a.height;
        const bool next =
            blend.nextShare > 0 && blend.first + 1 >= a.y && blend.first + 1 < a.y + a.height;
        if (first || next) y0 = std::min(y0, wy), y1 = std::max(y1, wy);
      }
      const Area got = WindowArea(p, 640, c.screenHeight, a);
      const std::string what =
          std::string(c.name) + ", area at " + std::to_string(a.x) + "," + std::to_string(a.y);
      if (x1 < 0 || y1 < 0) {
        EXPECT_TRUE(got.Empty()) << what;
        continue;
      }
      EXPECT_EQ(got.x, x0) << what;
      EXPECT_EQ(got.y, y0) << what;
      EXPECT_EQ(got.width, x1 - x0 + 1) << what;
      EXPECT_EQ(got.height, y1 - y0 + 1) << what;

      std::vector<std::uint32_t> out(static_cast<std::size_t>(got.width) * got.height + 1, 7u);
      ScaleToWindow(p, 640, c.screenHeight, screen.data(), 640, got, out.data(), got.width);
      for (int j = 0; j < got.height; ++j) {
        const RowBlend blend = BlendRow(c.screenHeight, p.height, got.y + j - p.y);
        for (int i = 0; i < got.width; ++i) {
          int x = 0, y = 0;
          WindowToScreen(p, 640, c.screenHeight, got.x + i, got.y + j, &x, &y);
          const std::uint32_t pixel = out[static_cast<std::size_t>(j) * got.width + i];
          const std::uint32_t upper = screen[blend.first * 640 + x];
          if (blend.nextShare == 0) {
            ASSERT_EQ(pixel, upper) << what << ", window pixel " << got.x + i << "," << got.y + j;
            continue;
          }
          // A straddling row mixes the two rows it shows, channel by channel.
          const std::uint32_t lower = screen[(blend.first + 1) * 640 + x];
          for (int shift : {0, 8, 16}) {
            const std::uint32_t v = (pixel >> shift) & 0xFF, u = (upper >> shift) & 0xFF,
                                l = (lower >> shift) & 0xFF;
            ASSERT_TRUE(v >= std::min(u, l) && v <= std::max(u, l))
                << what << ", window pixel " << got.x + i << "," << got.y + j;
          }
        }
      }
      EXPECT_EQ(out.back(), 7u) << what;  // nothing written past the area
    }
  }
}

// The 350-row screen, and the 400-row text screen, shown 4:3 at every
// window scale: every screen row covers the same height of window rows (no
// row doubled while its neighbour is tripled), and the shares of each
// window row add up to one row.
TEST(WindowView, EveryScreenRowIsEquallyThick) {
  for (int screenHeight : {350, 400}) {
    for (int pictureHeight : {480, 960, 1440, 1920}) {
      std::vector<int> cover(static_cast<std::size_t>(screenHeight), 0);  // in 1/256 rows
      for (int row = 0; row < pictureHeight; ++row) {
        const RowBlend blend = BlendRow(screenHeight, pictureHeight, row);
        ASSERT_GE(blend.first, 0);
        ASSERT_LT(blend.first + (blend.nextShare > 0 ? 1 : 0), screenHeight);
        cover[static_cast<std::size_t>(blend.first)] += 256 - blend.nextShare;
        if (blend.nextShare > 0)
          cover[static_cast<std::size_t>(blend.first) + 1] += blend.nextShare;
      }
      const double exact = 256.0 * pictureHeight / screenHeight;
      for (int row = 0; row < screenHeight; ++row) {
        // Rounding each share to 1/256 leaves at most one 256th a window row.
        EXPECT_NEAR(cover[static_cast<std::size_t>(row)], exact, 2.0)
            << screenHeight << " rows in " << pictureHeight << ", row " << row;
      }
    }
  }
}

// The scale of a new window for displays of many sizes (usable area).
TEST(WindowView, ScaleIsTheLargestThatFitsTheDisplay) {
  struct Case {
    int requested, width, height;
    int scale;
    bool lowered;
  };
  const Case cases[] = {
      {0, 3840, 2100, 4, false},                             // 4K: the default stops at 4
      {0, 7680, 4320, 4, false}, {0, 1920, 1040, 2, false},  // full HD less a panel
      {0, 2560, 1400, 2, false},  // 1440 rows less a panel: 3 x 480 does not fit
      {0, 1366, 728, 1, false},  {0, 1280, 720, 1, false},   // 960 rows do not fit 720
      {0, 800, 600, 1, false},   {0, 600, 400, 1, false},    // nothing fits: the smallest window
      {0, 0, 0, 4, false},                                   // unknown display
      {3, 1920, 1040, 2, true},                              // lowered, with a notice
      {16, 3840, 2100, 4, true}, {1, 3840, 2100, 1, false},  // a smaller scale is kept
      {6, 3840, 2960, 6, false},                             // more than the default when asked for
      {2, 1280, 960, 2, false},                              // exactly fits
      {2, 1279, 960, 1, true},
  };
  for (const Case& c : cases) {
    bool lowered = !c.lowered;
    EXPECT_EQ(ChooseWindowScale(c.requested, c.width, c.height, &lowered), c.scale)
        << c.requested << " on " << c.width << "x" << c.height;
    EXPECT_EQ(lowered, c.lowered) << c.requested << " on " << c.width << "x" << c.height;
  }
}

TEST(WindowView, ChangedAreaBoundsEveryDifference) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> changes;  // (x, y)
    Area expected;
  };
  const Case cases[] = {
      {"nothing", {}, {}},
      {"first pixel", {{0, 0}}, {0, 0, 1, 1}},
      {"last pixel", {{639, 479}}, {639, 479, 1, 1}},
      {"two far apart", {{600, 3}, {2, 400}}, {2, 3, 599, 398}},
      {"a whole row", {{0, 10}, {639, 10}}, {0, 10, 640, 1}},
  };
  std::vector<std::uint8_t> before(640 * 480, 3);
  for (const Case& c : cases) {
    std::vector<std::uint8_t> after = before;
    for (auto [x, y] : c.changes) after[y * 640 + x] = 14;
    const Area got = ChangedArea(before.data(), after.data(), 640, 480);
    EXPECT_EQ(got.x, c.expected.x) << c.name;
    EXPECT_EQ(got.y, c.expected.y) << c.name;
    EXPECT_EQ(got.width, c.expected.width) << c.name;
    EXPECT_EQ(got.height, c.expected.height) << c.name;
  }
}

TEST(WindowView, PointerAreaIsClippedAndJoinsOtherAreas) {
  const Area inside = PointerArrowArea(100, 50, 640, 480);
  EXPECT_EQ(inside.x, 100);
  EXPECT_EQ(inside.y, 50);
  EXPECT_EQ(inside.width, 8);
  EXPECT_EQ(inside.height, 12);
  const Area corner = PointerArrowArea(636, 475, 640, 480);
  EXPECT_EQ(corner.width, 4);
  EXPECT_EQ(corner.height, 5);
  const Area offTopLeft = PointerArrowArea(-3, -5, 640, 480);
  EXPECT_EQ(offTopLeft.x, 0);
  EXPECT_EQ(offTopLeft.width, 5);
  EXPECT_EQ(offTopLeft.height, 7);
  EXPECT_TRUE(PointerArrowArea(640, 0, 640, 480).Empty());

  const Area joined = Union(inside, corner);
  EXPECT_EQ(joined.x, 100);
  EXPECT_EQ(joined.y, 50);
  EXPECT_EQ(joined.width, 540);
  EXPECT_EQ(joined.height, 430);
  const Area alone = Union(Area{}, inside);
  EXPECT_EQ(alone.x, 100);
  EXPECT_EQ(alone.width, 8);
}

TEST(WindowView, ArgbOfAnAreaLeavesTheRestAlone) {
  auto framebuffer = std::make_unique<gfx::Framebuffer>();
  framebuffer->background = 3;
  for (std::size_t i = 0; i < 640 * 480; ++i) framebuffer->pixels[i] = 14;
  std::vector<std::uint32_t> argb(640 * 480, 0x12345678u);
  ConvertToArgb(*framebuffer, Area{10, 20, 3, 2}, argb.data(), 640);
  for (int y = 19; y <= 22; ++y) {
    for (int x = 9; x <= 13; ++x) {
      const bool inside = x >= 10 && x < 13 && y >= 20 && y < 22;
      EXPECT_EQ(argb[y * 640 + x], inside ? 0xFF000000u | gfx::kPaletteRgb[14] : 0x12345678u)
          << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace ploterra::pc
