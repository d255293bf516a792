// The main menu loop on the headless machine: what each item leads to, the
// "Exit to DOS" confirmation and its exit status, F9 and F10, the menu
// position written back and kept across plot runs, the clock placement, and
// the rules of "Hide-show menu".
#include "app/main_menu.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/demo_families.h"
#include "app/plot_driver.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/machine.h"
#include "platform/machine_setup.h"
#include "test_support.h"
#include "ui/mouse.h"

namespace ploterra {
namespace {

constexpr int kReturned = -1;

class MainMenuTest : public ::testing::Test {
 protected:
  void SetUp() override { Start({}); }
  void TearDown() override { pc::StopMachine(); }

  void Start(pc::MachineOptions options) {
    mouseBlock = {};  // as at program start: no driver has written it yet
    test::StartGraphics(options, false);
    test::PaintNoise();
    before = test::Snapshot();
    x = 100;
    y = 100;
  }

  // kReturned when MainMenu returned, else the exit status.
  int Run(const std::string& script) {
    pc::AppendScriptText(script);
    return test::ExitStatusOf([&] {
      MainMenu(&x, &y, 0.0, -1.0, 10.0, 1.0, Linear, Linear, 0.0, 0.0, DemoSetup, SinePoints);
    });
  }

  std::int16_t x = 0, y = 0;
  std::vector<std::uint8_t> before;
};

struct Case {
  std::string script;
  int outcome;  // kReturned or the exit status
  int menuX, menuY;
};

TEST_F(MainMenuTest, ItemsConfirmationAndPosition) {
  const Case cases[] = {
      {"key F7", kReturned, 100, 100},
      {"key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter", kReturned,
       100, 100},
      {"key Esc\nkey Esc", 1, 0, 0},
      {"key Esc\nkey Enter", 1, 0, 0},
      {"key Enter\nkey Enter", 1, 0, 0},
      {"key Esc\nkey F1\nkey F7", kReturned, 100, 100},
      {"key Esc\nkey Down\nkey Enter\nkey F7", kReturned, 100, 100},
      {"key Esc\nkey F5\nkey F7", kReturned, 100, 100},
      // Moving the confirmation counts as Cancel; the main menu follows it.
      {"key Esc\nkey Right\nkey F7", kReturned, 163, 100},
      {"key F9\nkey F10\nkey F7", kReturned, 100, 100},
      {"key PgDn\nkey Right\nkey F7", kReturned, 163, 147},
      // The written-back corner is the clamped one.
      {"key Left\nkey Left\nkey F7", kReturned, 0, 100},
      // Tools still to come return at once.
      {"key F1\nkey F2\nkey F3\nkey F4\nkey F5\nkey F6\nkey F7", kReturned, 100, 100},
  };
  for (const Case& c : cases) {
    Start({});
    SCOPED_TRACE(c.script);
    EXPECT_EQ(Run(c.script), c.outcome);
    if (c.outcome == kReturned) {
      EXPECT_EQ(x, c.menuX);
      EXPECT_EQ(y, c.menuY);
      EXPECT_TRUE(test::Snapshot() == before) << "the menu left marks on the screen";
    } else {
      EXPECT_EQ(x, 100) << "the position is written back only by New curve";
    }
  }
}

TEST_F(MainMenuTest, ClockPlacementIsComputedAtEveryEntry) {
  clockX = clockY = clockSize = 1;
  ASSERT_EQ(Run("key F7"), kReturned);
  EXPECT_EQ(clockSize, 80);
  EXPECT_EQ(clockX, 597);
  EXPECT_EQ(clockY, 42);
}

// The script runs out while the menu is hidden or shown; the picture tells
// which.
TEST_F(MainMenuTest, HideShowRules) {
  struct HideCase {
    std::string script;
    bool shown;
  };
  const HideCase cases[] = {
      {"key F8", false},
      {"key F8\nkey F8", true},
      {"key F8\nclick 300 200", true},
      {"key F8\ndown right\nup", false},
      {"key F8\ntype a\nkey F8", true},
      // After a key the mouse no longer brings the menu back.
      {"key F8\ntype a\nclick 300 200", false},
      {"key F8\nkey 66", false},
      {"key F8\nkey F1\nkey F7\nkey Esc", false},
      {"key F8\nkey F8\nkey F8", false},
  };
  for (bool mouse : {true, false}) {
    for (const HideCase& c : cases) {
      if (!mouse && c.script.find("click") != std::string::npos) continue;
      pc::MachineOptions options;
      options.mouse = mouse;
      Start(options);
      SCOPED_TRACE(c.script + (mouse ? " (mouse)" : " (no mouse)"));
      EXPECT_EQ(Run(c.script), 0);
      EXPECT_EQ(test::Snapshot() != before, c.shown);
    }
  }
  Start({});
  EXPECT_EQ(Run("key F8\ntype a\nkey F8\nkey F7"), kReturned);
  EXPECT_TRUE(test::Snapshot() == before);
}

TEST_F(MainMenuTest, WaitButtonReleaseReturnsOnceNoButtonIsDown) {
  pc::AppendScriptText("down left+right\nwait 5\ndown right\nwait 5\nup");
  WaitButtonRelease();
  std::int16_t mx, my;
  EXPECT_EQ(MouseStatus(&mx, &my), 0);
}

// A plot run ends with "New curve"; the next one opens its menu where the
// last one left it.
TEST_F(MainMenuTest, MenuPositionKeptAcrossPlotRuns) {
  menuX = 0;
  menuY = 0;
  pc::AppendScriptText("key Right\nkey PgDn\nkey F7");
  RunPlot(0.0, -1.0, 10.0, 1.0, Linear, Linear, 0.0, 0.0, DemoSetup, SinePoints);
  EXPECT_EQ(menuX, 63);
  EXPECT_EQ(menuY, 47);
  try {
    RunPlot(0.0, -1.0, 10.0, 1.0, Linear, Linear, 0.0, 0.0, DemoSetup, SinePoints);
    FAIL() << "returned without input";
  } catch (const pc::ProgramExit& e) {
    EXPECT_EQ(e.status, 0);
  }
  EXPECT_EQ(gfx::getpixel(63 + 80, 47), gfx::kWhite);
  EXPECT_EQ(gfx::getpixel(63, 47 + 50), gfx::kLightGray);
}

TEST_F(MainMenuTest, ExitToDosAndQuitEndsAPlotRunWithStatusOne) {
  pc::AppendScriptText("key Esc\nkey Esc");
  try {
    RunPlot(0.0, -1.0, 10.0, 1.0, Linear, Linear, 0.0, 0.0, DemoSetup, SinePoints);
    FAIL() << "returned";
  } catch (const pc::ProgramExit& e) {
    EXPECT_EQ(e.status, 1);
  }
  EXPECT_FALSE(gfx::graphicsactive());
}

}  // namespace
}  // namespace ploterra
