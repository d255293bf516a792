// The main menu loop on the headless machine: what each item leads to, the
// "Exit to DOS" confirmation and its exit status, F9 and F10, "Build curves",
// the menu position written back and kept across plot runs, the clock
// placement, the rules of "Hide-show menu", and a whole scripted session of
// the demonstration checked by its pictures.
#include "app/main_menu.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/demo_families.h"
#include "app/plot_driver.h"
#include "app/program_state.h"
#include "platform/backends/headless/headless.h"
#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"
#include "platform/startup/machine_setup.h"
#include "plot/axis_scale.h"
#include "plot/curve_builder.h"
#include "plot/plot_frame.h"
#include "png_reader.h"
#include "test_support.h"
#include "tools/clock.h"
#include "ui/mouse.h"

namespace ploterra {
namespace {

constexpr int kReturned = -1;

class MainMenuTest : public ::testing::Test {
 protected:
  void SetUp() override { Start({}); }
  void TearDown() override { pc::StopMachine(); }

  void Start(pc::MachineOptions options) {
    ResetProgramState();  // as at program start: no driver has written the block yet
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
      MainMenu(&x, &y, {0.0, -1.0, 10.0, 1.0, Linear, Linear, 0.0, 0.0}, DemoSetup, SinePoints);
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

// "Build curves" draws the axes, then asks for the shift in the input box at
// the menu's position; a move of the box moves the menu too.
TEST_F(MainMenuTest, BuildCurvesDrawsInTheFrameAndSharesThePosition) {
  struct BuildCase {
    std::string script;
    bool curves;
    int menuX;
  };
  const BuildCase cases[] = {
      {"key F1\nkey Esc\nkey F7", false, 100},
      {"key F1\ntype 0\nkey Enter\nkey Esc\nkey F7", true, 100},
      {"key F1\nkey Right\nkey Esc\nkey F7", false, 163},
  };
  for (const BuildCase& c : cases) {
    SCOPED_TRACE(c.script);
    ResetProgramState();
    test::StartGraphics({}, true);
    SetScale(0.0, -1.0, 10.0, 1.0, Linear, Linear, 0.0, 0.0);
    x = 100;
    y = 100;
    ASSERT_EQ(Run(c.script), kReturned);
    EXPECT_EQ(x, c.menuX);
    EXPECT_EQ(y, 100);
    int axes = 0, curves = 0;
    for (int py = plotFrame.top; py <= plotFrame.bottom; ++py) {
      for (int px = plotFrame.left; px <= plotFrame.right; ++px) {
        const int colour = gfx::getpixel(px, py);
        axes += colour == gfx::kDarkGray;
        curves += colour == CurveColour(1) || colour == CurveColour(2);
      }
    }
    EXPECT_GT(axes, 0);
    EXPECT_EQ(curves > 0, c.curves);
  }
}

// The curves follow the axes as the user last set them: after "Put markers"
// has turned the X axis logarithmic, "Build curves" maps through that axis
// too, exactly as a pass drawn straight on that scale.
TEST_F(MainMenuTest, CurvesFollowTheScaleTheMarkersSet) {
  const DemoFamily& f = kDemoFamilies[0];
  auto curvePixels = [] {
    std::vector<std::uint8_t> pixels;
    for (int py = plotFrame.top + 1; py < plotFrame.bottom; ++py) {
      for (int px = plotFrame.left + 1; px < plotFrame.right; ++px) {
        const int colour = gfx::getpixel(px, py);
        bool curve = false;
        for (int i = 1; i <= 4; ++i) curve = curve || colour == CurveColour(i);
        pixels.push_back(curve ? static_cast<std::uint8_t>(colour) : 0);
      }
    }
    return pixels;
  };

  ResetProgramState();
  test::StartGraphics({}, true);
  SetScale(f.xMin, f.yMin, f.xMax, f.yMax, Linear, Linear, f.xCross, f.yCross);
  x = 100;
  y = 100;
  pc::AppendScriptText("key F2\nkey F3\nkey Esc\nkey F1\ntype 0\nkey Enter\nkey Esc\nkey F7\n");
  ASSERT_EQ(test::ExitStatusOf([&] {
              MainMenu(&x, &y, {f.xMin, f.yMin, f.xMax, f.yMax, Linear, Linear, f.xCross, f.yCross},
                       DemoSetup, f.next);
            }),
            kReturned);
  EXPECT_EQ(axisScale.xKind, Logarithmic);
  EXPECT_EQ(axisScale.yKind, Linear);
  const std::vector<std::uint8_t> session = curvePixels();

  test::StartGraphics({}, true);
  SetScale(f.xMin, f.yMin, f.xMax, f.yMax, Logarithmic, Linear, f.xCross, f.yCross);
  DrawCurvePass(f.xMin, f.yMin, DemoSetup("0"), f.next);
  const std::vector<std::uint8_t> reference = curvePixels();
  EXPECT_GT(std::count_if(reference.begin(), reference.end(), [](std::uint8_t p) { return p; }),
            1000);
  EXPECT_TRUE(session == reference) << "the curves were mapped through another scale";
}

TEST_F(MainMenuTest, ClockPlacementIsComputedAtEveryEntry) {
  // The user moves the clock a tenth of the screen left and takes it away.
  ASSERT_EQ(Run("key F6\nkey Left\nkey Esc\nkey Esc\nkey F7"), kReturned);
  ASSERT_NE(clockPlacement.x, 597);
  ASSERT_EQ(Run("key F7"), kReturned);
  EXPECT_EQ(clockPlacement.size, 80);
  EXPECT_EQ(clockPlacement.x, 597);
  EXPECT_EQ(clockPlacement.y, 42);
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
      EXPECT_EQ(Run(test::Synced(c.script)), 0);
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

// A whole demonstration session, run by the program itself from a script:
// the sine family with its menu moved and its curves built with a shift,
// the menu hidden and shown, New curve, the tangent family (its menu where
// the sine's was left), then Exit to DOS and Quit.
TEST(DemonstrationSession, ScriptedSessionEndsWithStatusOne) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("ploterra-session-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "session.txt") << "type 1\nkey PgDn\nkey Right\n"
                                        "key F1\ntype 0.5\nkey Enter\nkey Esc\nshot built.png\n"
                                        "key F8\nshot hidden.png\nkey F8\nshot shown.png\n"
                                        "key F7\ntype 2\nkey F1\ntype 0\nkey Enter\nkey Esc\n"
                                        "shot final.png\nkey Esc\nkey Esc\n";
  const std::string command = "cd '" + dir.string() +
                              "' && '" PLOTERRA_EXE
                              "' --headless --script session.txt </dev/null >out.txt 2>&1";
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 1);

  test::IndexedImage built, hidden, shown, final;
  ASSERT_TRUE(test::ReadIndexedPng((dir / "built.png").string(), &built));
  ASSERT_TRUE(test::ReadIndexedPng((dir / "hidden.png").string(), &hidden));
  ASSERT_TRUE(test::ReadIndexedPng((dir / "shown.png").string(), &shown));
  ASSERT_TRUE(test::ReadIndexedPng((dir / "final.png").string(), &final));
  fs::remove_all(dir);

  // The menu moved to (63, 47) and stays there through New curve.
  const int menuLeft = 63, menuTop = 47, menuRight = menuLeft + 160, menuBottom = menuTop + 112;
  for (const test::IndexedImage* image : {&built, &shown, &final}) {
    EXPECT_EQ(image->At(menuLeft + 80, menuTop), gfx::kWhite);
    EXPECT_EQ(image->At(menuLeft, menuTop + 50), gfx::kLightGray);
    EXPECT_EQ(image->At(menuLeft + 80, menuBottom), gfx::kDarkGray);
    EXPECT_EQ(image->At(menuLeft + 36, menuTop + 7), gfx::kWhite);  // row 0 highlighted
  }
  // Hidden, the menu leaves the plot whole; shown again it is the same picture.
  int menuFill = 0;
  for (int py = menuTop; py <= menuBottom; ++py) {
    for (int px = menuLeft; px <= menuRight; ++px) menuFill += hidden.At(px, py) == gfx::kLightBlue;
  }
  EXPECT_EQ(menuFill, 0);
  EXPECT_TRUE(shown.pixels == built.pixels);

  // The second family's four curves and its axes are in the frame.
  int counts[16] = {};
  for (int py = 12; py <= 378; ++py) {
    for (int px = 101; px <= 627; ++px) {
      if (px < menuLeft || px > menuRight || py < menuTop || py > menuBottom) {
        ++counts[final.At(px, py)];
      }
    }
  }
  for (int curve = 1; curve <= 4; ++curve) EXPECT_GT(counts[CurveColour(curve)], 100) << curve;
  EXPECT_GT(counts[gfx::kDarkGray], 100);
  EXPECT_TRUE(final.pixels != built.pixels);
}

}  // namespace
}  // namespace ploterra
