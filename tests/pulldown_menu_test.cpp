// The pull-down menu driven by queued keys and mouse events on the headless
// machine: results, moves and their clamping, the hit-test of the rows, the
// cut of long texts, the drawing while it runs, the exact restoration of the
// screen and the out-of-memory path.
#include "ui/pulldown_menu.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/plot_driver.h"
#include "app/program_state.h"
#include "platform/backends/headless/headless.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/image_memory.h"
#include "platform/machine/backend.h"
#include "platform/machine/machine.h"
#include "platform/startup/machine_setup.h"
#include "test_support.h"
#include "ui/mouse.h"

namespace ploterra {
namespace {

// The main menu's rows: the widest, "Hide-show menu", makes the menu
// (4 + 14 + 2) x 8 = 160 pixels wide; nine rows of 12 plus 4 make it 112 high.
constexpr int kW = 160;
constexpr int kH = 112;
constexpr int kRowH = 12;
constexpr int kX0 = 100;
constexpr int kY0 = 100;
constexpr int kNotReturned = -1;
const char* const kRows[9] = {"Exit to DOS", "Build curves", "Put markers",
                              "Write text",  "Draw lines",   "Disk access",
                              "Clock",       "New curve",    "Hide-show menu"};

std::string Format(const char* format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

int Pixel(int x, int y) {
  return gfx::getpixel(x, y);
}

class PullDownMenuTest : public ::testing::Test {
 protected:
  void SetUp() override { Start({}); }
  void TearDown() override { pc::StopMachine(); }

  void Start(pc::MachineOptions options) {
    ResetProgramState();  // as at program start: no driver has written the block yet
    test::StartGraphics(options, false);
    test::PaintNoise();
    before = test::Snapshot();
    for (int row = 0; row < 9; ++row) std::strcpy(items[row], kRows[row]);
    x = kX0;
    y = kY0;
  }

  // The menu's result, or kNotReturned with the exit status in exitStatus.
  int Run(const std::string& script, std::int16_t last = 8) {
    pc::AppendScriptText(script);
    int result = kNotReturned;
    exitStatus = test::ExitStatusOf([&] { result = PullDownMenu(&x, &y, last, items); });
    return result;
  }

  int Background(int px, int py) const { return before[py * 640 + px]; }

  // The menu ran out of input while it was up: the picture is left as it was.
  void RunOutWhileUp(const std::string& script, std::int16_t last = 8) {
    ASSERT_EQ(Run(script, last), kNotReturned);
    ASSERT_EQ(exitStatus, 0);
  }

  void ExpectScreenRestored() {
    EXPECT_TRUE(test::Snapshot() == before) << "the screen under the menu was not put back";
    EXPECT_EQ(pc::ImageMemoryInUse(), 0u);
    EXPECT_FALSE(pc::MousePointerVisible());
  }

  // A highlighted row shows a white block half a cell left of its text.
  bool Highlighted(int cornerX, int cornerY, int row) {
    return Pixel(cornerX + 4 + 4 * 8, cornerY + row * kRowH + 4 + 3) == gfx::kWhite;
  }

  MenuItemText items[11] = {};
  std::int16_t x = 0, y = 0;
  int exitStatus = kNotReturned;
  std::vector<std::uint8_t> before;
};

struct ResultCase {
  std::string script;
  int result;
};

// Cases that need no mouse; they must hold with and without a mouse driver.
const ResultCase kKeyboardCases[] = {
    {"key Enter", 0},  // row 0 is highlighted at once
    {"key Down\nkey Down\nkey Enter", 2},
    {"key Down\nkey Down\nkey Esc", 0},
    {"key Up\nkey Enter", 8},
    {"key Up\nkey Down\nkey Enter", 0},
    {"key Down\nkey Up\nkey Up\nkey Enter", 8},
    {"key F1", 1},
    {"key F9", 9},
    {"key F10", 10},
    // Character keys whose codes equal scan codes mean nothing.
    {"key 59\nkey 72\nkey Down\nkey Enter", 1},
    {"key Home\nkey Tab\nkey Enter", 0},
};

TEST_F(PullDownMenuTest, KeyboardResultsWithAndWithoutMouse) {
  for (bool mouse : {true, false}) {
    for (const ResultCase& c : kKeyboardCases) {
      pc::MachineOptions options;
      options.mouse = mouse;
      Start(options);
      SCOPED_TRACE(c.script + (mouse ? " (mouse)" : " (no mouse)"));
      EXPECT_EQ(Run(c.script), c.result);
      EXPECT_EQ(x, kX0);
      EXPECT_EQ(y, kY0);
      ExpectScreenRestored();
    }
  }
}

TEST_F(PullDownMenuTest, MouseResults) {
  const int right = kX0 + kW;
  const ResultCase cases[] = {
      {Format("click %d %d", kX0 + 20, kY0 + 3 * kRowH + 6), 3},
      // The pixel row between rows 2 and 3 belongs to both; the upper wins.
      {Format("click %d %d", right, kY0 + 3 * kRowH), 2},
      {Format("click %d %d", kX0, kY0 + 3 * kRowH + 1), 3},
      {Format("click %d %d", kX0 + 5, kY0 + 9 * kRowH), 8},
      // Once the pointer has left the menu, keys act on the last row.
      {"move 500 400\nkey Enter", 8},
      {"move 500 400\nkey Down\nkey Enter", 0},
      {"move 500 400\nkey Up\nkey Enter", 7},
      {Format("move %d %d\nkey Enter", right + 1, kY0 + 5), 8},
      // A row picked with a key stays current while the mouse moves only
      // sideways, and gives way when it moves up or down.
      {Format("key Down\nwait 10\nmove %d %d\nkey Enter", kX0 + 50, kY0), 1},
      {Format("key Down\nwait 10\nmove %d %d\nkey Enter", kX0 + 5, kY0 + 2 * kRowH + 5), 2},
      // A right click outside brings the pointer back to the corner: row 0.
      {"move 500 400\ndown right\nup\nkey Enter", 0},
      // The right button on a row chooses nothing.
      {Format("move %d %d\ndown right\nup\nkey Enter", kX0 + 5, kY0 + 5 * kRowH + 5), 5},
  };
  for (const ResultCase& c : cases) {
    Start({});
    SCOPED_TRACE(c.script);
    EXPECT_EQ(Run(test::Synced(c.script)), c.result);
    EXPECT_EQ(x, kX0);
    EXPECT_EQ(y, kY0);
    ExpectScreenRestored();
  }
}

struct MoveCase {
  int startX, startY;
  std::string script;
  int movedX, movedY;
};

TEST_F(PullDownMenuTest, MovesReturnTheNewCornerUnclamped) {
  const MoveCase cases[] = {
      {kX0, kY0, "key Left", kX0 - 63, kY0},
      {kX0, kY0, "key Right", kX0 + 63, kY0},
      {kX0, kY0, "key PgUp", kX0, kY0 - 47},
      {kX0, kY0, "key PgDn", kX0, kY0 + 47},
      {0, 0, "key Left", -63, 0},
      {0, 0, "key PgUp", 0, -47},
      // The move starts from the clamped corner.
      {-50, 500, "key PgDn", 0, 479 - kH + 47},
      {kX0, kY0, "click 300 200", 300, 200},
      {kX0, kY0, "move 500 400\ndown left\nmove 20 300\nup", 20, 300},
      {kX0, kY0, "move 500 400\nkey Right", kX0 + 63, kY0},
  };
  for (const MoveCase& c : cases) {
    Start({});
    SCOPED_TRACE(c.script);
    x = static_cast<std::int16_t>(c.startX);
    y = static_cast<std::int16_t>(c.startY);
    EXPECT_EQ(Run(test::Synced(c.script)), MenuMoved);
    EXPECT_EQ(x, c.movedX);
    EXPECT_EQ(y, c.movedY);
    ExpectScreenRestored();
  }
}

TEST_F(PullDownMenuTest, TheNextCallClampsTheCornerToTheScreen) {
  struct Case {
    int startX, startY, clampedX, clampedY;
  };
  const Case cases[] = {
      {-63, -47, 0, 0},
      {600, 450, 639 - kW, 479 - kH},
      {639 - kW, 479 - kH, 639 - kW, 479 - kH},
      {300, 200, 300, 200},
  };
  for (const Case& c : cases) {
    Start({});
    SCOPED_TRACE(Format("start %d %d", c.startX, c.startY));
    x = static_cast<std::int16_t>(c.startX);
    y = static_cast<std::int16_t>(c.startY);
    EXPECT_EQ(Run("key Enter"), 0);
    EXPECT_EQ(x, c.clampedX);
    EXPECT_EQ(y, c.clampedY);
    ExpectScreenRestored();
  }
}

TEST_F(PullDownMenuTest, FrameAndHighlightWhileUp) {
  const ResultCase cases[] = {
      {"", 0},
      {"key Down", 1},
      {"key Down\nkey Down\nkey Up", 1},
      {"key Up", 8},
      {"move 500 400\nkey Down", 0},
  };
  for (bool mouse : {true, false}) {
    for (const ResultCase& c : cases) {
      if (!mouse && c.script.starts_with("move")) continue;
      pc::MachineOptions options;
      options.mouse = mouse;
      Start(options);
      SCOPED_TRACE(c.script + (mouse ? " (mouse)" : " (no mouse)"));
      RunOutWhileUp(c.script);
      for (int row = 0; row <= 8; ++row) {
        EXPECT_EQ(Highlighted(kX0, kY0, row), row == c.result) << "row " << row;
      }
    }
  }
  Start({});
  RunOutWhileUp("");
  EXPECT_EQ(Pixel(kX0 + kW / 2, kY0), gfx::kWhite);
  EXPECT_EQ(Pixel(kX0, kY0 + kH / 2), gfx::kLightGray);
  EXPECT_EQ(Pixel(kX0 + 1, kY0 + kH / 2), gfx::kLightGray);
  EXPECT_EQ(Pixel(kX0 + kW - 1, kY0 + kH / 2), gfx::kLightGray);
  EXPECT_EQ(Pixel(kX0 + kW, kY0 + kH / 2), gfx::kLightGray);
  EXPECT_EQ(Pixel(kX0 + kW / 2, kY0 + kH), gfx::kDarkGray);
  EXPECT_EQ(Pixel(kX0 + 2, kY0 + kH - 1), gfx::kLightBlue);
  EXPECT_EQ(Pixel(kX0 + kW + 1, kY0 + kH / 2), Background(kX0 + kW + 1, kY0 + kH / 2));
}

// Outside the menu the hidden pointer is shown by an exclusive-or outline of
// the menu's size at the pointer; nothing is highlighted.
TEST_F(PullDownMenuTest, OutlineStandsInForThePointerOutside) {
  RunOutWhileUp("move 400 300");
  const int onOutline[][2] = {
      {420, 300}, {400 + kW / 2, 300}, {400, 300 + kH / 2}, {400 + kW, 300 + 20}, {450, 300 + kH}};
  for (const auto& p : onOutline) {
    EXPECT_EQ(Pixel(p[0], p[1]), Background(p[0], p[1]) ^ gfx::kWhite) << p[0] << "," << p[1];
  }
  EXPECT_EQ(Pixel(401, 301), Background(401, 301));
  for (int row = 0; row <= 8; ++row) EXPECT_FALSE(Highlighted(kX0, kY0, row));
  EXPECT_FALSE(pc::MousePointerVisible());
}

TEST_F(PullDownMenuTest, LongRowTextIsCutInTheCallersSlot) {
  struct Case {
    int length, storedLength, width;
  };
  const Case cases[] = {{10, 10, 128}, {29, 29, 280}, {30, 29, 280}, {31, 29, 280}, {34, 29, 280}};
  for (const Case& c : cases) {
    Start({});
    SCOPED_TRACE(c.length);
    // Full blocks, so that any character drawn past the cut shows.
    std::strcpy(items[0], "Yes");
    std::memset(items[1], 219, c.length);
    items[1][c.length] = '\0';
    RunOutWhileUp("", 1);
    EXPECT_EQ(std::strlen(items[1]), static_cast<std::size_t>(c.storedLength));
    const int rowY = kY0 + kRowH + 4 + 3;
    const int textEnd = kX0 + 40 + 8 * c.storedLength;
    EXPECT_EQ(Pixel(textEnd - 1, rowY), gfx::kYellow);
    EXPECT_EQ(Pixel(textEnd, rowY), gfx::kLightBlue);
    EXPECT_EQ(Pixel(kX0 + c.width, rowY), gfx::kLightGray);
    EXPECT_EQ(Pixel(kX0 + c.width + 1, rowY), Background(kX0 + c.width + 1, rowY));
  }
}

TEST_F(PullDownMenuTest, ScreenRestoredWhenTheMenuSitsAtTheScreenEdges) {
  const int corners[][2] = {{0, 0}, {639 - kW, 479 - kH}, {639, 479}};
  for (const auto& corner : corners) {
    Start({});
    x = static_cast<std::int16_t>(corner[0]);
    y = static_cast<std::int16_t>(corner[1]);
    EXPECT_EQ(Run("key Down\nkey Up\nkey Left"), MenuMoved);
    ExpectScreenRestored();
  }
}

// Image memory for exactly the menu's background is enough; one byte less
// ends the program through the out-of-memory report.
TEST_F(PullDownMenuTest, NoMemoryForTheBackgroundEndsTheProgram) {
  const std::size_t needed = gfx::imagesize(kX0, kY0, kX0 + kW, kY0 + kH);
  pc::MachineOptions options;
  options.imageMemory = needed;
  Start(options);
  EXPECT_EQ(Run("key Enter"), 0);
  ExpectScreenRestored();

  options.imageMemory = needed - 1;
  Start(options);
  EXPECT_EQ(Run("key Enter"), kNotReturned);
  EXPECT_EQ(exitStatus, 1);

  // Without a key the report stays up: its second line names the menu.
  Start(options);
  EXPECT_EQ(Run(""), kNotReturned);
  EXPECT_EQ(exitStatus, 1);
  const int reportX = 639 / 3, nameY = 479 / 3 + 8 + 2;
  std::vector<int> shown;
  for (int py = nameY; py < nameY + 8; ++py) {
    for (int px = reportX; px < reportX + 26 * 8; ++px) shown.push_back(Pixel(px, py));
  }
  gfx::settextjustify(gfx::kJustLeft, gfx::kJustTop);
  char bar[27];
  std::memset(bar, 219, 26);
  bar[26] = '\0';
  gfx::setcolor(gfx::kWhite);
  gfx::outtextxy(reportX, nameY, bar);
  gfx::setcolor(gfx::kLightBlue);
  gfx::outtextxy(reportX + 4, nameY, "PullDownMenu");
  std::vector<int> expected;
  for (int py = nameY; py < nameY + 8; ++py) {
    for (int px = reportX; px < reportX + 26 * 8; ++px) expected.push_back(Pixel(px, py));
  }
  EXPECT_EQ(shown, expected);
}

}  // namespace
}  // namespace ploterra
