// The mouse driver behind interrupt 33h: reset, show/hide counting,
// status, set position and ranges, with and without a driver.
#include <gtest/gtest.h>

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
  MouseBlock status = Call(3);
  EXPECT_EQ(status.first, 320);
  EXPECT_EQ(status.second, 240);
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
