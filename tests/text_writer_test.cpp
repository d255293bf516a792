// The text writer on the headless machine: the cells a typed sequence
// writes, with Enter, Backspace and the arrows at the screen's edges; the
// pointer and the eraser and what each leaves behind; every way out; and the
// out-of-memory report.
#include "tools/text_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/program_state.h"
#include "platform/backends/headless/headless.h"
#include "platform/graphics/font8x8.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/image_memory.h"
#include "platform/machine/backend.h"
#include "platform/machine/machine.h"
#include "platform/startup/machine_setup.h"
#include "test_support.h"
#include "ui/mouse.h"
#include "ui/warning.h"

namespace ploterra {
namespace {

using Screen = std::vector<std::uint8_t>;
constexpr int kWidth = 640;
constexpr int kReturned = -1;

// What one step of a case does to the screen: a character's glyph drawn in
// white, or a whole cell blackened.
struct Mark {
  char c;  // 0: the cell blackened
  int x, y;
};

void Apply(Screen* screen, const Mark& mark) {
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 8; ++col) {
      std::uint8_t& pixel = (*screen)[(mark.y + row) * kWidth + mark.x + col];
      if (mark.c == 0) {
        pixel = gfx::kBlack;
      } else if ((gfx::kFont8x8[static_cast<unsigned char>(mark.c)][row] >> (7 - col)) & 1) {
        pixel = gfx::kWhite;
      }
    }
  }
}

// The pixels where two screens differ, with the first of them for the
// failure message.
int Differences(const Screen& a, const Screen& b, std::string* first) {
  int count = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    if (count++ == 0) {
      // A stream rather than a chain of string additions, which GCC 12 at
      // -O3 wrongly reports as an overlapping copy (-Wrestrict).
      std::ostringstream text;
      text << "(" << i % kWidth << ", " << i / kWidth << "): " << int{a[i]} << " instead of "
           << int{b[i]};
      *first = text.str();
    }
  }
  return count;
}

class TextWriterTest : public ::testing::Test {
 protected:
  void SetUp() override { Start({}); }
  void TearDown() override { pc::StopMachine(); }

  void Start(pc::MachineOptions options) {
    options.callerCatchesExit = true;
    ResetProgramState();
    test::StartGraphics(options, false);
    std::int16_t buttons;
    MouseReset(&buttons);
    test::PaintNoise();
    before = test::Snapshot();
  }

  int Run(const std::string& script) {
    pc::AppendScriptText(script);
    return test::ExitStatusOf([] { Text(); });
  }

  // The screen is the noise with exactly these marks on it.
  void ExpectScreen(const std::vector<Mark>& marks) {
    Screen expected = before;
    for (const Mark& mark : marks) Apply(&expected, mark);
    std::string first;
    EXPECT_EQ(Differences(test::Snapshot(), expected, &first), 0) << first;
  }

  Screen before;
};

// A press held for longer than one blink of the typing cursor, so that the
// tool's poll sees it whichever phase it is in (a script's own "click" is
// down for one mouse read only).
std::string Click(int x, int y, const char* buttons = "left") {
  return "move " + std::to_string(x) + " " + std::to_string(y) + "\ndown " + buttons +
         "\nwait 150\nup\n";
}

struct Case {
  const char* name;
  std::string script;
  std::vector<Mark> marks;
};

// Every case leaves the tool, so the pointer and the cursor are gone and
// only what was typed or erased is left.
const Case kCases[] = {
    // The whole cell stays on the screen.
    {"click at the bottom right corner", Click(639, 479) + "type W\nkey Esc", {{'W', 631, 471}}},
    {"a row below",
     Click(100, 100) + "type ab\nkey Enter\ntype c\nkey Esc",
     {{'a', 100, 100}, {'b', 108, 100}, {'c', 100, 108}}},
    // The count goes on growing in the last cell, so Enter goes back by
    // every character typed there.
    {"the last cell of a row",
     Click(639, 100) + "type ab\nkey Enter\ntype c\nkey Esc",
     {{'a', 631, 100}, {'b', 631, 100}, {'c', 615, 108}}},
    // Backspace stops at the left edge and blackens the first cell; the
    // count it took below zero is put back to zero.
    {"backspace at the left edge",
     Click(8, 200) + "key Backspace\nkey Backspace\ntype c\nkey Enter\ntype d\nkey Esc",
     {{0, 0, 200}, {'c', 0, 200}, {'d', 0, 208}}},
    // Backspace takes its character back from the count Enter goes back by.
    {"enter after backspace",
     Click(100, 100) + "type ab\nkey Backspace\nkey Enter\ntype c\nkey Esc",
     {{'a', 100, 100}, {0, 108, 100}, {'c', 100, 108}}},
    // Arrows move the cursor without counting.
    {"arrows",
     Click(100, 100) +
         "type a\nkey Right\ntype b\nkey Enter\ntype c\nkey Up\nkey Up\ntype d\nkey Esc",
     {{'a', 100, 100}, {'b', 116, 100}, {'c', 108, 108}, {'d', 116, 92}}},
    {"up at the top edge", Click(300, 0) + "key Up\ntype a\nkey Esc", {{'a', 300, 0}}},
    // A control code is drawn as its glyph.
    {"tab", Click(300, 300) + "key Tab\nkey Esc", {{'\t', 300, 300}}},
    // A key at the pointer starts typing there and is not typed itself.
    {"letter at the pointer", "move 200 150\nwait 20\ntype ab\nkey Esc", {{'b', 200, 150}}},
    {"arrow at the pointer", "move 200 150\nwait 20\nkey Up\ntype b\nkey Esc", {{'b', 200, 150}}},
    // The plain pointer leaves no trace; the right button leaves the
    // typing phase with what was typed.
    {"escape at the pointer", "move 200 150\nwait 20\nmove 400 300\nwait 20\nkey Esc", {}},
    {"right button while typing",
     Click(100, 100) + "type hi\n" + Click(300, 300, "right"),
     {{'h', 100, 100}, {'i', 108, 100}}},
    {"both buttons at the pointer", "move 200 150\nwait 20\n" + Click(200, 150, "left+right"), {}},
    // The eraser wipes every cell it stops on, including the one where it
    // was switched on; after typing the pointer is the plain one again.
    {"eraser and back",
     "move 100 100\n" + Click(100, 100, "right") + "wait 20\nmove 200 100\nwait 20\n" +
         Click(300, 100) + "wait 200\n" + Click(400, 100) +
         "wait 20\nmove 500 100\nwait 20\nkey Esc",
     {{0, 100, 100}, {0, 200, 100}, {0, 300, 100}}},
    // The right button twice gives the plain pointer back.
    {"eraser off again",
     "move 100 100\n" + Click(100, 100, "right") + "wait 20\n" + Click(100, 100, "right") +
         "wait 20\nmove 200 100\n"
         "wait 20\nkey Esc",
     {{0, 100, 100}}},
};

TEST_F(TextWriterTest, CellsAndWaysOut) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Start({});
    ASSERT_EQ(Run(c.script), kReturned);
    ExpectScreen(c.marks);
    EXPECT_EQ(pc::ImageMemoryInUse(), 0u);
    EXPECT_FALSE(pc::MousePointerVisible());
    gfx::ViewPort view;
    gfx::getviewsettings(&view);
    EXPECT_EQ(view.right, 639);
    EXPECT_EQ(view.bottom, 479);
  }
}

// While the tool waits, the pointer or the cursor is on the screen and
// everything else is as it was.
TEST_F(TextWriterTest, PointersWhileWaiting) {
  // Plain pointer: a white cell with a dark arrow.
  ASSERT_EQ(Run("move 200 150"), 0);
  EXPECT_EQ(gfx::getpixel(200, 150), gfx::kWhite);
  int grey = 0;
  for (int y = 150; y < 158; ++y) {
    for (int x = 200; x < 208; ++x) grey += gfx::getpixel(x, y) == gfx::kDarkGray;
  }
  EXPECT_GT(grey, 4);

  // Eraser: a light red cell with a white cross.
  Start({});
  ASSERT_EQ(Run("move 200 150\n" + Click(200, 150, "right")), 0);
  int red = 0, white = 0;
  for (int y = 150; y < 158; ++y) {
    for (int x = 200; x < 208; ++x) {
      red += gfx::getpixel(x, y) == gfx::kLightRed;
      white += gfx::getpixel(x, y) == gfx::kWhite;
    }
  }
  EXPECT_GT(red, 30);
  EXPECT_GT(white, 4);
  EXPECT_EQ(red + white, 64);
}

// No memory for the pointer's cell: the report names the tool, and the
// program ends with status 1 once a key is pressed.
TEST_F(TextWriterTest, OutOfMemoryNamesText) {
  pc::MachineOptions options;
  options.imageMemory = gfx::imagesize(0, 0, 8, 8) - 1;
  Start(options);
  ASSERT_EQ(Run(""), 1);  // stopped at the report's key
  const Screen reported = test::Snapshot();

  Start({});
  ASSERT_EQ(test::ExitStatusOf([] { OutOfMemory("Text"); }), 1);
  EXPECT_TRUE(test::Snapshot() == reported);

  Start(options);
  EXPECT_EQ(Run("wait 1000\nkey Esc\n"), 1);
}

}  // namespace
}  // namespace ploterra
