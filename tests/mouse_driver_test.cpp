// The mouse driver behind interrupt 33h: reset, show/hide counting,
// status, set position and ranges, with and without a driver.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/machine.h"
#include "platform/machine_setup.h"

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

// A press and release reported together (a tap, a synthetic click) reach
// the program as a press that lasts 40 ms of machine time and at least one
// read, then the release; a program that looks away in between finds the
// press still there when it looks again.
TEST_F(MouseDriverTest, EveryButtonStateLastsFortyMillisecondsAndUntilRead) {
  Call(0);
  AddButtons(1);
  AddButtons(0);
  AddButtons(2);
  AddButtons(0);
  Delay(500);  // nobody reads the mouse meanwhile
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
