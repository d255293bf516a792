// Axis scaling: the scale and axis positions SetScale computes, the refusals
// that end the program (shown exactly like the warning box would show
// them), and the world-to-pixel mapping with its faults and offset limit.
#include "plot/axis_scale.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "test_support.h"
#include "ui/warning.h"

namespace ploterra {
namespace {

using test::Cues;
using test::ExitStatusOf;
using test::Snapshot;
using test::StartScreen;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// left 100, bottom 400, width 500, height 300: a frame no plot run lays
// out, kept round so that each scale and axis in the tables is a hand sum.
// SetScale reads only the record, not how it was laid out.
void UseExampleFrame() {
  plotFrame = {100, 100, 600, 400, 500, 300};
}

struct Scaling {
  const char* what;
  double xMin, yMin, xMax, yMax;
  ScaleKind xKind, yKind;
  double xCross, yCross;
  double xScale, yScale;
  int axisX, axisY;
};

// Cases are named by what they show.
void PrintTo(const Scaling& c, std::ostream* os) {
  *os << c.what;
}

class SetScaleExamples : public ::testing::TestWithParam<Scaling> {};

TEST_P(SetScaleExamples, FillsTheRecord) {
  const Scaling& c = GetParam();
  UseExampleFrame();
  axisScale = {};
  SetScale(c.xMin, c.yMin, c.xMax, c.yMax, c.xKind, c.yKind, c.xCross, c.yCross);
  EXPECT_DOUBLE_EQ(axisScale.xScale, c.xScale);
  EXPECT_DOUBLE_EQ(axisScale.yScale, c.yScale);
  EXPECT_EQ(axisScale.axisX, c.axisX);
  EXPECT_EQ(axisScale.axisY, c.axisY);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetScaleExamples,
    ::testing::Values(
        // 1.9 x 500 / 10.5 = 90.48 and 11.1 x 300 / 17.2 = 193.6, both cut.
        Scaling{"sine family", 3.1, -1.1, 13.6, 16.1, Linear, Linear, 5.0, 10.0, 500 / 10.5,
                300 / 17.2, 190, 207},
        Scaling{"backward linear range", 10, 0, 0, 30, Linear, Linear, 4, 10, -50, 10, 400, 300},
        Scaling{"log decades", 1, 1, 100000, 1000, Logarithmic, Logarithmic, 10, 10, 100, 100, 200,
                300},
        Scaling{"log range below zero", -100, 1, -1, 10, Logarithmic, Linear, -100, 2, -250,
                300 / 9.0, 100, 367},
        // The crossing may lie outside the range; its axis then lies outside
        // the frame. -2.5 x 50 = -125 truncates to -125; -0.7 x 10 to -7.
        Scaling{"crossing outside", 0, 0, 10, 30, Linear, Linear, -2.5, -0.7, 50, 10, -25, 407},
        // Offsets that do not fit 16 bits are held 10000 pixels out.
        Scaling{"far crossing", 0, 0, 10, 30, Linear, Linear, 1e9, -1e12, 50, 10, 10100, 10400},
        Scaling{"infinite crossing", 0, 0, 10, 30, Linear, Linear, -kInf, kInf, 50, 10, -9900,
                -9600}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

TEST(SetScale, NaNCrossingLeavesTheAxisOutOfTheFrame) {
  UseExampleFrame();
  SetScale(0, 0, 10, 30, Linear, Linear, kNaN, kNaN);
  EXPECT_EQ(axisScale.axisX, 100 - 10000);
  EXPECT_EQ(axisScale.axisY, 400 + 10000);
}

struct Refusal {
  const char* what;
  double xMin, yMin, xMax, yMax;
  ScaleKind xKind, yKind;
  double xCross, yCross;
  const char* message;
};

// Cases are named by what they show.
void PrintTo(const Refusal& c, std::ostream* os) {
  *os << c.what;
}

class SetScaleRefusals : public ::testing::TestWithParam<Refusal> {
 protected:
  void SetUp() override {
    StartScreen();
    LayoutPlotFrame();
  }
};

// The refusal shows an Alert with the message and ends the program with
// status 1 once a key is pressed. Without a key the input runs out while
// the box waits, and the screen then shows the box as Warning draws it.
TEST_P(SetScaleRefusals, AlertsThenEnds) {
  const Refusal& c = GetParam();
  auto refuse = [&] {
    SetScale(c.xMin, c.yMin, c.xMax, c.yMax, c.xKind, c.yKind, c.xCross, c.yCross);
  };
  EXPECT_EQ(ExitStatusOf(refuse), 1) << "a run that stops at the end's key has failed";
  const test::Screen shown = Snapshot();
  EXPECT_EQ(Cues(), std::vector<std::string>{"warble"});

  StartScreen();
  LayoutPlotFrame();
  EXPECT_EQ(ExitStatusOf([&] { Warning(c.message, Alert); }), 0);
  EXPECT_TRUE(shown == Snapshot()) << "not the box of \"" << c.message << "\"";

  StartScreen();
  LayoutPlotFrame();
  pc::AppendScriptText("key Enter\n");
  EXPECT_EQ(ExitStatusOf(refuse), 1);
  EXPECT_FALSE(gfx::framebuffer().graphics);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetScaleRefusals,
    ::testing::Values(
        Refusal{"linear x of zero width", 2, 0, 2, 1, Linear, Linear, 0, 0, "Divide by zero"},
        Refusal{"linear y of zero width", 0, 3, 1, 3, Linear, Linear, 0, 0, "Divide by zero"},
        Refusal{"log x from zero", 0, 0, 10, 1, Logarithmic, Linear, 1, 0, "Divide by zero"},
        // The zero start is told before the sign of the ratio.
        Refusal{"log y from zero", 1, 0, 10, -5, Linear, Logarithmic, 1, 1, "Divide by zero"},
        Refusal{"log x of equal ends", 5, 0, 5, 1, Logarithmic, Linear, 5, 0, "Divide by zero"},
        Refusal{"log x across zero", -1, 0, 10, 1, Logarithmic, Linear, 1, 0, "Logarythm N <= 0"},
        Refusal{"log x ending at zero", 1, 0, 0, 1, Logarithmic, Linear, 1, 0, "Logarythm N <= 0"},
        Refusal{"log x crossing of other sign", -100, 0, -1, 1, Logarithmic, Linear, 5, 0,
                "Logarythm N <= 0"},
        Refusal{"log y crossing at zero", 0, 1, 1, 1000, Linear, Logarithmic, 0, 0,
                "Logarythm N <= 0"},
        Refusal{"x kind 2", 0, 0, 0, 0, 2, Logarithmic, 0, 0, "Uncorrect scale by default axis"},
        Refusal{"y kind -1", 0, 0, 1, 1, Linear, -1, 0, 0, "Uncorrect scale by default axis"},
        // With both axes bad only the X axis is told.
        Refusal{"x told first", -1, 0, 1, 0, Logarithmic, 7, 1, 0, "Logarythm N <= 0"}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

TEST(SetScale, XIsStoredBeforeAYRefusal) {
  StartScreen();
  LayoutPlotFrame();
  axisScale = {};
  pc::AppendScriptText("key Enter\n");
  EXPECT_EQ(ExitStatusOf([] { SetScale(0, 0, 10, 0, Linear, Linear, 0, 0); }), 1);
  EXPECT_DOUBLE_EQ(axisScale.xScale, plotFrame.width / 10.0);
  EXPECT_EQ(axisScale.axisX, plotFrame.left);
}

struct Mapping {
  const char* what;
  ScaleKind kind;
  double value, min, scale;
  AxisRun run;
  MapFault fault;
  int pixel;  // with origin 100; unchanged (-1) on a fault
};

// Cases are named by what they show.
void PrintTo(const Mapping& c, std::ostream* os) {
  *os << c.what;
}

class MapAxisValueCases : public ::testing::TestWithParam<Mapping> {};

TEST_P(MapAxisValueCases, MapsOrTellsWhy) {
  const Mapping& c = GetParam();
  std::int16_t pixel = -1;
  EXPECT_EQ(MapAxisValue(c.kind, c.value, c.min, c.scale, 100, c.run, &pixel), c.fault);
  EXPECT_EQ(pixel, c.pixel);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapAxisValueCases,
    ::testing::Values(
        // Truncation toward zero on both sides of the origin.
        Mapping{"positive offset cut", Linear, 9.048, 0, 10, AxisRun::kRightward, MapFault::kNone,
                190},
        Mapping{"90.6 gives 90", Linear, 9.06, 0, 10, AxisRun::kRightward, MapFault::kNone, 190},
        Mapping{"negative offset cut toward zero", Linear, -1.07, 0, 10, AxisRun::kRightward,
                MapFault::kNone, 90},
        Mapping{"rows go up", Linear, 3, 1, 10, AxisRun::kUpward, MapFault::kNone, 80},
        Mapping{"log", Logarithmic, 1000, 1, 200, AxisRun::kRightward, MapFault::kNone, 700},
        Mapping{"log of negative range", Logarithmic, -1000, -10, -250, AxisRun::kRightward,
                MapFault::kNone, -400},
        Mapping{"limited high", Linear, 1e300, 0, 1, AxisRun::kRightward, MapFault::kNone, 10100},
        Mapping{"limited low", Linear, -kInf, 0, 1, AxisRun::kUpward, MapFault::kNone, 10100},
        Mapping{"log zero min", Logarithmic, 5, 0, 1, AxisRun::kRightward, MapFault::kDivideByZero,
                -1},
        Mapping{"log ratio zero", Logarithmic, 0, 1, 1, AxisRun::kRightward, MapFault::kLogarithm,
                -1},
        Mapping{"log ratio negative", Logarithmic, 5, -1, 1, AxisRun::kUpward, MapFault::kLogarithm,
                -1},
        Mapping{"NaN linear", Linear, kNaN, 0, 1, AxisRun::kRightward, MapFault::kNotANumber, -1},
        // On a logarithmic axis a NaN fails the test "greater than 0", which
        // is told; on a linear one it is dropped silently.
        Mapping{"NaN log", Logarithmic, kNaN, 1, 1, AxisRun::kRightward, MapFault::kLogarithm, -1},
        Mapping{"NaN log upward", Logarithmic, kNaN, -1, 1, AxisRun::kUpward, MapFault::kLogarithm,
                -1},
        Mapping{"infinity times zero scale", Linear, kInf, 0, 0, AxisRun::kRightward,
                MapFault::kNotANumber, -1},
        Mapping{"unknown kind", 3, 1, 0, 1, AxisRun::kRightward, MapFault::kUnknownKind, -1}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

TEST(MapFaultText, OnlyLogarithmFaultsAreTold) {
  EXPECT_STREQ(MapFaultText(MapFault::kDivideByZero), "Divide by zero");
  EXPECT_STREQ(MapFaultText(MapFault::kLogarithm), "Logarythm N <= 0");
  EXPECT_EQ(MapFaultText(MapFault::kNotANumber), nullptr);
  EXPECT_EQ(MapFaultText(MapFault::kNone), nullptr);
}

TEST(MapColumnRow, UseTheFrameAndTheRecord) {
  UseExampleFrame();
  SetScale(3.1, -1.1, 13.6, 16.1, Linear, Linear, 5.0, 10.0);
  std::int16_t column = 0, row = 0;
  ASSERT_EQ(MapColumn(13.6, 3.1, &column), MapFault::kNone);
  ASSERT_EQ(MapRow(-1.1, -1.1, &row), MapFault::kNone);
  EXPECT_EQ(column, 600);
  EXPECT_EQ(row, 400);
  // The crossing maps to the axes SetScale placed.
  ASSERT_EQ(MapColumn(5.0, 3.1, &column), MapFault::kNone);
  ASSERT_EQ(MapRow(10.0, -1.1, &row), MapFault::kNone);
  EXPECT_EQ(column, axisScale.axisX);
  EXPECT_EQ(row, axisScale.axisY);
}

}  // namespace
}  // namespace ploterra
