// Clicks the program was not watching for: made while it waits on the
// keyboard alone, flashes a warning, plays a tune or computes. Each case runs
// a plot run of the sine family (or of a family whose points are slow) from a
// script twice, once as written and once as its control (every mouse line
// taken out, unless the case gives its own), and both runs must end alike:
// the same status, the same screen, the same sounds at the same moments. A
// click held for whatever looks at the mouse next (a menu that opens later,
// an input box that opens again) would make the two differ, and so would a
// script whose mouse lines cost time.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/demo_families.h"
#include "app/program_state.h"
#include "platform/backends/headless/headless.h"
#include "platform/machine/machine.h"
#include "platform/startup/machine_setup.h"
#include "ploterra/ploterra.h"
#include "test_support.h"

namespace ploterra {
namespace {

// A family of one curve whose thousand points take 2 ms each to compute.
std::int16_t SlowSetup(const char*) {
  return 1;
}
int slowPoint = 0;
std::int16_t SlowPoints(double* x, double* y) {
  if (slowPoint == 1000) {
    slowPoint = 0;
    return 0;
  }
  pc::Delay(2);
  *x = slowPoint / 100.0;
  *y = (slowPoint % 200) / 100.0 - 1.0;
  ++slowPoint;
  return 1;
}

struct Outcome {
  int status;
  test::Screen screen;
  std::vector<pc::SpeakerEvent> sounds;
};

Outcome RunScript(const std::string& script, bool slow) {
  ResetProgramState();
  slowPoint = 0;
  pc::MachineOptions options;
  options.clock = 1'797'000'000;  // a fixed wall clock: the clock's face is the same
  options.clockSet = true;
  pc::StartHeadless(options);
  pc::AppendScriptText(script);
  const DemoFamily& sine = kDemoFamilies[0];
  const int status = test::ExitStatusOf([&] {
    RunPlot(sine.xMin, sine.yMin, sine.xMax, sine.yMax, Linear, Linear, sine.xCross, sine.yCross,
            slow ? SlowSetup : DemoSetup, slow ? SlowPoints : sine.next);
  });
  Outcome outcome{status, test::Snapshot(), pc::SpeakerLog()};
  pc::StopMachine();
  return outcome;
}

// The script without its mouse lines.
std::string WithoutMouse(const std::string& script) {
  std::istringstream lines(script);
  std::string out, line;
  while (std::getline(lines, line)) {
    const std::string word = line.substr(0, line.find(' '));
    if (word != "click" && word != "move" && word != "down" && word != "up") out += line + "\n";
  }
  return out;
}

std::string Moves(int count, int everyMs) {
  std::string lines;
  for (int i = 0; i < count; ++i) {
    lines += "wait " + std::to_string(everyMs) + "\nmove " + std::to_string(200 + 3 * i) + " " +
             std::to_string(300 - 2 * i) + "\n";
  }
  return lines;
}

struct Case {
  const char* what;
  std::string script;
  bool slow = false;
  std::string control = "";  // empty: the script without its mouse lines
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.what;
}

class UnreadClick : public ::testing::TestWithParam<Case> {
 protected:
  void TearDown() override { pc::StopMachine(); }
};

TEST_P(UnreadClick, EndsAsTheRunWithoutIt) {
  const Case& c = GetParam();
  const Outcome clicked = RunScript(c.script, c.slow);
  const Outcome plain = RunScript(c.control.empty() ? WithoutMouse(c.script) : c.control, c.slow);
  EXPECT_EQ(plain.status, 0) << "the control did not end at its script's end";
  EXPECT_EQ(clicked.status, plain.status);
  EXPECT_TRUE(clicked.screen == plain.screen) << "the click changed the screen";
  // The same sounds at the same moments; a poll that finds the pointer moved
  // passes no time, so a few moves may put them a millisecond or two apart.
  ASSERT_EQ(clicked.sounds.size(), plain.sounds.size());
  for (std::size_t i = 0; i < plain.sounds.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(clicked.sounds[i].hz, plain.sounds[i].hz);
    EXPECT_NEAR(clicked.sounds[i].ms, plain.sounds[i].ms, 5);
  }
}

const std::string kWarning = "wait 200\nkey F5\nkey F2\ntype zz\nkey Enter\n";  // "File open error"

INSTANTIATE_TEST_SUITE_P(
    Sequences, UnreadClick,
    ::testing::Values(
        // Two clicks on a warning that waits for a key: neither is left for
        // the main menu ("Exit to DOS") or its confirmation ("Quit").
        Case{"double click on a warning",
             kWarning + "wait 300\nclick 300 200\nwait 30\nclick 300 200\nwait 100\nkey Space\n"},
        // The hidden menu waits for F8 alone once a key has come: the click
        // is not the menu's when F8 brings it back.
        Case{"click while the menu is hidden",
             "wait 200\nkey F8\nwait 100\ntype a\nkey F2\nwait 100\nmove 300 200\nwait 50\n"
             "down left\nwait 50\nup\nwait 100\nkey F8\n"},
        // A marker pass of about 3 s of flashes: the click during it does
        // not choose "Erase markers" in the menu that closes the pass.
        Case{"click during a marker pass",
             "wait 200\nkey F2\nkey F6\ntype 0.05\nkey Enter\nkey F1\nwait 1000\n"
             "click 300 200\n"},
        // A build of 2 s: the input box that opens again does not take the
        // click for an accept and build the family a second time.
        Case{"click during a long curve build",
             "wait 200\nkey F1\nkey Enter\nwait 1000\nclick 300 200\nwait 2000\n", true},
        // The clock's opening tune: the clock stays where it opened.
        Case{"click during the clock's tune",
             "wait 200\nkey F6\nwait 300\nclick 300 200\nwait 1000\n"},
        // A button pressed before graphics start and released in the menu:
        // the menu sees a press on its first row ("Exit to DOS"), as it
        // would a click there, then the release, and its confirmation
        // answers the keys ("Cancel", then the clock).
        Case{"button held through the change of mode",
             "down left\nwait 300\nup\nwait 200\nkey F1\nwait 100\nkey F6\nwait 1000\n", false,
             "wait 300\nclick 0 0\nwait 200\nkey F1\nwait 100\nkey F6\nwait 1000\n"},
        // 61 pointer moves over 4 s while a warning waits for a key: they
        // cost no time, and the clock's tune comes when it would without.
        Case{"moves while the program waits on keys",
             kWarning + Moves(61, 65) + "key Space\nwait 100\nkey Esc\nkey F6\nwait 1000\n"}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

}  // namespace
}  // namespace ploterra
