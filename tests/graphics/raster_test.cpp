// Lines, rectangles, bars and pixels: exact pixels, both line directions,
// styles and thickness, write modes and viewport clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "platform/graphics/framebuffer.h"
#include "platform/graphics/graphics.h"
#include "test_support.h"

namespace ploterra {
namespace {

using namespace gfx;
using test::Pixels;
using test::SetPixels;

// Each test begins from a freshly started graphics library.
class Raster : public ::testing::Test {
 protected:
  void SetUp() override { test::StartGraphicsLibrary(); }
};

// Expected pixels are listed row by row, left to right, in the same order SetPixels returns them.
struct LineCase {
  int x1, y1, x2, y2;
  Pixels expected;
};

// Each line is drawn in both directions and must light the same pixels, so the walk cannot depend
// on which end comes first. Example: (0,0)-(4,1) is exactly halfway at x = 2, and rounds to y = 1,
// away from (0,0).
TEST_F(Raster, LinesIncludeBothEndsAndMatchTheirReverse) {
  const LineCase cases[] = {
      {5, 5, 5, 5, {{5, 5}}},
      {2, 3, 6, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}},
      {4, 1, 4, 4, {{4, 1}, {4, 2}, {4, 3}, {4, 4}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      // Halfway steps round away from the end with the smaller major coordinate.
      {0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},
      {0, 3, 6, 0, {{5, 0}, {6, 0}, {3, 1}, {4, 1}, {1, 2}, {2, 2}, {0, 3}}},
      {0, 0, 1, 4, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}}},
      {3, 0, 0, 2, {{3, 0}, {1, 1}, {2, 1}, {0, 2}}},
  };
  for (const LineCase& c : cases) {
    for (bool reverse : {false, true}) {
      cleardevice();
      if (reverse)
        line(c.x2, c.y2, c.x1, c.y1);
      else
        line(c.x1, c.y1, c.x2, c.y2);
      EXPECT_EQ(SetPixels(), c.expected)
          << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2 << (reverse ? " reversed" : "");
    }
  }
}

// In copy mode the line replaces the red fill only along row 5; (4,4) keeps its red.
TEST_F(Raster, LinesUseTheDrawingColourAndCopyOverWhatIsThere) {
  setfillstyle(kSolidFill, kRed);
  bar(0, 0, 9, 9);
  setcolor(kYellow);
  line(0, 5, 9, 5);
  EXPECT_EQ(getpixel(0, 5), kYellow);
  EXPECT_EQ(getpixel(9, 5), kYellow);
  EXPECT_EQ(getpixel(4, 4), kRed);
}

// Drawing the same line back from its other end must undo it exactly under xor. That holds for
// both styles and thicknesses only if both directions toggle identical pixels.
TEST_F(Raster, XorLineTogglesOnceAndTwiceRestores) {
  test::FillPattern();
  const auto before = test::Snapshot();
  setwritemode(kXorPut);
  setcolor(kMagenta);
  for (int thickness : {kNormWidth, kThickWidth}) {
    for (int style : {kSolidLine, kDottedLine}) {
      setlinestyle(style, 0, thickness);
      line(13, 400, 600, 7);
      EXPECT_EQ(getpixel(13, 400), before[400 * 640 + 13] ^ kMagenta);  // the pattern's first bit
      if (style == kSolidLine) {
        EXPECT_EQ(getpixel(600, 7), before[7 * 640 + 600] ^ kMagenta);
      }
      line(600, 7, 13, 400);
      EXPECT_EQ(test::Snapshot(), before) << style << " " << thickness;
    }
  }
}

// A 5 x 4 box has 2 * 5 + 2 * 2 = 14 perimeter pixels. Under xor each corner is drawn by two of
// the four lines and toggled back to clear, leaving 10 pixels. A second rectangle clears the rest.
TEST_F(Raster, RectangleIsFourLinesSoXorLeavesItsCorners) {
  setcolor(kWhite);
  rectangle(10, 20, 14, 23);
  EXPECT_EQ(SetPixels().size(), 14u);  // perimeter of a 5 x 4 box
  for (auto [x, y] : {std::pair{10, 20}, {14, 20}, {10, 23}, {14, 23}}) {
    EXPECT_EQ(getpixel(x, y), kWhite);
  }

  cleardevice();
  setwritemode(kXorPut);
  rectangle(10, 20, 14, 23);
  const Pixels expected = {{11, 20}, {12, 20}, {13, 20}, {10, 21}, {14, 21},
                           {10, 22}, {14, 22}, {11, 23}, {12, 23}, {13, 23}};
  EXPECT_EQ(SetPixels(), expected);
  rectangle(10, 20, 14, 23);
  EXPECT_TRUE(SetPixels().empty());
}

// A thick line is three pixels across. The horizontal line covers rows 9..11 and the vertical line
// columns 19..21. The diagonal is treated as x-major, so each pixel gets one above and one below.
TEST_F(Raster, ThickLinesWidenAcrossTheirDirection) {
  setlinestyle(kSolidLine, 0, kThickWidth);
  line(10, 10, 12, 10);
  EXPECT_EQ(
      SetPixels(),
      (Pixels{
          {10, 9}, {11, 9}, {12, 9}, {10, 10}, {11, 10}, {12, 10}, {10, 11}, {11, 11}, {12, 11}}));
  cleardevice();
  line(20, 5, 20, 6);
  EXPECT_EQ(SetPixels(), (Pixels{{19, 5}, {20, 5}, {21, 5}, {19, 6}, {20, 6}, {21, 6}}));
  cleardevice();
  line(0, 1, 2, 3);  // diagonal: counts as running along x, widened in y
  EXPECT_EQ(SetPixels(),
            (Pixels{{0, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}, {2, 2}, {1, 3}, {2, 3}, {2, 4}}));
}

TEST_F(Raster, DottedPatternRunsFromTheLowEndInBothDirections) {
  setlinestyle(kDottedLine, 0, kNormWidth);
  for (bool reverse : {false, true}) {
    cleardevice();
    if (reverse)
      line(35, 2, 0, 2);
    else
      line(0, 2, 35, 2);
    std::string row;
    for (int x = 0; x <= 36; ++x) row += getpixel(x, 2) ? '1' : '0';
    EXPECT_EQ(row, "1100110011001100110011001100110011000") << reverse;
  }
  cleardevice();
  line(1, 10, 1, 0);  // vertical: the pattern starts at the top
  std::string column;
  for (int y = 0; y <= 10; ++y) column += getpixel(1, y) ? '1' : '0';
  EXPECT_EQ(column, "11001100110");
}

// bar ignores xor: drawing it twice with swapped corners leaves the 4 x 2 block filled. An empty
// fill paints 0 over x 3..5, so only column 2 stays set.
TEST_F(Raster, BarFillsInclusiveCornersAndIgnoresWriteMode) {
  setwritemode(kXorPut);
  setfillstyle(kSolidFill, kGreen);
  bar(2, 3, 5, 4);
  bar(5, 4, 2, 3);  // corners in either order; xor would have cleared it
  const Pixels expected = {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {2, 4}, {3, 4}, {4, 4}, {5, 4}};
  EXPECT_EQ(SetPixels(), expected);
  EXPECT_EQ(getpixel(2, 3), kGreen);
  setfillstyle(kEmptyFill, kGreen);
  bar(3, 3, 5, 4);
  EXPECT_EQ(SetPixels(), (Pixels{{2, 3}, {2, 4}}));
}

// putpixel replaces rather than toggles, so two cyan puts leave cyan. Reads off the screen return
// 0.
TEST_F(Raster, PutPixelReplacesInEveryWriteMode) {
  setwritemode(kXorPut);
  putpixel(3, 3, kCyan);
  putpixel(3, 3, kCyan);
  EXPECT_EQ(getpixel(3, 3), kCyan);
  EXPECT_EQ(getpixel(-1, 0), 0);
  EXPECT_EQ(getpixel(640, 0), 0);
  EXPECT_EQ(getpixel(0, 480), 0);
}

// With origin (10,20), row 3 becomes screen row 23 and column 4 becomes screen column 14. The bar
// is clipped to 18..19 x 28..29. The thick line at -2 spans -3..-1, screen 7..9, all left of 10.
// Sorting and unique drop the shared pixel (14,23).
TEST_F(Raster, ViewportShiftsCoordinatesAndClipsEveryOperation) {
  setviewport(10, 20, 19, 29, true);
  setcolor(kWhite);
  line(-5, 3, 30, 3);
  line(4, -100, 4, 100);
  putpixel(-1, -1, kWhite);
  putpixel(0, 0, kRed);
  setfillstyle(kSolidFill, kBlue);
  bar(8, 8, 50, 50);
  setlinestyle(kSolidLine, 0, kThickWidth);
  line(-2, 0, -2, 9);  // widened, its right edge just misses the viewport
  Pixels expected;
  for (int x = 10; x <= 19; ++x) expected.emplace_back(x, 23);
  for (int y = 20; y <= 29; ++y) expected.emplace_back(14, y);
  expected.emplace_back(10, 20);
  for (int y = 28; y <= 29; ++y) expected.emplace_back(18, y), expected.emplace_back(19, y);
  std::sort(expected.begin(), expected.end(), [](auto a, auto b) {
    return a.second != b.second ? a.second < b.second : a.first < b.first;
  });
  expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
  EXPECT_EQ(SetPixels(), expected);
  EXPECT_EQ(getpixel(0, 0), kRed);
  EXPECT_EQ(getpixel(8, 8), kBlue);
  EXPECT_EQ(getpixel(-10, -20), 0);  // reading is relative but not clipped

  // Clipping off: still relative, only the screen limits drawing.
  cleardevice();
  // With clipping off the origin still shifts x to -10..710, and the screen keeps columns 0..639
  // of row 20.
  setviewport(10, 20, 19, 29, false);
  setlinestyle(kSolidLine, 0, kNormWidth);
  line(-20, 0, 700, 0);
  EXPECT_EQ(SetPixels().size(), 640u);
}

// Extreme endpoints must still fill the whole of row 100.
TEST_F(Raster, FarOffEndsAreClippedWithoutChangingTheLine) {
  setcolor(kWhite);
  line(INT_MIN, 100, INT_MAX, 100);
  EXPECT_EQ(SetPixels().size(), 640u);
  EXPECT_EQ(getpixel(0, 100), kWhite);
  EXPECT_EQ(getpixel(639, 100), kWhite);

  // A steep line from far above meets the screen where its own walk says.
  cleardevice();
  // Rows 0..479 sit near the middle of the walk, where x is 2. Clipping must keep the line's own
  // slope for both ends to read 2.
  line(0, -1000000, 4, 999999);  // x advances by one every 400000 rows
  EXPECT_EQ(SetPixels().size(), 480u);
  EXPECT_EQ(getpixel(2, 0), kWhite);
  EXPECT_EQ(getpixel(2, 479), kWhite);
}

}  // namespace
}  // namespace ploterra
