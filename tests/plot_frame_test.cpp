// Tests of the plot frame: its layout from the screen's size and the border
// it draws.
#include <gtest/gtest.h>

#include "test_support.h"

namespace ploterra {
namespace {

TEST(PlotFrameLayout, FrameFollowsTheScreen) {
  const struct {
    pc::Adapter adapter;
    int maxY;
    PlotFrame frame;
  } cases[] = {{pc::Adapter::kVga, 479, {101, 12, 627, 378, 526, 366}},
               {pc::Adapter::kEga, 349, {101, 12, 627, 248, 526, 236}}};
  for (const auto& c : cases) {
    pc::MachineOptions options;
    options.adapter = c.adapter;
    for (int run = 0; run < 2; ++run) {  // a second plot run lays out the same
      test::StartGraphics(options);
      const PlotFrame& f = plotFrame;
      EXPECT_EQ(f.left, c.frame.left);
      EXPECT_EQ(f.top, c.frame.top);
      EXPECT_EQ(f.right, c.frame.right);
      EXPECT_EQ(f.bottom, c.frame.bottom);
      EXPECT_EQ(f.width, c.frame.width);
      EXPECT_EQ(f.height, c.frame.height);
      EXPECT_EQ(screenMetrics.maxY, c.maxY);
    }
  }
}

// The border is the whole screen's outline in white; inside is index 0,
// which shows cyan.
TEST(PlotFrameLayout, DrawsTheWhiteBorderOnCyan) {
  test::StartGraphics();
  EXPECT_EQ(gfx::framebuffer().background, gfx::kCyan);
  const int border[][2] = {{0, 0}, {639, 0}, {0, 479}, {639, 479}, {320, 0}, {0, 240}, {639, 100}};
  for (const auto& p : border) EXPECT_EQ(gfx::getpixel(p[0], p[1]), gfx::kWhite);
  int drawn = 0;
  for (int y = 1; y < 479; ++y)
    for (int x = 1; x < 639; ++x) drawn += gfx::getpixel(x, y) != 0;
  EXPECT_EQ(drawn, 0);
  gfx::ViewPort v{};
  gfx::getviewsettings(&v);
  EXPECT_EQ(v.right, 639);
  EXPECT_EQ(v.bottom, 479);
  EXPECT_TRUE(v.clip);
}

}  // namespace
}  // namespace ploterra
