// Segment clipping against the plot frame and the edge intersections it is
// built on, as tables of segments and the pieces they leave.
#include "plot/clip.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace ploterra {
namespace {

std::string NameOf(const char* what) {
  std::string name = what;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

struct Clip {
  const char* what;
  int x1, y1, x2, y2;
  int result;
  int cx1, cy1, cx2, cy2;  // the visible piece when result is 1
};

// Cases are named by what they show.
void PrintTo(const Clip& c, std::ostream* os) {
  *os << c.what;
}

class ClipSegmentCases : public ::testing::TestWithParam<Clip> {};

// The demonstration's frame on a 640 x 480 screen: (101, 12)-(627, 378).
TEST_P(ClipSegmentCases, CutsToTheFrame) {
  const Clip& c = GetParam();
  std::int16_t x1 = -1, y1 = -1, x2 = -1, y2 = -1;
  const std::int16_t result =
      ClipSegment(static_cast<std::int16_t>(c.x1), static_cast<std::int16_t>(c.y1),
                  static_cast<std::int16_t>(c.x2), static_cast<std::int16_t>(c.y2), 101, 12, 627,
                  378, &x1, &y1, &x2, &y2);
  ASSERT_EQ(result, c.result);
  if (result == 1) {
    EXPECT_EQ(x1, c.cx1);
    EXPECT_EQ(y1, c.cy1);
    EXPECT_EQ(x2, c.cx2);
    EXPECT_EQ(y2, c.cy2);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClipSegmentCases,
    ::testing::Values(
        Clip{"both ends inside", 200, 100, 300, 250, 1, 200, 100, 300, 250},
        Clip{"one pixel inside", 300, 300, 300, 300, 1, 300, 300, 300, 300},
        Clip{"both ends on edges", 101, 12, 627, 378, 1, 101, 12, 627, 378},
        Clip{"entering from the left", 50, 200, 150, 200, 1, 101, 200, 150, 200},
        Clip{"leaving to the right", 150, 200, 700, 200, 1, 150, 200, 627, 200},
        // 101 x 400 / 700 = 57.7 and 627 x 400 / 700 = 358.3, truncated.
        Clip{"crossing the whole frame", 0, 0, 700, 400, 1, 101, 57, 627, 358},
        // Backwards the products are negative and truncate the other way.
        Clip{"crossing backwards", 700, 400, 0, 0, 1, 101, 58, 627, 359},
        Clip{"entering from above", 300, 0, 300, 100, 1, 300, 12, 300, 100},
        Clip{"vertical on the left edge", 101, 0, 101, 378, 1, 101, 12, 101, 378},
        Clip{"horizontal on the bottom edge past both ends", 0, 378, 700, 378, 1, 101, 378, 627,
             378},
        Clip{"through a corner only", 91, 22, 111, 2, 1, 101, 12, 101, 12},
        Clip{"ending on an edge from outside", 50, 200, 101, 200, 1, 101, 200, 101, 200},
        Clip{"starting on an edge going out", 101, 200, 50, 200, 1, 101, 200, 101, 200},
        // The inside end lies on the left edge, met before the right edge it
        // leaves by: the whole visible piece is kept, not just that pixel.
        Clip{"from the left edge out to the right", 101, 200, 700, 200, 1, 101, 200, 627, 200},
        Clip{"sloped from the left edge out to the right", 101, 100, 701, 300, 1, 101, 100, 627,
             275},
        Clip{"from the top edge out to the bottom", 300, 12, 300, 500, 1, 300, 12, 300, 378},
        // Entering through the top left corner and leaving through the
        // bottom edge: the corner is met on two edges.
        Clip{"in at a corner out at the bottom", 91, 2, 700, 611, 1, 101, 12, 467, 378},
        // The second end on each edge. Where the segment comes in through a
        // later edge, the crossing on that end is passed over and the far one
        // kept, as a curve's last point on the right edge needs.
        Clip{"in at the bottom to the left edge", 300, 500, 101, 200, 1, 220, 378, 101, 200},
        Clip{"in at the right to the top edge", 700, 200, 400, 12, 1, 627, 155, 400, 12},
        Clip{"in at the bottom to the right edge", 500, 500, 627, 300, 1, 577, 378, 627, 300},
        Clip{"in at the left to the bottom edge", 50, 200, 300, 378, 1, 101, 236, 300, 378},
        Clip{"missing to the left", 0, 0, 100, 400, 0, 0, 0, 0, 0},
        Clip{"missing past a corner", 90, 20, 110, 0, 0, 0, 0, 0, 0},
        Clip{"outside, parallel to an edge", 50, 10, 700, 10, 0, 0, 0, 0, 0},
        Clip{"far ends held at 10000", -9899, 200, 10628, 200, 1, 101, 200, 627, 200}),
    [](const auto& info) { return NameOf(info.param.what); });

struct Intersection {
  const char* what;
  int ax1, ay1, ax2, ay2, bx1, by1, bx2, by2;
  int result;
  int ix1, iy1, ix2, iy2;
};

// Cases are named by what they show.
void PrintTo(const Intersection& c, std::ostream* os) {
  *os << c.what;
}

class IntersectSegmentsCases : public ::testing::TestWithParam<Intersection> {};

TEST_P(IntersectSegmentsCases, FindsTheCommonPart) {
  const Intersection& c = GetParam();
  std::int16_t ix1 = -1, iy1 = -1, ix2 = -1, iy2 = -1;
  auto s = [](int v) { return static_cast<std::int16_t>(v); };
  const std::int16_t result =
      IntersectSegments(s(c.ax1), s(c.ay1), s(c.ax2), s(c.ay2), s(c.bx1), s(c.by1), s(c.bx2),
                        s(c.by2), &ix1, &iy1, &ix2, &iy2);
  ASSERT_EQ(result, c.result);
  if (result != 0) {
    EXPECT_EQ(ix1, c.ix1);
    EXPECT_EQ(iy1, c.iy1);
    EXPECT_EQ(ix2, c.ix2);
    EXPECT_EQ(iy2, c.iy2);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IntersectSegmentsCases,
    ::testing::Values(
        Intersection{"point on vertical", 5, 7, 5, 7, 5, 0, 5, 10, 1, 5, 7, 5, 7},
        Intersection{"point beside vertical", 6, 7, 6, 7, 5, 0, 5, 10, 0, 0, 0, 0, 0},
        Intersection{"point past vertical end", 5, 11, 5, 11, 5, 0, 5, 10, 0, 0, 0, 0, 0},
        Intersection{"point on horizontal", 3, 4, 3, 4, 0, 4, 9, 4, 1, 3, 4, 3, 4},
        Intersection{"vertical overlap", 5, 3, 5, 20, 5, 10, 5, 0, 2, 5, 3, 5, 10},
        Intersection{"vertical overlap inside", 5, 2, 5, 4, 5, 0, 5, 10, 2, 5, 2, 5, 4},
        Intersection{"vertical touching ends", 5, 10, 5, 20, 5, 0, 5, 10, 1, 5, 10, 5, 10},
        Intersection{"vertical apart", 5, 11, 5, 20, 5, 0, 5, 10, 0, 0, 0, 0, 0},
        Intersection{"vertical on another column", 6, 0, 6, 10, 5, 0, 5, 10, 0, 0, 0, 0, 0},
        Intersection{"vertical across horizontal", 5, 0, 5, 10, 0, 4, 9, 4, 1, 5, 4, 5, 4},
        Intersection{"vertical short of horizontal", 5, 0, 5, 3, 0, 4, 9, 4, 0, 0, 0, 0, 0},
        Intersection{"horizontal across vertical", 0, 4, 9, 4, 5, 0, 5, 10, 1, 5, 4, 5, 4},
        Intersection{"horizontal beside vertical", 0, 4, 4, 4, 5, 0, 5, 10, 0, 0, 0, 0, 0},
        Intersection{"horizontal overlap", 20, 4, 3, 4, 0, 4, 9, 4, 2, 3, 4, 9, 4},
        Intersection{"horizontal touching ends", 9, 4, 20, 4, 0, 4, 9, 4, 1, 9, 4, 9, 4},
        Intersection{"horizontal on another row", 0, 5, 9, 5, 0, 4, 9, 4, 0, 0, 0, 0, 0},
        // 3 x 7 / 10 = 2.1, cut to 2; then 1 + 2.
        Intersection{"sloped across vertical", 0, 1, 10, 8, 3, 0, 3, 20, 1, 3, 3, 3, 3},
        // -3 x 7 / 10 = -2.1 is cut toward zero, to -2.
        Intersection{"sloped backwards across vertical", 10, 8, 0, 1, 7, 0, 7, 20, 1, 7, 6, 7, 6},
        Intersection{"sloped meeting vertical past its end", 0, 1, 10, 8, 3, 4, 3, 20, 0, 0, 0, 0,
                     0},
        Intersection{"sloped missing vertical", 0, 1, 10, 8, 11, 0, 11, 20, 0, 0, 0, 0, 0},
        Intersection{"sloped across horizontal", 0, 1, 10, 8, 0, 5, 20, 5, 1, 5, 5, 5, 5},
        Intersection{"sloped meeting horizontal past its end", 0, 1, 10, 8, 6, 5, 20, 5, 0, 0, 0, 0,
                     0},
        // Products of 16-bit differences beyond 32 bits.
        Intersection{"wide sloped across vertical", -32000, -32000, 32000, 32000, 32000, -32000,
                     32000, 32000, 1, 32000, 32000, 32000, 32000},
        Intersection{"wide sloped across horizontal", -32000, 32000, 32000, -32000, -32000, -32000,
                     32000, -32000, 1, 32000, -32000, 32000, -32000},
        Intersection{"B a point", 0, 0, 10, 10, 5, 5, 5, 5, 0, 0, 0, 0, 0},
        Intersection{"B sloped", 0, 10, 10, 0, 0, 0, 10, 10, 0, 0, 0, 0, 0}),
    [](const auto& info) { return NameOf(info.param.what); });

}  // namespace
}  // namespace ploterra
