// The mouse driver behind interrupt 33h: reset, show/hide counting,
// status, set position and ranges, with and without a driver.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/backends/headless/headless.h"
#include "platform/machine/backend.h"
#include "platform/machine/machine.h"
#include "platform/startup/machine_setup.h"

namespace ploterra::pc {
namespace {

MouseBlock Call(std::uint16_t function, std::uint16_t first = 0, std::uint16_t second = 0) {
  MouseBlock block{function, 0, first, second};
  MouseInterrupt(&block);
  return block;
}

class MouseDriverTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(MachineOptions{}); }
  void TearDown() override { StopMachine(); }
  void Start(MachineOptions options) {
    StartHeadless(options);
    AppendScriptText("wait 1000000\n");  // keeps the run from ending while the test polls
  }
};

TEST_F(MouseDriverTest, ResetAnswersAndPutsAHiddenPointerAtTheCentre) {
  AddPointer(5, 5);
  MouseBlock reset = Call(0);
  EXPECT_EQ(reset.function, 0xFFFF);
  EXPECT_EQ(reset.buttons, 2);
  EXPECT_FALSE(MousePointerVisible());
  // The machine is in text mode: the centre of its 640 x 400 screen.
  MouseBlock status = Call(3);
  EXPECT_EQ(status.first, 320);
  EXPECT_EQ(status.second, 200);
}

TEST_F(MouseDriverTest, ResetForgetsButtonChangesNoProgramRead) {
  // A click, then a press still held, before the program's reset: after it
  // the buttons are as they are now and no old change is left to report.
  for (const std::vector<int>& changes : {std::vector<int>{1, 0}, std::vector<int>{1, 0, 2}}) {
    Call(0);
    for (int buttons : changes) AddButtons(buttons);
    Call(0);
    EXPECT_TRUE(MouseChangeSeen());
    for (int read = 0; read < 3; ++read) {
      Delay(50);
      EXPECT_EQ(Call(3).buttons, changes.back());
    }
    AddButtons(0);
    Call(0);
  }
}

TEST_F(MouseDriverTest, ResetReportsAnyButtonCount) {
  for (int count : {3, 0, 0xFFFF}) {
    MachineOptions options;
    options.mouseButtons = count;
    Start(options);
    EXPECT_EQ(Call(0).buttons, count);
  }
}

TEST_F(MouseDriverTest, PointerIsVisibleOnlyWhenEveryHideIsMatched) {
  Call(0);
  Call(1);
  EXPECT_TRUE(MousePointerVisible());
  Call(2);
  Call(2);
  Call(1);
  EXPECT_FALSE(MousePointerVisible());
  Call(1);
  EXPECT_TRUE(MousePointerVisible());
  Call(1);  // a show never takes the counter above visible
  Call(2);
  EXPECT_FALSE(MousePointerVisible());
}

TEST_F(MouseDriverTest, RangesClampThePointerAndLaterMoves) {
  Call(0);
  Call(7, 200, 100);  // reversed: taken as 100..200
  Call(8, static_cast<std::uint16_t>(-5), 50);
  int x = 0, y = 0;
  MousePointer(&x, &y);
  EXPECT_EQ(x, 200);
  EXPECT_EQ(y, 50);
  AddPointer(10, -100);
  MouseBlock status = Call(3);
  EXPECT_EQ(status.first, 100);
  EXPECT_EQ(static_cast<std::int16_t>(status.second), -5);
  Call(4, 150, 600);
  status = Call(3);
  EXPECT_EQ(status.first, 150);
  EXPECT_EQ(status.second, 50);
}

TEST_F(MouseDriverTest, StatusShowsOnlyTheButtonsTheMouseHas) {
  Call(0);
  AddButtons(7);
  EXPECT_EQ(Call(3).buttons, 3);
  MachineOptions options;
  options.mouseButtons = 3;
  Start(options);
  AddButtons(7);
  EXPECT_EQ(Call(3).buttons, 7);
}

TEST_F(MouseDriverTest, AStatusReadSeesAChangeOnceAndOtherwiseIsAnIdlePoll) {
  Call(0);
  AddPointer(1, 2);
  EXPECT_FALSE(MouseChangeSeen());
  std::int64_t before = VirtualMilliseconds();
  Call(3);
  EXPECT_TRUE(MouseChangeSeen());
  EXPECT_EQ(IdlePolls(), 0);
  EXPECT_EQ(VirtualMilliseconds(), before);
  Call(3);
  EXPECT_EQ(IdlePolls(), 1);
  EXPECT_EQ(VirtualMilliseconds(), before + 1);
}

// A press and release reported together (a tap, a synthetic click) while
// the program watches the mouse reach it as a press that lasts 40 ms of
// machine time and at least one read, then the release.
TEST_F(MouseDriverTest, EveryButtonStateLastsFortyMillisecondsAndUntilRead) {
  Call(0);
  Call(3);  // the program is watching
  AddButtons(1);
  AddButtons(0);
  AddButtons(2);
  AddButtons(0);
  const std::int64_t start = VirtualMilliseconds();
  std::vector<std::pair<int, std::int64_t>> changes;  // mask, ms after start
  int last = 0;
  while (VirtualMilliseconds() - start < 300) {
    const int buttons = Call(3).buttons;
    if (buttons != last) changes.push_back({buttons, VirtualMilliseconds() - start});
    last = buttons;
  }
  ASSERT_EQ(changes.size(), 4u);
  const int masks[] = {1, 0, 2, 0};
  for (std::size_t i = 0; i < changes.size(); ++i) {
    EXPECT_EQ(changes[i].first, masks[i]) << i;
    if (i > 0) {
      EXPECT_GE(changes[i].second - changes[i - 1].second, 40) << i;
    }
  }
  EXPECT_EQ(changes[0].second, 0) << "the press was already due";
  EXPECT_TRUE(MouseChangeSeen());
}

// A move and a click that come together (a click line, two events in one
// batch) reach a watching program as a hand makes them: the move, then the
// press; a button state nobody was watching for is there at once.
TEST_F(MouseDriverTest, AHeldPressComesAfterTheMoveBeforeIt) {
  Call(0);
  Call(3);
  AddPointer(100, 50);
  AddButtons(1);
  AddButtons(0);
  MouseBlock status = Call(3);
  EXPECT_EQ(status.buttons, 0);
  EXPECT_EQ(status.first, 100);
  EXPECT_EQ(status.second, 50);
  EXPECT_EQ(Call(3).buttons, 1);
  Delay(40);
  EXPECT_EQ(Call(3).buttons, 0);

  Delay(600);
  AddPointer(200, 60);
  AddButtons(2);
  status = Call(3);
  EXPECT_EQ(status.buttons, 2);
  EXPECT_EQ(status.first, 200);
}

// What a program sees of button changes depends on whether it was watching
// the mouse when they came (a status read at most four keyboard polls and
// waits ago, and at most 500 ms ago): then each is held for its reads;
// otherwise only the buttons as they are count.
struct Step {
  enum What { kRead, kWait, kPolls, kButtons } what;
  int value;  // kRead: the mask expected; kWait: ms; kPolls: how many; kButtons: the new mask
};
struct HoldCase {
  const char* what;
  std::vector<Step> steps;
};

void PrintTo(const HoldCase& c, std::ostream* os) {
  *os << c.what;
}

class ButtonHold : public MouseDriverTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(ButtonHold, ProgramSeesWhatItWasWatchingFor) {
  Call(0);
  Delay(1000);  // long after the reset: nobody has read the mouse yet
  int index = 0;
  for (const Step& step : GetParam().steps) {
    SCOPED_TRACE(index++);
    switch (step.what) {
      case Step::kRead:
        EXPECT_EQ(Call(3).buttons, step.value);
        break;
      case Step::kWait:
        Delay(step.value);
        break;
      case Step::kPolls:
        for (int i = 0; i < step.value; ++i) KeyWaiting();
        break;
      case Step::kButtons:
        AddButtons(step.value);
        break;
    }
  }
}

constexpr Step Read(int mask) {
  return {Step::kRead, mask};
}
constexpr Step Wait(int ms) {
  return {Step::kWait, ms};
}
constexpr Step Polls(int count) {
  return {Step::kPolls, count};
}
constexpr Step Buttons(int mask) {
  return {Step::kButtons, mask};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonHold,
    ::testing::Values(
        // A blinking text cursor polls the keyboard, waits twice 50 ms and
        // reads the mouse: a tap between two of its reads is still seen, the
        // press and then the release.
        HoldCase{"tap between the reads of a blinking cursor",
                 {Read(0), Polls(1), Wait(50), Buttons(1), Buttons(0), Wait(50), Read(1), Polls(1),
                  Wait(50), Wait(50), Read(0)}},
        // The same on a busy machine, which stretches the waits.
        HoldCase{"tap between the stretched reads of a blinking cursor",
                 {Read(0), Polls(1), Wait(150), Wait(200), Buttons(1), Buttons(0), Read(1),
                  Wait(40), Read(0)}},
        HoldCase{"tap four polls after a read",
                 {Read(0), Polls(4), Buttons(1), Buttons(0), Read(1), Wait(40), Read(0)}},
        // The program has gone on to wait on the keyboard alone, or nobody
        // read the mouse while the tap lasted: it is gone.
        HoldCase{"tap five polls after a read",
                 {Read(0), Polls(5), Buttons(1), Buttons(0), Read(0)}},
        HoldCase{"tap while the program is not watching", {Buttons(1), Buttons(0), Read(0)}},
        HoldCase{"tap during a wait of over 500 ms",
                 {Read(0), Wait(501), Buttons(1), Buttons(0), Read(0)}},
        HoldCase{"double tap while the program waits on something else",
                 {Read(0), Polls(300), Buttons(1), Buttons(0), Polls(30), Buttons(1), Buttons(0),
                  Polls(100), Read(0), Wait(50), Read(0)}},
        // A button still down when the program looks is down, as on a PC.
        HoldCase{"press while not watching, still down at the read",
                 {Read(0), Wait(600), Buttons(1), Wait(200), Read(1), Buttons(0), Read(0)}},
        // The program stopped watching after the tap came (it went on to
        // poll the keyboard alone, or to compute): what was held is let go,
        // the next read sees the buttons as they are.
        HoldCase{"tap held, then the program polls the keyboard alone",
                 {Read(0), Buttons(1), Buttons(0), Polls(10), Read(0)}},
        HoldCase{"tap held, then the program computes",
                 {Read(0), Wait(10), Buttons(1), Buttons(0), Wait(2000), Read(0)}},
        // The press that ends a wait (an input box accepted) also reaches
        // the next reader while the button is down, its hold included, and
        // never later.
        HoldCase{"press read, next reader within its hold",
                 {Read(0), Buttons(1), Read(1), Wait(10), Buttons(0), Wait(20), Read(1), Wait(20),
                  Read(0)}},
        HoldCase{"press read, next reader after the release",
                 {Read(0), Buttons(1), Read(1), Wait(10), Buttons(0), Wait(1500), Read(0)}},
        // Each held state waits for its read, however long it has lasted:
        // the release does not overtake a press nobody has read.
        HoldCase{"held press waits for its read",
                 {Read(0), Buttons(1), Buttons(0), Wait(100), Read(1), Read(0)}},
        HoldCase{"press and release of two buttons in turn",
                 {Read(0), Buttons(1), Buttons(3), Buttons(2), Buttons(0), Read(1), Wait(40),
                  Read(3), Wait(40), Read(2), Wait(40), Read(0)}}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

TEST_F(MouseDriverTest, WithoutADriverEveryFunctionLeavesTheBlockUntouched) {
  MachineOptions options;
  options.mouse = false;
  Start(options);
  AddButtons(1);
  for (std::uint16_t function : {0, 1, 2, 3, 4, 7, 8}) {
    SCOPED_TRACE(function);
    MouseBlock block{function, 0x1234, 0x5678, 0x9ABC};
    MouseInterrupt(&block);
    EXPECT_EQ(block.function, function);
    EXPECT_EQ(block.buttons, 0x1234);
    EXPECT_EQ(block.first, 0x5678);
    EXPECT_EQ(block.second, 0x9ABC);
  }
  EXPECT_FALSE(MouseInstalled());
  EXPECT_FALSE(MousePointerVisible());
  // The status call was still a poll.
  EXPECT_EQ(IdlePolls(), 1);
}

}  // namespace
}  // namespace ploterra::pc
