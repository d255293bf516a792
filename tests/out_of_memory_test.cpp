// Every pop-up's out-of-memory path, reached the way a user reaches it: a
// plot run of the demonstration's sine family on a machine whose image
// memory is capped, worked with keys. Each case ends with the three-line
// report naming the pop-up (compared with the report drawn on its own) and,
// once a key is pressed, with status 1 and graphics closed.
//
// Where the pop-up needs more memory than the main menu (the clock grown
// with Page Up, the screen strips of save and restore) or comes before it
// (the mouse detection's warning box), the machine's cap alone does it.
// The input box, the text cursor, the text writer's cell and the file
// warning need less than the main menu that leads to them, so for those the
// cap is lowered, while the program runs, to what is in use at one moment
// (the main menu closed, the input box opened or closed): the memory is
// gone by the time the pop-up asks for it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/demo_families.h"
#include "app/plot_driver.h"
#include "app/program_state.h"
#include "platform/backends/headless/headless.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/image_memory.h"
#include "platform/machine/machine.h"
#include "platform/startup/machine_setup.h"
#include "test_support.h"
#include "ui/mouse.h"
#include "ui/warning.h"

namespace ploterra {
namespace {

// The main menu's image: 20 cells by 9 rows of 12 pixels plus 4.
std::size_t MainMenuBytes() {
  return gfx::imagesize(0, 0, 160, 112);
}
// The input box: 20 by 6 character cells.
std::size_t InputBoxBytes() {
  return gfx::imagesize(0, 0, 160, 48);
}

// When the cap drops to what is in use.
enum class Drop { kNever, kMainMenuClosed, kInputBoxOpened, kInputBoxClosed };

struct DropRule {
  Drop when = Drop::kNever;
  bool done = false;
};
DropRule dropRule;

void DropCap(void*, std::size_t bytes, bool obtained, const char*) {
  if (dropRule.done) return;
  std::size_t inUseAfter = pc::ImageMemoryInUse();
  bool now = false;
  switch (dropRule.when) {
    case Drop::kNever:
      break;
    case Drop::kMainMenuClosed:
      now = !obtained && bytes == MainMenuBytes();
      break;
    case Drop::kInputBoxOpened:
      now = obtained && bytes == InputBoxBytes();
      break;
    case Drop::kInputBoxClosed:
      now = !obtained && bytes == InputBoxBytes();
      break;
  }
  if (!now) return;
  if (!obtained) inUseAfter -= bytes;  // told before the block goes
  pc::SetImageMemoryCap(inUseAfter);
  dropRule.done = true;
}

struct Case {
  const char* name;   // the pop-up the report must name
  std::size_t cap;    // the machine's image memory
  Drop drop;          // or the cap dropped while the program runs
  std::string keys;   // the user's way there
  bool mouse = true;  // a mouse driver: the start-up warning flashes; none: it waits for a key
};

class OutOfMemoryPath : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = std::filesystem::current_path();
    dir_ = std::filesystem::temp_directory_path() / ("ploterra-oom-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
    std::ofstream("oomfile") << "any bytes";  // exists for "Restore screen"
  }
  void TearDown() override {
    pc::SetImageMemoryObserver(nullptr);
    pc::StopMachine();
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }

  // One plot run with the case's keys, then `more`; the exit status.
  int Run(const Case& c, const std::string& more) {
    pc::MachineOptions options;
    options.imageMemory = c.cap;
    options.mouse = c.mouse;
    pc::StartHeadless(options);
    ResetProgramState();
    dropRule = DropRule{c.drop, false};
    pc::SetImageMemoryObserver(DropCap);
    pc::AppendScriptText(c.keys + "\n" + more);
    const int status = test::ExitStatusOf(
        [] { RunPlot(3.1, -1.1, 13.6, 16.1, Linear, Linear, 5.0, 10.0, DemoSetup, SinePoints); });
    pc::SetImageMemoryObserver(nullptr);
    return status;
  }

  std::filesystem::path old_, dir_;
};

// The three bars of the report, (maxX / 3, maxY / 3) on: 26 blocks wide,
// 8 rows high, 10 rows apart. Their pixels are the report's alone.
std::vector<std::uint8_t> ReportBars() {
  const int x = gfx::getmaxx() / 3, y = gfx::getmaxy() / 3;
  std::vector<std::uint8_t> bars;
  for (int line = 0; line < 3; ++line) {
    for (int row = 0; row < 8; ++row) {
      for (int col = 0; col < 26 * 8; ++col) {
        bars.push_back(static_cast<std::uint8_t>(gfx::getpixel(x + col, y + line * 10 + row)));
      }
    }
  }
  return bars;
}

std::vector<std::uint8_t> ReferenceReport(const char* name) {
  test::StartGraphics();
  EXPECT_EQ(test::ExitStatusOf([&] { OutOfMemory(name); }), 1);
  return ReportBars();
}

// Which report is on the screen, for a readable failure.
std::string NameOnScreen(const std::vector<std::uint8_t>& bars) {
  for (const char* name :
       {"Clock", "Cursor", "EgaDisk", "DiskEga", "GetStr1", "PullDownMenu", "Text", "Warning"}) {
    if (ReferenceReport(name) == bars) return name;
  }
  return "no report";
}

TEST_F(OutOfMemoryPath, EveryPopUpEndsWithTheReportAndStatusOne) {
  const std::size_t menu = MainMenuBytes();
  const std::size_t none = pc::kNoImageMemoryCap;
  std::string pageUps;
  // 80 pixels wide, then 88, 96, 105, 115, 126 and 138: the last one's
  // image (10014 bytes) is more than the main menu's (9498).
  for (int i = 0; i < 6; ++i) pageUps += "key PgUp\n";
  const Case cases[] = {
      {"Warning", 0, Drop::kNever, ""},         // the start-up's "Two buttons Mouse"
      {"Warning", 0, Drop::kNever, "", false},  // "Mouse driver not found"
      {"PullDownMenu", menu - 1, Drop::kNever, ""},
      {"GetStr1", none, Drop::kMainMenuClosed, "key F1"},
      {"Cursor", none, Drop::kInputBoxOpened, "key F1"},
      {"Clock", menu, Drop::kNever, "key F6\n" + pageUps},
      {"Text", none, Drop::kMainMenuClosed, "key F3"},
      {"EgaDisk", menu, Drop::kNever, "key F5\nkey F1\ntype oomfile\nkey Enter"},
      {"DiskEga", menu, Drop::kNever, "key F5\nkey F2\ntype oomfile\nkey Enter"},
      // The restore of a file that is not there warns "File open error".
      {"Warning", none, Drop::kInputBoxClosed, "key F5\nkey F2\ntype nofile\nkey Enter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " after \"" + c.keys + "\"");
    // The script ends while the report waits for its key: the run failed.
    ASSERT_EQ(Run(c, ""), 1);
    const std::vector<std::uint8_t> shown = ReportBars();
    const std::vector<std::uint8_t> expected = ReferenceReport(c.name);
    EXPECT_TRUE(shown == expected) << "the screen shows " << NameOnScreen(shown);

    EXPECT_EQ(Run(c, "wait 3000\nkey Enter"), 1);
    EXPECT_FALSE(gfx::graphicsactive());
    EXPECT_EQ(pc::ImageMemoryInUse(), 0u);
  }
}

}  // namespace
}  // namespace ploterra
