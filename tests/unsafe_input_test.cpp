// What a calling program may hand the plotter that no demonstration family
// does: points that are NaN, infinite, near the largest double or denormal,
// and plot ranges at the same extremes, through RunPlot as a calling program
// runs it. Each plot run builds the hostile family's curves, hides the menu
// and is looked at: the curves stay inside the frame, the finite part of the
// family is drawn, and ranges the plotter refuses end the program with status
// 1 after their warning. A second run of each puts the scale markers of both
// axes with the settings taken from those ranges. Run under the sanitizers
// this is also the proof that none of it reaches undefined behaviour (a
// double converted to a pixel it does not fit, an overflowing sum).
//
// File names and typed text reach the program only through the line editor,
// whose rules (letters, digits, one minus, one point, 17 characters) its
// own tests and the soak cover.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "app/plot_driver.h"
#include "app/program_state.h"
#include "platform/backends/headless/headless.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/image_memory.h"
#include "platform/machine/machine.h"
#include "platform/startup/machine_setup.h"
#include "plot/plot_frame.h"
#include "ploterra/ploterra.h"
#include "test_support.h"
#include "ui/mouse.h"

namespace ploterra {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kHuge = std::numeric_limits<double>::max();
constexpr double kDenormal = std::numeric_limits<double>::denorm_min();

// The family a calling program hands over: fixed point lists.
struct Point {
  double x, y;
};
std::vector<std::vector<Point>> curves;
std::size_t curveIndex = 0, pointIndex = 0;

std::int16_t HostileSetup(const char*) {
  curveIndex = 0;
  pointIndex = 0;
  return static_cast<std::int16_t>(curves.size());
}

std::int16_t HostileNext(double* x, double* y) {
  if (curveIndex >= curves.size()) return 0;
  const std::vector<Point>& curve = curves[curveIndex];
  if (pointIndex >= curve.size()) {
    ++curveIndex;
    pointIndex = 0;
    return 0;
  }
  *x = curve[pointIndex].x;
  *y = curve[pointIndex].y;
  ++pointIndex;
  return 1;
}

// Hostile points around a finite segment across the middle of the range
// (its ends a quarter in from each side), which is the part that can be
// drawn when the range itself is usable.
void MakeFamily(double xMin, double yMin, double xMax, double yMax) {
  const double x1 = xMin * 0.75 + xMax * 0.25, x2 = xMin * 0.25 + xMax * 0.75;
  const double y1 = yMin * 0.75 + yMax * 0.25, y2 = yMin * 0.25 + yMax * 0.75;
  curves = {
      {{x1, y1},
       {kNaN, y1},
       {x2, y2},
       {kInf, y2},
       {-kInf, -kInf},
       {kHuge, -kHuge},
       {-kHuge, kHuge},
       {kDenormal, -kDenormal},
       {x1, kInf},
       {x2, kNaN},
       {x1, y2}},
      {{kNaN, kNaN}, {kInf, kInf}, {-kInf, kNaN}, {kHuge, kHuge}},
      {},
      {{1e300, y1}, {-1e300, y1}, {x1, 1e300}, {x2, -1e300}, {x1, y1}, {x2, y2}},
  };
}

// Whether curves show in the frame. Where a range's span overflows a double
// (or its scale does) the mapping degenerates, points collapse onto an edge
// or fly to the offset limit, and the picture is only required to stay in
// the frame.
enum class Drawn { kNo, kYes, kAny };

struct Range {
  const char* name;
  double xMin, yMin, xMax, yMax;
  ScaleKind xKind, yKind;
  double xCross, yCross;
  bool refused;  // SetScale ends the program after its warning
  Drawn drawn;
};

const Range kRanges[] = {
    {"the sine's range", 3.1, -1.1, 13.6, 16.1, Linear, Linear, 5.0, 10.0, false, Drawn::kYes},
    {"tiny span", 1.0, -1.0, 1.0 + 4e-16, -1.0 + 4e-16, Linear, Linear, 1.0, -1.0, false,
     Drawn::kYes},
    {"far crossing", 0, 0, 10, 10, Linear, Linear, 1e308, -kInf, false, Drawn::kYes},
    {"huge symmetric", -1e308, -1e308, 1e308, 1e308, Linear, Linear, 0, 0, false, Drawn::kAny},
    {"largest doubles", -kHuge, -kHuge, kHuge, kHuge, Linear, Linear, kHuge, -kHuge, false,
     Drawn::kAny},
    {"denormal span", 0, kDenormal, kDenormal * 8, kDenormal * 16, Linear, Linear, 0, 0, false,
     Drawn::kAny},
    {"logarithmic extremes", 1e-308, 1e-300, 1e308, 1e300, Logarithmic, Logarithmic, 1, 1, false,
     Drawn::kAny},
    {"logarithmic from a denormal", kDenormal, kDenormal, 1, 1, Logarithmic, Logarithmic, 0.5, 0.5,
     false, Drawn::kAny},
    {"infinite", -kInf, -kInf, kInf, kInf, Linear, Linear, 0, 0, false, Drawn::kNo},
    {"NaN", kNaN, kNaN, kNaN, kNaN, Linear, Linear, kNaN, kNaN, false, Drawn::kNo},
    {"logarithmic across zero", -1, 1, 10, 10, Logarithmic, Linear, 1, 1, true, Drawn::kNo},
    {"equal ends", 1e308, 0, 1e308, 1, Linear, Linear, 0, 0, true, Drawn::kNo},
    {"unknown scale kind", 0, 0, 1, 1, 7, Linear, 0, 0, true, Drawn::kNo},
};

class UnsafeInput : public ::testing::Test {
 protected:
  void TearDown() override { pc::StopMachine(); }

  int Run(const Range& r, const std::string& keys, bool withCurves = true) {
    pc::StartHeadless();
    ResetProgramState();
    MakeFamily(r.xMin, r.yMin, r.xMax, r.yMax);
    if (!withCurves) curves.clear();
    pc::AppendScriptText(keys);
    return test::ExitStatusOf([&] {
      RunPlot(r.xMin, r.yMin, r.xMax, r.yMax, r.xKind, r.yKind, r.xCross, r.yCross, HostileSetup,
              HostileNext);
    });
  }
};

TEST_F(UnsafeInput, HostileFamiliesAndRangesGiveASensiblePicture) {
  // Build curves with the offered text, leave the box, hide the menu: the
  // input ends with the whole plot on the screen. The Enter after F8 leaves
  // the menu hidden; a refused range's warning takes it instead.
  const std::string keys = "key F1\nkey Enter\nkey Esc\nkey F8\nkey Enter";
  for (const Range& r : kRanges) {
    SCOPED_TRACE(r.name);
    const int status = Run(r, keys, true);
    EXPECT_EQ(pc::ImageMemoryInUse(), 0u);
    if (r.refused) {
      EXPECT_EQ(status, 1);
      EXPECT_FALSE(gfx::graphicsactive());
      continue;
    }
    ASSERT_EQ(status, 0);
    const std::vector<std::uint8_t> hostile = test::Snapshot();
    // The same plot run with a family of no curves: frame, axes, labels.
    ASSERT_EQ(Run(r, keys, false), 0);
    const std::vector<std::uint8_t> empty = test::Snapshot();
    int inside = 0, outside = 0;
    const int width = gfx::getmaxx() + 1;
    for (int y = 0; y <= gfx::getmaxy(); ++y) {
      for (int x = 0; x < width; ++x) {
        if (hostile[y * width + x] == empty[y * width + x]) continue;
        const bool in = plotFrame.left <= x && x <= plotFrame.right && plotFrame.top <= y &&
                        y <= plotFrame.bottom;
        ++(in ? inside : outside);
      }
    }
    EXPECT_EQ(outside, 0) << "the curves reached outside the frame";
    if (r.drawn != Drawn::kAny) {
      EXPECT_EQ(inside > 0, r.drawn == Drawn::kYes) << inside << " pixels of curves in the frame";
    }
  }
}

// The marker settings start from the plot values: ends at the range's ends,
// an added step of a tenth of the range. Run for X, switch to Y, run again,
// keep what was drawn; any refusal or flash on the way is answered by the
// keys that follow.
TEST_F(UnsafeInput, MarkersFromHostileRangesEndThroughTheProgramsOwnWays) {
  for (const Range& r : kRanges) {
    SCOPED_TRACE(r.name);
    const int status =
        Run(r,
            "key F2\nkey F1\nwait 100\nkey Enter\nkey F2\nkey F1\nwait 100\nkey Enter\n"
            "key Esc\nkey F7");
    EXPECT_TRUE(status == -1 || status == 0 || status == 1) << status;
    if (r.refused) {
      EXPECT_EQ(status, 1);
    }
    EXPECT_EQ(pc::ImageMemoryInUse(), 0u);
  }
}

}  // namespace
}  // namespace ploterra
