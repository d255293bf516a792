// The line tool driven by scripted clicks, moves and keys on the headless
// machine, over a busy screen: the pixels it leaves for each way through its
// two phases, the marks it shows while it waits, and the drawing state it
// gives back.
#include "tools/line_tool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "app/program_state.h"
#include "platform/startup/machine_setup.h"
#include "test_support.h"
#include "ui/mouse.h"

namespace ploterra {
namespace {

using Screen = std::vector<std::uint8_t>;

constexpr int kNotReturned = -1;

void Start() {
  pc::MachineOptions options;
  options.callerCatchesExit = true;
  ResetProgramState();
  test::StartGraphics(options, false);
  std::int16_t buttons = 0;
  MouseReset(&buttons);
}

// The noise screen with `draw` done on it by the graphics library.
Screen Expected(void (*draw)()) {
  test::PaintNoise();
  gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kNormWidth);
  draw();
  gfx::setwritemode(gfx::kCopyPut);
  Screen expected = test::Snapshot();
  test::PaintNoise();
  return expected;
}

void Nothing() {}

void BlueLine(int x1, int y1, int x2, int y2) {
  gfx::setwritemode(gfx::kCopyPut);
  gfx::setcolor(gfx::kBlue);
  gfx::line(x1, y1, x2, y2);
}

// The band as it stands on the screen: every pixel's lowest bit flipped but
// the anchor's.
void Band(int x1, int y1, int x2, int y2) {
  const int anchor = gfx::getpixel(x1, y1);
  gfx::setwritemode(gfx::kXorPut);
  gfx::setcolor(gfx::kBlue);
  gfx::line(x1, y1, x2, y2);
  gfx::putpixel(x1, y1, anchor);
}

struct Way {
  const char* what;
  const char* script;
  void (*draw)();
  int status;  // kNotReturned: the tool returned
};

void PrintTo(const Way& way, std::ostream* os) {
  *os << way.what;
}

const Way kWays[] = {
    {"ClickClickIsOneBluePixel", "click 100 100\nclick 100 100\nkey Esc\n",
     [] { gfx::putpixel(100, 100, gfx::kBlue); }, kNotReturned},
    {"ClickMoveClickIsABlueLine", "click 100 100\nmove 200 150\nclick 200 150\nkey Esc\n",
     [] { BlueLine(100, 100, 200, 150); }, kNotReturned},
    {"HeldButtonClickMoveClickIsABlueLine",
     "move 100 100\ndown left\nwait 20\nup\nmove 200 150\ndown left\nwait 20\nup\nkey Esc\n",
     [] { BlueLine(100, 100, 200, 150); }, kNotReturned},
    {"ClickMoveRightClickLeavesABlackAnchor",
     "click 100 100\nmove 200 150\nclick 200 150 right\nkey Esc\n",
     [] { gfx::putpixel(100, 100, gfx::kBlack); }, kNotReturned},
    {"EscapeWithTheBandUpLeavesABlackAnchor", "click 100 100\nmove 200 150\nkey Esc\n",
     [] { gfx::putpixel(100, 100, gfx::kBlack); }, kNotReturned},
    {"EscapeRightAfterTheAnchorLeavesItBlack", "click 100 100\nkey Esc\n",
     [] { gfx::putpixel(100, 100, gfx::kBlack); }, kNotReturned},
    {"EscapeWithTheCrosshairChangesNothing", "move 100 100\nmove 300 200\nkey Esc\n", Nothing,
     kNotReturned},
    {"RightClickWithTheCrosshairLeaves", "move 100 100\nclick 300 200 right\n", Nothing,
     kNotReturned},
    {"ArrowKeyWithTheCrosshairChangesNothing", "move 100 100\nkey Up\nkey Esc\n", Nothing,
     kNotReturned},
    {"AnotherKeyLeavesTheBandStanding", "click 100 100\nmove 200 150\ntype a\nkey Esc\n",
     [] { Band(100, 100, 200, 150); }, kNotReturned},
    {"SeveralLinesInOneUse",
     "click 100 100\nmove 200 150\nclick 200 150\n"
     "click 300 50\nmove 400 300\nmove 420 60\nclick 420 60\n"
     "click 500 400\nmove 10 470\nclick 10 470 right\n"
     "move 5 5\nkey Up\nclick 600 20\nclick 600 20\nkey Esc\n",
     [] {
       BlueLine(100, 100, 200, 150);
       BlueLine(300, 50, 420, 60);
       gfx::putpixel(500, 400, gfx::kBlack);
       gfx::putpixel(600, 20, gfx::kBlue);
     },
     kNotReturned},
    // Runs that end while the tool waits leave its marks to be seen.
    {"CrosshairShowsAcrossTheScreen", "move 100 100\n",
     [] {
       gfx::setwritemode(gfx::kXorPut);
       gfx::setcolor(gfx::kWhite);
       gfx::line(2, 100, 637, 100);
       gfx::line(100, 2, 100, 477);
     },
     0},
    {"BandFollowsTheMouse", "click 100 100\nmove 300 300\nmove 200 150\n",
     [] { Band(100, 100, 200, 150); }, 0},
};

class LineTool : public ::testing::TestWithParam<Way> {
 protected:
  void SetUp() override { Start(); }
  void TearDown() override { pc::StopMachine(); }
};

TEST_P(LineTool, LeavesThesePixels) {
  const Way& way = GetParam();
  const Screen expected = Expected(way.draw);
  gfx::setcolor(gfx::kLightGreen);
  pc::AppendScriptText(test::Synced(way.script));
  EXPECT_EQ(test::ExitStatusOf(DrawLines), way.status);
  const Screen after = test::Snapshot();
  int wrong = 0;
  for (std::size_t i = 0; i < after.size(); ++i) wrong += after[i] != expected[i];
  EXPECT_EQ(wrong, 0);
  if (way.status == kNotReturned) {
    EXPECT_EQ(gfx::getcolor(), gfx::kLightGreen);
    EXPECT_EQ(gfx::getwritemode(), gfx::kCopyPut);
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, LineTool, ::testing::ValuesIn(kWays),
                         [](const auto& info) { return std::string(info.param.what); });

// A key waiting on entry anchors the line where the mouse stands.
TEST(LineToolEntry, KeyWaitingOnEntryAnchorsAtTheMouse) {
  Start();
  MouseSetPos(250, 120);
  test::PaintNoise();
  const Screen before = test::Snapshot();
  pc::AppendScriptText("type a\nwait 5\nmove 260 130\nkey Esc\n");
  EXPECT_EQ(test::ExitStatusOf(DrawLines), kNotReturned);
  const Screen after = test::Snapshot();
  int changed = 0;
  for (std::size_t i = 0; i < after.size(); ++i) changed += after[i] != before[i];
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(gfx::getpixel(250, 120), gfx::kBlack);
}

}  // namespace
}  // namespace ploterra
