// Checks of the screen font's shapes that other code relies on: the blank and solid cells, the
// box-drawing characters meeting their neighbours edge to edge, the blocks and shades, and the
// letters and digits keeping to their part of the cell so that text stays readable.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/graphics/font8x8.h"

namespace {

using ploterra::gfx::kFont8x8;

bool Pixel(int code, int column, int row) {
  return (kFont8x8[code][row] >> (7 - column)) & 1;
}

int PixelCount(int code) {
  int count = 0;
  for (int row = 0; row < 8; ++row)
    for (int column = 0; column < 8; ++column) count += Pixel(code, column, row);
  return count;
}

bool RowEmpty(int code, int row) {
  return kFont8x8[code][row] == 0;
}

bool ColumnEmpty(int code, int column) {
  for (int row = 0; row < 8; ++row)
    if (Pixel(code, column, row)) return false;
  return true;
}

std::string Describe(int code) {
  std::string text = "glyph " + std::to_string(code) + "\n";
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) text += Pixel(code, column, row) ? '#' : '.';
    text += '\n';
  }
  return text;
}

TEST(Font, BlankAndSolidCells) {
  for (int code : {0, 32, 255}) EXPECT_EQ(PixelCount(code), 0) << Describe(code);
  for (int row = 0; row < 8; ++row) EXPECT_EQ(kFont8x8[219][row], 0xFF) << "row " << row;
}

TEST(Font, HalfBlocksSplitTheCell) {
  for (int row = 0; row < 8; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(kFont8x8[220][row], row < 4 ? 0x00 : 0xFF);  // lower half
    EXPECT_EQ(kFont8x8[223][row], row < 4 ? 0xFF : 0x00);  // upper half
    EXPECT_EQ(kFont8x8[221][row], 0xF0);                   // left half
    EXPECT_EQ(kFont8x8[222][row], 0x0F);                   // right half
  }
}

// The shades darken in even steps and repeat within the cell, so a run of them has no seams.
TEST(Font, ShadesGrowDarkerAndTile) {
  EXPECT_EQ(PixelCount(176), 16);
  EXPECT_EQ(PixelCount(177), 32);
  EXPECT_EQ(PixelCount(178), 48);
  for (int code : {176, 177, 178}) {
    for (int row = 0; row < 8; ++row) {
      std::uint8_t bits = kFont8x8[code][row];
      EXPECT_EQ(bits >> 4, bits & 0x0F) << Describe(code);
      EXPECT_EQ(bits, kFont8x8[code][(row + 2) % 8]) << Describe(code);
    }
  }
}

// What a box-drawing glyph shows at one edge of its cell: nothing, the single line (the middle
// pixel, index 3) or the double line (pixels 2 and 4). Any other pattern would not join up.
char EdgeKind(const std::vector<bool>& edge) {
  std::vector<int> set;
  for (int i = 0; i < 8; ++i)
    if (edge[i]) set.push_back(i);
  if (set.empty()) return '.';
  if (set == std::vector<int>{3}) return 's';
  if (set == std::vector<int>{2, 4}) return 'd';
  return '?';
}

std::string Edges(int code) {
  std::vector<bool> top, bottom, left, right;
  for (int i = 0; i < 8; ++i) {
    top.push_back(Pixel(code, i, 0));
    bottom.push_back(Pixel(code, i, 7));
    left.push_back(Pixel(code, 0, i));
    right.push_back(Pixel(code, 7, i));
  }
  return {EdgeKind(top), EdgeKind(bottom), EdgeKind(left), EdgeKind(right)};
}

// Each box-drawing character by the lines leaving its cell: up, down, left, right.
TEST(Font, BoxDrawingLinesReachTheirEdges) {
  const std::vector<std::string> kEdges = {
      "ss..",  // 179 vertical
      "sss.",  // 180 vertical and left
      "ssd.",  // 181 vertical, double left
      "dds.",  // 182 double vertical, left
      ".ds.",  // 183 double down, left
      ".sd.",  // 184 down, double left
      "ddd.",  // 185 double vertical and left
      "dd..",  // 186 double vertical
      ".dd.",  // 187 double down and left
      "d.d.",  // 188 double up and left
      "d.s.",  // 189 double up, left
      "s.d.",  // 190 up, double left
      ".ss.",  // 191 down and left
      "s..s",  // 192 up and right
      "s.ss",  // 193 up and horizontal
      ".sss",  // 194 down and horizontal
      "ss.s",  // 195 vertical and right
      "..ss",  // 196 horizontal
      "ssss",  // 197 vertical and horizontal
      "ss.d",  // 198 vertical, double right
      "dd.s",  // 199 double vertical, right
      "d..d",  // 200 double up and right
      ".d.d",  // 201 double down and right
      "d.dd",  // 202 double up and horizontal
      ".ddd",  // 203 double down and horizontal
      "dd.d",  // 204 double vertical and right
      "..dd",  // 205 double horizontal
      "dddd",  // 206 double vertical and horizontal
      "s.dd",  // 207 up, double horizontal
      "d.ss",  // 208 double up, horizontal
      ".sdd",  // 209 down, double horizontal
      ".dss",  // 210 double down, horizontal
      "d..s",  // 211 double up, right
      "s..d",  // 212 up, double right
      ".s.d",  // 213 down, double right
      ".d.s",  // 214 double down, right
      "ddss",  // 215 double vertical, horizontal
      "ssdd",  // 216 vertical, double horizontal
      "s.s.",  // 217 up and left
      ".s.s",  // 218 down and right
  };
  ASSERT_EQ(kEdges.size(), 218u - 179u + 1u);
  for (int code = 179; code <= 218; ++code) {
    EXPECT_EQ(Edges(code), kEdges[code - 179]) << Describe(code);
    // Lines only: every pixel lies on one of the line rows or columns.
    for (int row = 0; row < 8; ++row)
      for (int column = 0; column < 8; ++column)
        if (Pixel(code, column, row)) {
          EXPECT_TRUE((row >= 2 && row <= 4) || (column >= 2 && column <= 4))
              << "stray pixel at " << column << "," << row << "\n"
              << Describe(code);
        }
  }
}

// The double lower right corner that pictures the Enter key: two lines down from the top edge
// turning into two lines out to the left edge, and nothing towards the right or the bottom.
TEST(Font, DoubleLowerRightCorner) {
  const int code = 188;
  EXPECT_EQ(Edges(code), "d.d.") << Describe(code);
  for (int row = 0; row <= 4; ++row) EXPECT_TRUE(Pixel(code, 4, row)) << Describe(code);
  for (int column = 0; column <= 4; ++column) EXPECT_TRUE(Pixel(code, column, 4)) << Describe(code);
  for (int i = 0; i <= 2; ++i) {
    EXPECT_TRUE(Pixel(code, 2, i)) << Describe(code);
    EXPECT_TRUE(Pixel(code, i, 2)) << Describe(code);
  }
  for (int row = 5; row < 8; ++row) EXPECT_TRUE(RowEmpty(code, row)) << Describe(code);
  for (int column = 5; column < 8; ++column)
    EXPECT_TRUE(ColumnEmpty(code, column)) << Describe(code);
}

// Printable characters leave the right column blank so that neighbours never touch.
TEST(Font, PrintableAsciiDrawnWithGapOnTheRight) {
  for (int code = 33; code <= 126; ++code) {
    EXPECT_GT(PixelCount(code), 0) << Describe(code);
    EXPECT_TRUE(ColumnEmpty(code, 7)) << Describe(code);
  }
}

// Capitals and digits stand seven rows tall on the top row; lowercase letters leave the bottom
// row to their descenders; so lines of text written one under another stay apart.
TEST(Font, LettersAndDigitsKeepTheirRows) {
  const std::string kTall = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789bdfhklt";
  for (char c : kTall) {
    const int code = static_cast<unsigned char>(c);
    EXPECT_FALSE(RowEmpty(code, 0)) << Describe(code);
    EXPECT_FALSE(RowEmpty(code, 6)) << Describe(code);
    EXPECT_TRUE(RowEmpty(code, 7)) << Describe(code);
  }
  const std::string kDescenders = "gjpqy";
  const std::string kShort = "acegmnopqrsuvwxyz";
  for (char c = 'a'; c <= 'z'; ++c) {
    const bool descends = kDescenders.find(c) != std::string::npos;
    EXPECT_EQ(RowEmpty(c, 7), !descends) << Describe(c);
    if (kShort.find(c) != std::string::npos) {
      EXPECT_TRUE(RowEmpty(c, 0) && RowEmpty(c, 1)) << Describe(c);
    }
  }
}

// Every drawn glyph differs from every other, so no two characters can be mistaken
// (0 and O, 1 and l and I, the box pieces that differ in one line).
TEST(Font, DrawnGlyphsAreDistinct) {
  std::set<std::vector<std::uint8_t>> seen;
  for (int code = 0; code < 256; ++code) {
    if (PixelCount(code) == 0) {
      EXPECT_TRUE(code == 0 || code == 32 || code == 255) << "blank glyph " << code;
      continue;
    }
    const std::vector<std::uint8_t> rows(kFont8x8[code], kFont8x8[code] + 8);
    EXPECT_TRUE(seen.insert(rows).second) << "repeated " << Describe(code);
  }
}

// The text cursor is "<" and "-" drawn over one another: the dash must run through the
// arrow's point row so the two read as one arrow.
TEST(Font, CursorArrowPartsMeet) {
  int pointRow = -1;
  for (int row = 0; row < 8; ++row)
    if (Pixel('<', 1, row)) pointRow = row;
  ASSERT_GE(pointRow, 0) << Describe('<');
  EXPECT_TRUE(Pixel('-', 1, pointRow)) << Describe('-');
  for (int row = 0; row < 8; ++row) {
    if (row != pointRow) {
      EXPECT_TRUE(RowEmpty('-', row)) << Describe('-');
    }
  }
}

}  // namespace
