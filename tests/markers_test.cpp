// The marker engine: the placement examples (columns and rows placed, values
// skipped with their flashes) on linear and logarithmic axes, ascending and
// descending, along both axes; exact erasure; the refusals; the closing
// menu; and every kind of sequence that would never leave its range ending
// within a bounded number of values.
#include "plot/markers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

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

constexpr int kGrey = gfx::kDarkGray;
// Frames no plot run lays out (it lays out 101, 12, 627 and 378 on this
// screen): round ones, so that every column and row in the tables below is
// a sum that can be checked by hand. The marker engine reads only the
// record, not how it was laid out.
constexpr PlotFrame kFrame{100, 40, 600, 440, 500, 400};
// The logarithmic examples' frame reaches past the screen's right edge.
constexpr PlotFrame kWideFrame{100, 40, 700, 440, 600, 400};

// Virtual milliseconds a Flash of this message holds the screen.
int FlashMs(const char* message) {
  return static_cast<int>(std::strlen(message)) + 2;
}

struct Mark {
  int pixel;  // column on X, row on Y
  double value;
};

struct Settings {
  MarkerAxis axis;
  ScaleKind kind;
  StepMode stepMode;
  bool gridOn;
  double begin, end, shift;
};

// A headless screen with the frame of the examples; DrawMarkers is run with
// its closing menu answered by a script.
class MarkersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::StartScreen();
    plotFrame = kFrame;
  }

  // Runs DrawMarkers to its return; the virtual milliseconds it took.
  static std::int64_t Run(double xMin, double yMin, const Settings& s,
                          const char* script = "key F1\n") {
    // The axis is mapped with the kind its scale was computed for, as the
    // dialog's SetScale leaves it.
    (s.axis == 0 ? axisScale.xKind : axisScale.yKind) = s.kind;
    pc::AppendScriptText(script);
    const std::int64_t start = pc::VirtualMilliseconds();
    EXPECT_EQ(ExitStatusOf([&] {
                DrawMarkers(300, 300, xMin, yMin, s.axis, s.stepMode, s.gridOn, s.begin, s.end,
                            s.shift);
              }),
              -1);
    return pc::VirtualMilliseconds() - start;
  }

  // What the closing menu and the rest of a run take without any flash: one
  // value placed in the middle of an X axis from 0 with 5 pixels a unit.
  static std::int64_t QuietRunMs() {
    const PlotFrame frame = plotFrame;
    const AxisScale scale = axisScale;
    plotFrame = kFrame;
    axisScale = {100, 240, 5, 5, Linear, Linear};
    const std::int64_t ms = Run(0, 0, {0, Linear, Addition, 1, 50, 50.5, 1});
    gfx::cleardevice();
    plotFrame = frame;
    axisScale = scale;
    return ms;
  }

  // The markers as the design places them, drawn straight with the graphics
  // library on a blank screen: dotted grid pieces from the axis out to the
  // frame edges, the tick, the label.
  static Screen Reference(MarkerAxis axis, bool grid, const std::vector<Mark>& marks) {
    const PlotFrame& f = plotFrame;
    const int ax = axisScale.axisX;
    const int ay = axisScale.axisY;
    gfx::cleardevice();
    for (const Mark& m : marks) {
      const int p = m.pixel;
      gfx::setcolor(kGrey);
      gfx::setlinestyle(gfx::kDottedLine, 0, gfx::kNormWidth);
      if (axis == 0) {
        if (grid) {
          gfx::line(p, ay - 1, p, f.top + 1);
          gfx::line(p, f.bottom - 1, p, ay + 1);
        }
        gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kNormWidth);
        gfx::line(p, f.bottom + 1, p, f.bottom + 4);
        gfx::settextstyle(gfx::kDefaultFont, gfx::kVertDir, 1);
        gfx::settextjustify(gfx::kJustCentre, gfx::kJustTop);
        WriteLabel(static_cast<std::int16_t>(p), static_cast<std::int16_t>(f.bottom + 4), m.value);
      } else {
        if (grid) {
          gfx::line(f.left + 1, p, ax - 1, p);
          gfx::line(ax + 1, p, f.right - 1, p);
        }
        gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kNormWidth);
        gfx::line(f.left - 4, p, f.left - 1, p);
        gfx::settextstyle(gfx::kDefaultFont, gfx::kHorizDir, 1);
        gfx::settextjustify(gfx::kJustRight, gfx::kJustMiddle);
        WriteLabel(static_cast<std::int16_t>(f.left - 4), static_cast<std::int16_t>(p), m.value);
      }
    }
    Screen screen = Snapshot();
    gfx::cleardevice();
    gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kNormWidth);
    gfx::settextstyle(gfx::kDefaultFont, gfx::kHorizDir, 1);
    gfx::settextjustify(gfx::kJustLeft, gfx::kJustTop);
    return screen;
  }

  // Columns (X) or rows (Y) where a tick stands.
  static std::vector<int> Ticks(const Screen& s, MarkerAxis axis) {
    std::vector<int> ticks;
    if (axis == 0) {
      for (int x = 0; x < gfx::kMaxWidth; ++x) {
        if (PixelOf(s, x, plotFrame.bottom + 2) == kGrey) ticks.push_back(x);
      }
    } else {
      for (int y = 0; y < gfx::kMaxHeight; ++y) {
        if (PixelOf(s, plotFrame.left - 2, y) == kGrey) ticks.push_back(y);
      }
    }
    return ticks;
  }
};

struct Placement {
  const char* what;
  PlotFrame frame;
  AxisScale scale;
  double xMin, yMin;
  Settings settings;
  std::vector<Mark> placed;
  std::vector<const char*> flashes;  // in any order
};

void PrintTo(const Placement& c, std::ostream* os) {
  *os << c.what;
}

class MarkerPlacement : public MarkersTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(MarkerPlacement, PlacesAndSkipsAsDesigned) {
  const Placement& c = GetParam();
  const std::int64_t quiet = QuietRunMs();
  plotFrame = c.frame;
  axisScale = c.scale;
  const std::int64_t ms = Run(c.xMin, c.yMin, c.settings);
  const Screen drawn = Snapshot();

  std::vector<int> expectedTicks;
  for (const Mark& m : c.placed) expectedTicks.push_back(m.pixel);
  std::sort(expectedTicks.begin(), expectedTicks.end());
  EXPECT_EQ(Ticks(drawn, c.settings.axis), expectedTicks);
  const Screen reference = Reference(c.settings.axis, c.settings.gridOn, c.placed);
  EXPECT_EQ(test::DifferencesIn(drawn, reference, 0, 0, 639, 479), 0);

  int flashMs = 0;
  for (const char* message : c.flashes) flashMs += FlashMs(message);
  EXPECT_EQ(ms - quiet, flashMs);
}

const char* const kPlace = "Search place";
const char* const kLog = "Logarythm N <= 0";
const char* const kDivide = "Divide by zero";

std::vector<Mark> Every(int from, int to, int by, int pixel0, int pixelsPerUnit) {
  std::vector<Mark> marks;
  for (int v = from; v <= to; v += by) marks.push_back({pixel0 + v * pixelsPerUnit, double(v)});
  return marks;
}

INSTANTIATE_TEST_SUITE_P(
    Examples, MarkerPlacement,
    ::testing::Values(
        // 0 and 100 fall on the frame's ends, too near the range labels.
        Placement{"X linear, ten steps",
                  kFrame,
                  {100, 240, 5, 5, Linear, Linear},
                  0,
                  0,
                  {0, Linear, Addition, 1, 0, 100, 10},
                  Every(10, 90, 10, 100, 5),
                  {kPlace, kPlace}},
        // Labels 5 pixels apart do not fit: every second value is placed.
        Placement{"X linear, step 1",
                  kFrame,
                  {100, 240, 5, 5, Linear, Linear},
                  0,
                  0,
                  {0, Linear, Addition, 1, 0, 100, 1},
                  Every(2, 98, 2, 100, 5),
                  std::vector<const char*>(52, kPlace)},
        Placement{"X linear, descending",
                  kFrame,
                  {100, 240, 5, 5, Linear, Linear},
                  0,
                  0,
                  {0, Linear, Addition, 1, 100, 0, -10},
                  Every(10, 90, 10, 100, 5),
                  {kPlace, kPlace}},
        // From the right the seed lies right of 98: the same values fit.
        Placement{"X linear, descending step 1",
                  kFrame,
                  {100, 240, 5, 5, Linear, Linear},
                  0,
                  0,
                  {0, Linear, Addition, 0, 100, 0, -1},
                  Every(2, 98, 2, 100, 5),
                  std::vector<const char*>(52, kPlace)},
        // Columns exactly one character from the left edge (108), from the
        // vertical axis (292 and 308) and from the right edge (588) are
        // placed; 0, 50 and 124 are nearer and skipped.
        Placement{"X linear, one character from the edges and the axis",
                  {100, 40, 596, 440, 496, 400},
                  {300, 240, 4, 5, Linear, Linear},
                  0,
                  0,
                  {0, Linear, Addition, 0, 0, 124, 2},
                  [] {
                    std::vector<Mark> marks = Every(2, 48, 2, 100, 4);
                    for (const Mark& m : Every(52, 122, 2, 100, 4)) marks.push_back(m);
                    return marks;
                  }(),
                  {kPlace, kPlace, kPlace}},
        // 1 and 1000 on the frame's ends, 10 on the vertical axis.
        Placement{"X logarithmic, decades",
                  kWideFrame,
                  {300, 240, 200, 5, Linear, Linear},
                  1,
                  0,
                  {0, Logarithmic, Multiplication, 1, 1, 1000, 10},
                  {{500, 100}},
                  {kPlace, kPlace, kPlace}},
        // Truncated: 8 goes to column 280, not 281.
        Placement{"X logarithmic, doubling",
                  kWideFrame,
                  {300, 240, 200, 5, Linear, Linear},
                  1,
                  0,
                  {0, Logarithmic, Multiplication, 1, 1, 100, 2},
                  {{160, 2}, {220, 4}, {280, 8}, {340, 16}, {401, 32}, {461, 64}},
                  {kPlace}},
        // 0.78125 is below 1 and ends the sequence.
        Placement{"X logarithmic, halving downwards",
                  kWideFrame,
                  {300, 240, 200, 5, Linear, Linear},
                  1,
                  0,
                  {0, Logarithmic, Multiplication, 1, 100, 1, 0.5},
                  {{500, 100},
                   {439, 50},
                   {379, 25},
                   {319, 12.5},
                   {259, 6.25},
                   {198, 3.125},
                   {138, 1.5625}},
                  {}},
        // -2 has no logarithm; the seed comes from 8, the first value with a
        // column.
        Placement{"X logarithmic, values below zero",
                  kWideFrame,
                  {300, 240, 200, 5, Linear, Linear},
                  1,
                  0,
                  {0, Logarithmic, Addition, 1, -2, 20, 10},
                  {{280, 8}, {351, 18}},
                  {kLog}},
        Placement{"X logarithmic from zero",
                  kFrame,
                  {300, 240, 200, 5, Linear, Linear},
                  0,
                  0,
                  {0, Logarithmic, Addition, 1, 1, 3, 1},
                  {},
                  {kDivide, kDivide, kDivide}},
        // 10 on the horizontal axis, 16 too near the top.
        Placement{"Y linear, the first family",
                  kFrame,
                  {190, 182, 5, 400 / 17.2, Linear, Linear},
                  0,
                  -1.1,
                  {1, Linear, Addition, 1, 0, 16, 2},
                  {{415, 0}, {368, 2}, {322, 4}, {275, 6}, {229, 8}, {136, 12}, {89, 14}},
                  {kPlace, kPlace}},
        Placement{"Y linear, descending",
                  kFrame,
                  {190, 182, 5, 400 / 17.2, Linear, Linear},
                  0,
                  -1.1,
                  {1, Linear, Addition, 1, 16, 0, -2},
                  {{415, 0}, {368, 2}, {322, 4}, {275, 6}, {229, 8}, {136, 12}, {89, 14}},
                  {kPlace, kPlace}},
        // The first value, on the bottom edge, is skipped; the next one is
        // measured from the seed one character below it.
        Placement{"Y linear, seeded below the bottom edge",
                  kFrame,
                  {190, 182, 5, 400 / 17.2, Linear, Linear},
                  0,
                  -1.1,
                  {1, Linear, Addition, 1, -1.1, 1.5, 0.5},
                  {{429, -0.6}, {417, -0.1}, {406, 0.4}, {394, 0.9}, {382, 1.4}},
                  {kPlace}},
        Placement{"Y linear, seeded above the top edge",
                  kFrame,
                  {190, 182, 5, 400 / 17.2, Linear, Linear},
                  0,
                  -1.1,
                  {1, Linear, Addition, 1, 16.1, 13.5, -0.5},
                  {{52, 15.6}, {64, 15.1}, {75, 14.6}, {87, 14.1}, {99, 13.6}},
                  {kPlace}},
        // 1 and 10000 on the frame's edges, 100 on the horizontal axis.
        Placement{"Y logarithmic, decades",
                  kFrame,
                  {190, 240, 5, 100, Linear, Linear},
                  0,
                  1,
                  {1, Logarithmic, Multiplication, 1, 1, 10000, 10},
                  {{340, 10}, {140, 1000}},
                  {kPlace, kPlace, kPlace}},
        Placement{"Y logarithmic, descending without grid",
                  kFrame,
                  {190, 240, 5, 100, Linear, Linear},
                  0,
                  1,
                  {1, Logarithmic, Multiplication, 0, 10000, 1, 0.1},
                  {{140, 1000}, {340, 10}},
                  {kPlace, kPlace, kPlace}}));

// A laid-out plot run screen with the first family's axes.
class MarkerErasure : public MarkersTest {
 protected:
  void SetUp() override {
    pc::MachineOptions options;
    options.callerCatchesExit = true;
    test::StartGraphics(options, true);
  }
};

TEST_F(MarkerErasure, EraseGivesBackTheScreenExactly) {
  const struct {
    const char* what;
    ScaleKind xKind;
    double xCross, yCross;
    Settings settings;
    const char* script;
  } cases[] = {
      {"X grid, Esc", Linear, 5, 10, {0, Linear, Addition, 1, 3.1, 13.6, 1.05}, "key Esc\n"},
      {"X grid, Erase markers",
       Linear,
       5,
       10,
       {0, Linear, Addition, 1, 3.1, 13.6, 0.5},
       "key Enter\n"},
      {"Y grid", Linear, 5, 10, {1, Linear, Addition, 1, -1.1, 16.1, 1.72}, "key Esc\n"},
      {"Y no grid, descending",
       Linear,
       5,
       10,
       {1, Linear, Addition, 0, 16.1, -1.1, -0.5},
       "key Esc\n"},
      {"X logarithmic",
       Logarithmic,
       5,
       10,
       {0, Logarithmic, Multiplication, 1, 1, 20, 1.5},
       "key Esc\n"},
      // Crossings outside the frame and on its edges: the grid stays off the
      // edges, so the frame comes back whole.
      {"X, axis above the frame",
       Linear,
       5,
       50,
       {0, Linear, Addition, 1, 3.1, 13.6, 1},
       "key Esc\n"},
      {"X, axis below the frame",
       Linear,
       5,
       -9,
       {0, Linear, Addition, 1, 3.1, 13.6, 1},
       "key Esc\n"},
      {"X, axis on the bottom edge",
       Linear,
       5,
       -1.1,
       {0, Linear, Addition, 1, 3.1, 13.6, 1},
       "key Esc\n"},
      {"X, axis on the top edge",
       Linear,
       5,
       16.1,
       {0, Linear, Addition, 1, 3.1, 13.6, 1},
       "key Esc\n"},
      {"Y, axis left of the frame",
       Linear,
       1,
       10,
       {1, Linear, Addition, 1, -1.1, 16.1, 1},
       "key Esc\n"},
      {"Y, axis right of the frame",
       Linear,
       20,
       10,
       {1, Linear, Addition, 1, -1.1, 16.1, 1},
       "key Esc\n"},
      {"Y, axis on the left edge",
       Linear,
       3.1,
       10,
       {1, Linear, Addition, 1, -1.1, 16.1, 1},
       "key Esc\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gfx::cleardevice();
    SetScale(3.1, -1.1, 13.6, 16.1, c.xKind, Linear, c.xCross, c.yCross);
    DrawAxes(3.1, -1.1, 13.6, 16.1, c.xCross, c.yCross, false);
    const Screen before = Snapshot();

    Run(3.1, -1.1, c.settings, "key F1\n");
    EXPECT_GT(test::DifferencesIn(before, Snapshot(), 0, 0, 639, 479), 0) << "kept";

    gfx::cleardevice();
    DrawAxes(3.1, -1.1, 13.6, 16.1, c.xCross, c.yCross, false);
    ASSERT_EQ(Snapshot(), before);
    Run(3.1, -1.1, c.settings, c.script);
    EXPECT_EQ(test::DifferencesIn(before, Snapshot(), 0, 0, 639, 479), 0) << "erased";
  }
}

// The closing menu: row 0 or Esc erases, anything else keeps; the erase pass
// asks nothing more, so the next key stays waiting.
TEST_F(MarkerErasure, ClosingMenuAndTheStateLeft) {
  const struct {
    const char* script;
    bool kept;
  } cases[] = {
      {"key F1\nkey F9\n", true},    {"key Down\nkey Enter\nkey F9\n", true},
      {"key Right\nkey F9\n", true}, {"key F5\nkey F9\n", true},
      {"key Esc\nkey F9\n", false},  {"key Enter\nkey F9\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    gfx::cleardevice();
    SetScale(3.1, -1.1, 13.6, 16.1, Linear, Linear, 5, 10);
    DrawAxes(3.1, -1.1, 13.6, 16.1, 5, 10, false);
    const Screen before = Snapshot();
    gfx::setcolor(gfx::kMagenta);
    gfx::settextjustify(gfx::kJustRight, gfx::kJustBottom);
    gfx::settextstyle(gfx::kDefaultFont, gfx::kVertDir, 1);
    Run(3.1, -1.1, {0, Linear, Addition, 1, 3.1, 13.6, 1.05}, c.script);
    EXPECT_EQ(Snapshot() != before, c.kept);
    EXPECT_EQ(gfx::getcolor(), gfx::kMagenta);
    EXPECT_EQ(gfx::getwritemode(), gfx::kCopyPut);
    // Default font, horizontal, left/top: two blocks cover 16 x 8 pixels
    // from the point.
    gfx::setcolor(gfx::kWhite);
    gfx::outtextxy(10, 440, "\xDB\xDB");
    EXPECT_EQ(gfx::getpixel(25, 447), gfx::kWhite);
    EXPECT_EQ(gfx::getpixel(10, 448), 0);
    EXPECT_EQ(gfx::getpixel(9, 440), 0);
    ASSERT_TRUE(pc::KeyWaiting());
    EXPECT_EQ(pc::ReadKey(), 0);
    EXPECT_EQ(pc::ReadKey(), 67);  // F9: no second menu took it
  }
}

// Refused settings: an Alert that waits for a key, nothing drawn, no menu.
TEST_F(MarkersTest, RefusalsDrawNothingAndAskNothing) {
  const struct {
    Settings settings;
    const char* message;
  } cases[] = {
      {{0, Linear, Addition, 1, 5, 5, 1}, "Null range"},
      {{1, Linear, Multiplication, 1, 5, 5, 0}, "Null range"},
      {{0, Linear, Addition, 1, 0, 100, 0}, "Uncorrect value"},
      {{0, Linear, Multiplication, 1, 1, 100, 1}, "Uncorrect value"},
      {{1, Linear, Multiplication, 1, 1, 100, 0}, "Uncorrect value"},
  };
  axisScale = {100, 240, 5, 5, Linear, Linear};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    test::PaintNoise();
    const Screen before = Snapshot();
    pc::ClearSpeakerLog();
    gfx::setcolor(gfx::kCyan);
    Run(0, 0, c.settings, "key Enter\nkey F9\n");
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Cues(), std::vector<std::string>{"warble"});
    EXPECT_EQ(gfx::getcolor(), gfx::kCyan);
    ASSERT_TRUE(pc::KeyWaiting());
    EXPECT_EQ(pc::ReadKey(), 0);
    EXPECT_EQ(pc::ReadKey(), 67);
  }
}

// Sequences whose values would stay inside their range for ever end: when
// the next value does not move toward the far end, or after
// kMaxMarkerValues values. Every value either flashes or is placed, so the
// flashes' time bounds the number of values.
TEST_F(MarkersTest, EndlessSequencesEnd) {
  const struct {
    const char* what;
    Settings settings;
    int mostValues;
  } cases[] = {
      {"a product stuck at zero", {0, Linear, Multiplication, 1, 0, 100, 3}, 1},
      {"a product starting below zero", {0, Linear, Multiplication, 1, -50, 100, 2}, 1},
      {"halving toward zero past the low end", {0, Linear, Multiplication, 1, 50, -50, 0.5}, 1100},
      {"closing in on zero from below", {0, Linear, Multiplication, 1, -1, -100, 0.5}, 1},
      {"a negative multiplier", {0, Linear, Multiplication, 1, -100, 100, -0.5}, 2},
      {"a negative multiplier above one", {0, Linear, Multiplication, 1, -1000, 1000, -1.5}, 2},
      {"a step lost in rounding", {0, Linear, Addition, 1, 1e17, 2e17, 1}, 1},
      {"a step lost in rounding, descending", {0, Linear, Addition, 1, 1e17, 2e17, -1}, 1},
      {"a tiny step", {0, Linear, Addition, 1, 0, 1, 1e-9}, kMaxMarkerValues},
      {"a factor of almost one", {0, Linear, Multiplication, 1, 1, 2, 1 + 1e-15}, kMaxMarkerValues},
      {"creeping toward zero", {0, Linear, Multiplication, 1, 50, -50, 0.999}, kMaxMarkerValues},
  };
  const std::int64_t quiet = QuietRunMs();
  axisScale = {100, 240, 5, 5, Linear, Linear};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gfx::cleardevice();
    const std::int64_t ms = Run(0, 0, c.settings);
    EXPECT_LE(ms - quiet, c.mostValues * FlashMs(kPlace));
  }
}

}  // namespace
}  // namespace ploterra
