// Tests of a plot run's start and end: the graphics start-up that fills the
// screen metrics or fails in text mode, and the fatal exit.
#include <gtest/gtest.h>

#include "app/demo_families.h"
#include "test_support.h"

namespace ploterra {
namespace {

using test::ExitStatusOf;

TEST(InitGraphics, FillsTheScreenMetrics) {
  const struct {
    pc::Adapter adapter;
    int maxY;
    double aspect;
  } cases[] = {{pc::Adapter::kVga, 479, 1.0}, {pc::Adapter::kEga, 349, 0.775}};
  for (const auto& c : cases) {
    pc::MachineOptions options;
    options.adapter = c.adapter;
    pc::StartHeadless(options);
    InitGraphics();
    const ScreenMetrics& m = screenMetrics;
    EXPECT_EQ(m.maxX, 639);
    EXPECT_EQ(m.maxY, c.maxY);
    EXPECT_EQ(m.charHeight, 8);
    EXPECT_EQ(m.charWidth, 8);
    EXPECT_EQ(m.graphError, 0);
    EXPECT_DOUBLE_EQ(m.aspectRatio, c.aspect);
    EXPECT_NE(m.graphDriver, 0);  // the detected driver replaced "detect"
  }
}

// No adapter: one line on the console, status 1, and the screen never left
// text mode.
TEST(InitGraphics, ReportsAFailedStartInTextMode) {
  pc::MachineOptions options;
  options.adapter = pc::Adapter::kNone;
  pc::StartHeadless(options);
  testing::internal::CaptureStdout();
  const int status = ExitStatusOf(
      [] { RunPlot(3.1, -1.1, 13.6, 16.1, Linear, Linear, 5.0, 10.0, DemoSetup, SinePoints); });
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 1);
  EXPECT_EQ(out.rfind("\n Graphics System Error: ", 0), 0u) << out;
  EXPECT_EQ(out.back(), '\n');
  EXPECT_FALSE(gfx::framebuffer().graphics);
}

TEST(FatalExit, LeavesGraphicsAndEndsWithStatusOne) {
  test::StartGraphics();
  EXPECT_EQ(ExitStatusOf([] { FatalExit(); }), 1);
  EXPECT_FALSE(gfx::framebuffer().graphics);
}

}  // namespace
}  // namespace ploterra
