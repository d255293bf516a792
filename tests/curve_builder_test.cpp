// The curve builder: the sine family drawn pass after pass through the input
// box, and single curves that show how points are mapped, dropped, limited
// and clipped to the frame.
#include "plot/curve_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/demo_families.h"
#include "plot/axes.h"
#include "plot/axis_scale.h"
#include "test_support.h"

namespace ploterra {
namespace {

using test::Cues;
using test::ExitStatusOf;
using test::PixelOf;
using test::Screen;
using test::Snapshot;
using test::StartScreen;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

bool InFrame(int x, int y) {
  return plotFrame.left <= x && x <= plotFrame.right && plotFrame.top <= y && y <= plotFrame.bottom;
}

int OutsideFrameChanges(const Screen& before, const Screen& after) {
  int changes = 0;
  for (int y = 0; y < gfx::kMaxHeight; ++y) {
    for (int x = 0; x < gfx::kMaxWidth; ++x) {
      if (!InFrame(x, y)) changes += PixelOf(before, x, y) != PixelOf(after, x, y);
    }
  }
  return changes;
}

// --- the sine family ------------------------------------------------------------

std::vector<std::string> setupTexts;

std::int16_t RecordingSetup(const char* text) {
  setupTexts.emplace_back(text);
  return DemoSetup(text);
}

class SineFamilyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartScreen();
    LayoutPlotFrame();
    SetScale(3.1, -1.1, 13.6, 16.1, Linear, Linear, 5.0, 10.0);
    DrawAxes(3.1, -1.1, 13.6, 16.1, 5.0, 10.0, false);
    setupTexts.clear();
    before = Snapshot();
  }

  int Build() {
    return ExitStatusOf(
        [this] { BuildCurves(&boxX, &boxY, 3.1, -1.1, RecordingSetup, SinePoints); });
  }

  // Every point of curve i (0 to 3) that lands inside the frame must show
  // the curve's colour: it is an end of a drawn piece.
  static int MissingVertices(const Screen& s, double shift) {
    int missing = 0;
    for (int i = 0; i < 4; ++i) {
      double x = -50.0;
      for (int k = 0;; ++k) {
        if (k > 0) x += 0.33;  // accumulated, as the generator does
        if (x > 100.0) break;
        const double y = std::sin(x) + 5.0 * i;
        const int column = plotFrame.left + static_cast<int>((x + shift - 3.1) * axisScale.xScale);
        const int row = plotFrame.bottom - static_cast<int>((y + 1.1) * axisScale.yScale);
        if (InFrame(column, row)) missing += PixelOf(s, column, row) != CurveColour(i + 1);
      }
    }
    return missing;
  }

  std::int16_t boxX = 200;
  std::int16_t boxY = 100;
  Screen before;
};

TEST_F(SineFamilyTest, OnePassDrawsFourCurvesInsideTheFrame) {
  pc::AppendScriptText("key Enter\nkey Esc\n");
  gfx::setcolor(gfx::kCyan);
  ASSERT_EQ(Build(), -1);
  const Screen after = Snapshot();
  EXPECT_EQ(setupTexts, std::vector<std::string>{"Horiz.shift ?"});
  EXPECT_EQ(Cues(), std::vector<std::string>{"short"});
  EXPECT_EQ(MissingVertices(after, 0.0), 0);
  EXPECT_EQ(OutsideFrameChanges(before, after), 0);
  EXPECT_EQ(gfx::getcolor(), gfx::kCyan);
  // All four colours are on the screen.
  for (int colour : {gfx::kWhite, gfx::kRed, gfx::kBlue, gfx::kMagenta}) {
    int count = 0;
    for (std::uint8_t p : after) count += p == colour;
    EXPECT_GT(count, 100) << "colour " << colour;
  }
}

TEST_F(SineFamilyTest, EachPassReusesTheTextAndDrawsOverTheLast) {
  pc::AppendScriptText("key Enter\ntype 2\nkey Enter\nkey Enter\nkey Esc\n");
  ASSERT_EQ(Build(), -1);
  const Screen after = Snapshot();
  EXPECT_EQ(setupTexts, (std::vector<std::string>{"Horiz.shift ?", "2", "2"}));
  EXPECT_EQ(Cues(), (std::vector<std::string>{"short", "short", "short"}));
  EXPECT_EQ(MissingVertices(after, 2.0), 0);
  EXPECT_EQ(OutsideFrameChanges(before, after), 0);
}

TEST_F(SineFamilyTest, EscAtOnceDrawsNothingAndHandsBackTheBoxPosition) {
  pc::AppendScriptText("key Left\nkey Down\nkey Esc\n");
  ASSERT_EQ(Build(), -1);
  EXPECT_TRUE(before == Snapshot());
  EXPECT_TRUE(Cues().empty());
  EXPECT_TRUE(setupTexts.empty());
  EXPECT_EQ(boxX, 200 - 639 / 10);
  EXPECT_EQ(boxY, 100 + 479 / 10);
}

// --- single curves on a plain scale -------------------------------------------
// The demonstration's frame (101, 12)-(627, 378) with one pixel per unit on
// both axes: (x, y) lands on column 101 + x, row 378 - y.

struct Pt {
  double x, y;
};
std::vector<std::vector<Pt>> curves;
std::size_t curveAt = 0, pointAt = 0;

std::int16_t CurvesSetup(const char*) {
  curveAt = pointAt = 0;
  return static_cast<std::int16_t>(curves.size());
}

std::int16_t CurvesNext(double* x, double* y) {
  if (pointAt >= curves[curveAt].size()) {
    pointAt = 0;
    ++curveAt;
    return 0;
  }
  *x = curves[curveAt][pointAt].x;
  *y = curves[curveAt][pointAt].y;
  ++pointAt;
  return 1;
}

struct Outcome {
  Screen screen;
  std::int64_t milliseconds;
  std::vector<std::string> cues;
};

// One pass over `points` with the given kinds and minimums.
Outcome DrawOnce(std::vector<std::vector<Pt>> points, ScaleKind xKind = Linear,
                 ScaleKind yKind = Linear, double xMin = 0, double yMin = 0) {
  StartScreen();
  // The frame a plot run lays out on this screen: 101, 12, 627, 378. The
  // border it draws is cleared away, so only the curves are on the screen.
  LayoutPlotFrame();
  gfx::cleardevice();
  axisScale = {0, 0, 1.0, 1.0, xKind, yKind};
  curves = std::move(points);
  pc::AppendScriptText("key Enter\nkey Esc\n");
  std::int16_t boxX = 200, boxY = 100;
  const std::int64_t start = pc::VirtualMilliseconds();
  EXPECT_EQ(ExitStatusOf([&] { BuildCurves(&boxX, &boxY, xMin, yMin, CurvesSetup, CurvesNext); }),
            -1);
  return {Snapshot(), pc::VirtualMilliseconds() - start, Cues()};
}

TEST(BuildCurves, NaNPointsAreDroppedSilently) {
  const Outcome plain = DrawOnce({{{10, 10}, {30, 10}}});
  EXPECT_EQ(PixelOf(plain.screen, 111, 368), gfx::kWhite);
  EXPECT_EQ(PixelOf(plain.screen, 131, 368), gfx::kWhite);
  for (const auto& withNaN : {std::vector<Pt>{{10, 10}, {kNaN, 20}, {30, 10}},
                              std::vector<Pt>{{10, 10}, {20, kNaN}, {30, 10}},
                              std::vector<Pt>{{kNaN, kNaN}, {10, 10}, {30, 10}, {kNaN, 0}}}) {
    const Outcome dropped = DrawOnce({withNaN});
    // The same picture in the same time: no flash, the good points joined.
    EXPECT_TRUE(dropped.screen == plain.screen);
    EXPECT_EQ(dropped.milliseconds, plain.milliseconds);
    EXPECT_EQ(dropped.cues, std::vector<std::string>{"short"});
  }
  // On a logarithmic axis a NaN is a value not greater than 0: see below.
}

TEST(BuildCurves, InfinitiesAreHeldTenThousandPixelsOut) {
  const Outcome right = DrawOnce({{{10, 10}, {kInf, 10}}});
  EXPECT_EQ(PixelOf(right.screen, 400, 368), gfx::kWhite);
  EXPECT_EQ(PixelOf(right.screen, 627, 368), gfx::kWhite);
  EXPECT_NE(PixelOf(right.screen, 628, 368), gfx::kWhite);

  const Outcome down = DrawOnce({{{10, 10}, {10, -kInf}}});
  EXPECT_EQ(PixelOf(down.screen, 111, 378), gfx::kWhite);
  EXPECT_NE(PixelOf(down.screen, 111, 379), gfx::kWhite);

  // From far left to far right: cut at both edges.
  const Outcome across = DrawOnce({{{-kInf, 100}, {1e300, 100}}});
  EXPECT_EQ(PixelOf(across.screen, 101, 278), gfx::kWhite);
  EXPECT_EQ(PixelOf(across.screen, 627, 278), gfx::kWhite);
  EXPECT_NE(PixelOf(across.screen, 100, 278), gfx::kWhite);
  EXPECT_NE(PixelOf(across.screen, 628, 278), gfx::kWhite);
}

// A point a logarithmic axis cannot place flashes why (a Flash box stays
// for the message's length + 2 ms) for each failing coordinate, and is
// dropped; the next good point joins the last good one.
TEST(BuildCurves, UnmappablePointsFlashAndAreDropped) {
  struct Case {
    const char* what;
    std::vector<Pt> bad;
    ScaleKind xKind, yKind;
    double xMin, yMin;
    std::int64_t flashMs;
  };
  const Case cases[] = {
      {"x of the other sign", {{5, 20}}, Logarithmic, Linear, -1, 0, 16 + 2},
      {"x zero", {{0, 20}}, Logarithmic, Linear, -1, 0, 16 + 2},
      {"x and y of the other sign", {{5, -5}}, Logarithmic, Logarithmic, -1, 1, 2 * (16 + 2)},
      {"log axis from zero", {{-5, 20}}, Logarithmic, Linear, 0, 0, 14 + 2},
      // NaN is not greater than 0: told like any other, on either axis.
      {"x NaN", {{kNaN, 20}}, Logarithmic, Linear, -1, 0, 16 + 2},
      {"y NaN", {{-20, kNaN}}, Logarithmic, Logarithmic, -1, 1, 16 + 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // xScale 1 pixel a decade: columns stay near the left edge.
    std::vector<Pt> good = {{-10, 10}, {-100, 10}};
    std::vector<Pt> withBad = {good[0], c.bad[0], good[1]};
    if (c.yKind == Logarithmic) {
      good = {{-10, 10}, {-100, 100}};
      withBad = {good[0], c.bad[0], good[1]};
    }
    const Outcome plain = DrawOnce({good}, c.xKind, c.yKind, c.xMin, c.yMin);
    const Outcome flashed = DrawOnce({withBad}, c.xKind, c.yKind, c.xMin, c.yMin);
    EXPECT_TRUE(flashed.screen == plain.screen);
    EXPECT_EQ(flashed.milliseconds - plain.milliseconds, c.flashMs);
  }
}

TEST(BuildCurves, CurvesTakeTheirColoursInTurn) {
  std::vector<std::vector<Pt>> six;
  for (int i = 0; i < 6; ++i) six.push_back({{10, 10.0 + 10 * i}, {50, 10.0 + 10 * i}});
  const Outcome out = DrawOnce(six);
  const int colours[] = {gfx::kWhite,   gfx::kRed,   gfx::kBlue,
                         gfx::kMagenta, gfx::kGreen, gfx::kGreen};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(PixelOf(out.screen, 131, 368 - 10 * i), colours[i]);
}

TEST(BuildCurves, NoCurvesStillEndWithTheChirp) {
  const Outcome out = DrawOnce({});
  EXPECT_EQ(out.cues, std::vector<std::string>{"short"});
}

TEST(BuildCurves, SeparateCurvesAreNotJoined) {
  // The last point of one curve and the first of the next are not joined.
  const Outcome out = DrawOnce({{{10, 10}, {20, 10}}, {{200, 100}, {210, 100}}});
  EXPECT_EQ(PixelOf(out.screen, 111, 368), gfx::kWhite);
  EXPECT_EQ(PixelOf(out.screen, 301, 278), gfx::kRed);
  int painted = 0;
  for (std::uint8_t p : out.screen) painted += p == gfx::kWhite || p == gfx::kRed;
  EXPECT_EQ(painted, 22);
}

}  // namespace
}  // namespace ploterra
