// Frame, axes and labels: exact pixels in the example frame, the labels'
// %g text in their cells, the erase pass, axes left out when they fall
// outside the frame, and OutTextFormat.
#include "plot/axes.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "plot/axis_scale.h"
#include "test_support.h"

namespace ploterra {
namespace {

using test::PixelOf;
using test::Screen;
using test::Snapshot;
using test::StartScreen;

constexpr int kGrey = gfx::kDarkGray;

struct Line {
  int x1, y1, x2, y2;
};

// A label cell, inclusive.
struct Cell {
  int x1, y1, x2, y2;
  bool Contains(int x, int y) const { return x1 <= x && x <= x2 && y1 <= y && y <= y2; }
};

// Frame left 100, top 40, right 600, bottom 440; axes at column 190 and row
// 207; the 8 x 8 font. No plot run lays out this frame: it is kept round so
// that every pixel below can be checked by hand, and the axes read only the
// record, not how it was laid out.
class AxesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartScreen();
    plotFrame = {100, 40, 600, 440, 500, 400};
    axisScale.axisX = 190;
    axisScale.axisY = 207;
  }

  static void Draw(bool xorPass) { DrawAxes(3.1, -1.1, 13.6, 16.1, 5.0, 10.0, xorPass); }

  // Every line of the axes and the frame in this frame.
  static std::vector<Line> Lines() {
    return {
        {190, 444, 190, 40}, {190, 40, 190, 29},   {190, 29, 186, 38},   {190, 29, 194, 38},
        {96, 207, 600, 207}, {600, 207, 610, 207}, {610, 207, 602, 203}, {610, 207, 602, 211},
        {100, 444, 100, 40}, {600, 444, 600, 40},  {96, 440, 600, 440},  {96, 40, 600, 40},
    };
  }

  // Label cells: vertical 8 x 96 cells hanging below (column, 444); 96 x 8
  // cells ending left of column 96.
  static std::vector<Cell> LabelCells() {
    std::vector<Cell> cells;
    for (int column : {100, 190, 600}) cells.push_back({column - 4, 444, column + 3, 539});
    for (int row : {40, 207, 440}) cells.push_back({0, row - 4, 95, row + 3});
    return cells;
  }

  static bool InLabelCell(int x, int y) {
    for (const Cell& cell : LabelCells()) {
      if (cell.Contains(x, y)) return true;
    }
    return false;
  }

  // How many of the lines pass through each pixel, as the graphics library
  // draws them one by one.
  static std::vector<int> LineCounts() {
    std::vector<int> counts(gfx::kMaxWidth * gfx::kMaxHeight, 0);
    for (const Line& l : Lines()) {
      gfx::cleardevice();
      gfx::setcolor(gfx::kWhite);
      gfx::line(l.x1, l.y1, l.x2, l.y2);
      const Screen one = Snapshot();
      for (std::size_t i = 0; i < one.size(); ++i) counts[i] += one[i] != 0;
    }
    gfx::cleardevice();
    return counts;
  }

  // A text alone on a blank screen, as a reference for a label.
  static Screen TextAlone(int x, int y, int direction, int horizontal, int vertical,
                          const char* text) {
    gfx::cleardevice();
    gfx::settextstyle(gfx::kDefaultFont, direction, 1);
    gfx::settextjustify(horizontal, vertical);
    gfx::setcolor(kGrey);
    gfx::outtextxy(x, y, text);
    Screen screen = Snapshot();
    gfx::cleardevice();
    gfx::settextstyle(gfx::kDefaultFont, gfx::kHorizDir, 1);
    gfx::settextjustify(gfx::kJustLeft, gfx::kJustTop);
    return screen;
  }
};

TEST_F(AxesTest, DrawsTheExampleExactly) {
  Draw(false);
  const Screen s = Snapshot();
  const struct {
    int x, y, colour;
  } pixels[] = {
      {190, 443, kGrey}, {190, 40, kGrey},  {190, 29, kGrey},  {190, 28, 0},  // tip at 29, not 30
      {186, 38, kGrey},  {194, 38, kGrey},  {185, 39, 0},      {195, 39, 0},      {96, 207, kGrey},
      {600, 207, kGrey}, {610, 207, kGrey}, {611, 207, 0},     {602, 203, kGrey}, {602, 211, kGrey},
      {150, 206, 0},     {150, 208, 0},     {100, 444, kGrey}, {600, 444, kGrey}, {96, 440, kGrey},
      {96, 40, kGrey},   {100, 39, 0},      {601, 440, 0},     {300, 300, 0},     {189, 300, 0},
  };
  for (const auto& p : pixels) {
    EXPECT_EQ(PixelOf(s, p.x, p.y), p.colour) << "at (" << p.x << ", " << p.y << ")";
  }
}

TEST_F(AxesTest, CopyPassPaintsExactlyTheLines) {
  const std::vector<int> counts = LineCounts();
  Draw(false);
  const Screen s = Snapshot();
  int wrong = 0;
  for (int y = 0; y < gfx::kMaxHeight; ++y) {
    for (int x = 0; x < gfx::kMaxWidth; ++x) {
      if (InLabelCell(x, y)) continue;
      const int expected = counts[y * gfx::kMaxWidth + x] > 0 ? kGrey : 0;
      wrong += PixelOf(s, x, y) != expected;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// Each line toggles its pixels once more: what stays dark grey is exactly
// the pixels shared by an even number of lines (frame corners, the
// crossing of the axes, the joints of the arrows).
TEST_F(AxesTest, ErasePassLeavesPixelsOfAnEvenNumberOfLines) {
  const std::vector<int> counts = LineCounts();
  gfx::setcolor(gfx::kMagenta);
  Draw(false);
  Draw(true);
  EXPECT_EQ(gfx::getcolor(), gfx::kMagenta);
  EXPECT_EQ(gfx::getwritemode(), gfx::kCopyPut);

  const Screen s = Snapshot();
  int wrong = 0, kept = 0;
  for (int y = 0; y < gfx::kMaxHeight; ++y) {
    for (int x = 0; x < gfx::kMaxWidth; ++x) {
      if (InLabelCell(x, y)) continue;
      const int n = counts[y * gfx::kMaxWidth + x];
      const int expected = n > 0 && n % 2 == 0 ? kGrey : 0;
      wrong += PixelOf(s, x, y) != expected;
      kept += expected != 0;
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_GE(kept, 5);  // at least the four corners and the crossing
  const std::array<std::array<int, 2>, 5> shared = {
      {{100, 40}, {600, 40}, {100, 440}, {600, 440}, {190, 207}}};
  for (const auto& [x, y] : shared) {
    EXPECT_EQ(PixelOf(s, x, y), kGrey) << "at (" << x << ", " << y << ")";
  }

  // The crossing labels are blank; the range labels are written again.
  const Screen yMax = TextAlone(96, 40, gfx::kHorizDir, gfx::kJustRight, gfx::kJustMiddle, "16.1");
  EXPECT_EQ(test::DifferencesIn(s, yMax, 0, 36, 95, 43), 0);
  const Screen blank(s.size(), 0);
  EXPECT_EQ(test::DifferencesIn(s, blank, 186, 444, 193, 539), 0);
  EXPECT_EQ(test::DifferencesIn(s, blank, 0, 203, 95, 210), 0);
}

// Labels are printf's %g of the values, in their cells, over a blank.
TEST_F(AxesTest, LabelsShowTheValuesAsPercentG) {
  // Something under the cells that the blank must take away.
  gfx::setfillstyle(gfx::kSolidFill, gfx::kYellow);
  gfx::bar(0, 0, 639, 479);
  DrawAxes(3.1, -1e-05, 1e6, 555.555, 5.0, 10.0, false);
  const Screen s = Snapshot();

  const struct {
    int x, y, direction, horizontal, vertical;
    const char* text;
    Cell cell;
  } labels[] = {
      // Vertical cells: the side edges end on the cells' first row.
      {100, 444, gfx::kVertDir, gfx::kJustCentre, gfx::kJustTop, "3.1", {96, 445, 103, 539}},
      {600, 444, gfx::kVertDir, gfx::kJustCentre, gfx::kJustTop, "1e+06", {596, 445, 603, 539}},
      {190, 444, gfx::kVertDir, gfx::kJustCentre, gfx::kJustTop, "5", {186, 444, 193, 539}},
      {96, 440, gfx::kHorizDir, gfx::kJustRight, gfx::kJustMiddle, "-1e-05", {0, 436, 95, 443}},
      {96, 40, gfx::kHorizDir, gfx::kJustRight, gfx::kJustMiddle, "555.555", {0, 36, 95, 43}},
      {96, 207, gfx::kHorizDir, gfx::kJustRight, gfx::kJustMiddle, "10", {0, 203, 95, 210}},
  };
  for (const auto& l : labels) {
    const Screen alone = TextAlone(l.x, l.y, l.direction, l.horizontal, l.vertical, l.text);
    EXPECT_EQ(test::DifferencesIn(s, alone, l.cell.x1, l.cell.y1, l.cell.x2, l.cell.y2), 0)
        << l.text;
  }
}

TEST_F(AxesTest, AxesOutsideTheFrameAreLeftOut) {
  axisScale.axisX = 50;
  axisScale.axisY = 460;
  Draw(false);
  const Screen s = Snapshot();
  int painted = 0;
  for (int y = 0; y < gfx::kMaxHeight; ++y) painted += PixelOf(s, 50, y) != 0;
  for (int x = 104; x <= 595; ++x) painted += PixelOf(s, x, 460) != 0;
  EXPECT_EQ(painted, 0);
  // The frame and the range labels are there.
  EXPECT_EQ(PixelOf(s, 300, 40), kGrey);
  EXPECT_EQ(PixelOf(s, 100, 300), kGrey);
  const Screen yMin = TextAlone(96, 440, gfx::kHorizDir, gfx::kJustRight, gfx::kJustMiddle, "-1.1");
  EXPECT_EQ(test::DifferencesIn(s, yMin, 0, 436, 95, 443), 0);
}

TEST_F(AxesTest, AxesOnTheFrameEdgesAreDrawn) {
  axisScale.axisX = 100;
  axisScale.axisY = 40;
  Draw(false);
  const Screen s = Snapshot();
  EXPECT_EQ(PixelOf(s, 100, 29), kGrey);  // the vertical arrow's tip
  EXPECT_EQ(PixelOf(s, 610, 40), kGrey);  // the horizontal arrow's tip
}

TEST(OutTextFormat, WritesTheFormattedTextAndCountsIt) {
  StartScreen();
  gfx::setcolor(gfx::kWhite);
  const std::int16_t x = 20, y = 30;
  EXPECT_EQ(OutTextFormat(x, y, "%g", 1e6), 5);
  const Screen formatted = Snapshot();
  gfx::cleardevice();
  gfx::outtextxy(20, 30, "1e+06");
  EXPECT_TRUE(formatted == Snapshot());

  // A result longer than the buffer is cut, not written past it.
  char longText[200];
  for (char& c : longText) c = 'A';
  longText[199] = '\0';
  EXPECT_EQ(OutTextFormat(x, y, "%s", longText), 199);
}

TEST(LabelBlankText, IsTwelveFullBlocks) {
  EXPECT_EQ(std::string(LabelBlank), std::string(12, '\xDB'));
}

}  // namespace
}  // namespace ploterra
