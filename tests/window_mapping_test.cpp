// The window's pure pieces: picture placement, window <-> screen pixel
// mapping, the key table and text input, the colour conversion.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/framebuffer.h"
#include "platform/window_keys.h"
#include "platform/window_view.h"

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

}  // namespace
}  // namespace ploterra::pc
