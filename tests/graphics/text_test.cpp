// Text output: glyphs drawn exactly as the font table holds them, the
// quarter turn of vertical text, justification in both directions, sizes,
// clipping and indifference to the write mode. Expected pixels come from
// kFont8x8 itself, so the tests hold whatever the glyphs look like.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/graphics/font8x8.h"
#include "platform/graphics/framebuffer.h"
#include "platform/graphics/graphics.h"
#include "test_support.h"

namespace ploterra {
namespace {

using namespace gfx;
using test::Pixels;
using test::SetPixels;

class Text : public ::testing::Test {
 protected:
  void SetUp() override { test::StartGraphicsLibrary(); }
};

bool GlyphBit(char ch, int column, int row) {
  return (kFont8x8[static_cast<unsigned char>(ch)][row] >> (7 - column)) & 1;
}

void SortRowMajor(Pixels* pixels) {
  std::sort(pixels->begin(), pixels->end(), [](auto a, auto b) {
    return a.second != b.second ? a.second < b.second : a.first < b.first;
  });
}

// The pixels of text whose block has its top left corner at (left, top).
Pixels Expected(const std::string& text, int left, int top, bool vertical, int size = 1) {
  Pixels out;
  const int n = static_cast<int>(text.size());
  for (int k = 0; k < n; ++k) {
    for (int r = 0; r < 8; ++r) {
      for (int c = 0; c < 8; ++c) {
        if (!GlyphBit(text[k], c, r)) continue;
        // Vertical: characters from the bottom up, each turned anticlockwise
        // so that its top row becomes its left column.
        const int x = vertical ? left + r * size : left + (8 * k + c) * size;
        const int y = vertical ? top + (8 * (n - 1 - k) + 7 - c) * size : top + r * size;
        for (int dy = 0; dy < size; ++dy) {
          for (int dx = 0; dx < size; ++dx) out.emplace_back(x + dx, y + dy);
        }
      }
    }
  }
  SortRowMajor(&out);
  return out;
}

struct JustifyCase {
  int direction, horizontal, vertical;
  int left, top;  // where the block of "F\xDBj" lands for the point (100, 50)
};

TEST_F(Text, JustificationPlacesTheBlockInBothDirections) {
  // Horizontal block 24 x 8, vertical block 8 x 24.
  const JustifyCase cases[] = {
      {kHorizDir, kJustLeft, kJustTop, 100, 50},
      {kHorizDir, kJustCentre, kJustTop, 88, 50},
      {kHorizDir, kJustRight, kJustTop, 76, 50},
      {kHorizDir, kJustLeft, kJustMiddle, 100, 46},
      {kHorizDir, kJustRight, kJustMiddle, 76, 46},
      {kHorizDir, kJustCentre, kJustBottom, 88, 42},
      {kVertDir, kJustLeft, kJustTop, 100, 50},
      {kVertDir, kJustCentre, kJustTop, 96, 50},  // hangs below, column centred
      {kVertDir, kJustRight, kJustTop, 92, 50},
      {kVertDir, kJustCentre, kJustMiddle, 96, 38},
      {kVertDir, kJustLeft, kJustBottom, 100, 26},
  };
  const std::string text = "F\xDBj";
  for (const JustifyCase& c : cases) {
    cleardevice();
    settextstyle(kDefaultFont, c.direction, 1);
    settextjustify(c.horizontal, c.vertical);
    outtextxy(100, 50, text.c_str());
    EXPECT_EQ(SetPixels(), Expected(text, c.left, c.top, c.direction == kVertDir))
        << c.direction << " " << c.horizontal << " " << c.vertical;
  }
}

TEST_F(Text, FullBlockCoversItsCellInTheDrawingColour) {
  setcolor(kLightRed);
  outtextxy(10, 20, "\xDB");
  EXPECT_EQ(SetPixels(), Expected("\xDB", 10, 20, false));
  for (auto [x, y] : SetPixels()) EXPECT_EQ(getpixel(x, y), kLightRed);
}

TEST_F(Text, EveryCharacterDrawsItsGlyph) {
  std::string all;
  for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
  Pixels expected;
  for (int line = 0; line < 4; ++line) {  // 80 cells fill a line
    const std::string part = all.substr(64 * line, 64);
    outtextxy(0, 8 * line, part.c_str());
    for (auto p : Expected(part, 0, 8 * line, false)) expected.push_back(p);
  }
  SortRowMajor(&expected);
  EXPECT_EQ(SetPixels(), expected);
}

TEST_F(Text, SizeScalesGlyphsAndExtents) {
  settextstyle(kDefaultFont, kVertDir, 2);
  settextjustify(kJustCentre, kJustBottom);
  outtextxy(50, 100, "Ag");
  EXPECT_EQ(SetPixels(), Expected("Ag", 42, 68, true, 2));
  EXPECT_EQ(textwidth("Ag"), 32);
  EXPECT_EQ(textheight("Ag"), 16);
  settextstyle(kDefaultFont, kHorizDir, 1);
  EXPECT_EQ(textwidth("Ag"), 16);
  EXPECT_EQ(textheight("H"), 8);
  EXPECT_EQ(textwidth(""), 0);
}

TEST_F(Text, TextIgnoresXorAndClipsToTheViewport) {
  setwritemode(kXorPut);
  setviewport(20, 30, 27, 33, true);  // shows the top half of one cell
  outtextxy(-4, 0, "\xDB\xDB");
  outtextxy(-4, 0, "\xDB\xDB");
  Pixels expected;
  for (auto [x, y] : Expected("\xDB\xDB", 16, 30, false)) {
    if (x >= 20 && x <= 27 && y >= 30 && y <= 33) expected.emplace_back(x, y);
  }
  EXPECT_EQ(SetPixels(), expected);
}

}  // namespace
}  // namespace ploterra
