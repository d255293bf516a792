// Tests of the mouse services the plotter uses: detection with its flash or
// alert, the show counter, status and position through the driver.
#include "ui/mouse.h"

#include <gtest/gtest.h>

#include "app/program_state.h"
#include "platform/machine/backend.h"
#include "test_support.h"

namespace ploterra {
namespace {

using test::StartGraphics;

pc::MachineOptions Mouse(int buttons) {
  pc::MachineOptions options;
  options.mouseButtons = buttons;
  return options;
}

// A found mouse is announced by a flash that vanishes by itself after
// (length + 2) ms, silently; the message depends on the button count.
TEST(DetectMouse, AnnouncesTheButtonCountWithAFlash) {
  const struct {
    int buttons;
    std::int64_t flashMs;  // strlen(message) + 2
  } cases[] = {{2, 19} /* "Two buttons Mouse" */,
               {3, 22} /* "Mouse with 3 buttons" */,
               {1, 15} /* "Unknown Mouse" */,
               {0xFFFF, 15}};
  for (const auto& c : cases) {
    StartGraphics(Mouse(c.buttons), false);
    const auto before = test::Snapshot();
    const std::int64_t start = pc::VirtualMilliseconds();
    DetectMouse();
    EXPECT_EQ(pc::VirtualMilliseconds() - start, c.flashMs) << c.buttons;
    EXPECT_TRUE(pc::SpeakerLog().empty());
    EXPECT_EQ(test::Snapshot(), before);
  }
}

TEST(DetectMouse, AFoundMouseIsLimitedToTheScreen) {
  StartGraphics(Mouse(2), false);
  DetectMouse();
  std::int16_t x = 0, y = 0;
  EXPECT_EQ(MouseStatus(&x, &y), 0);
  EXPECT_EQ(x, 320);
  EXPECT_EQ(y, 240);
  pc::AddButtons(kLeftButton | kRightButton);
  pc::AddPointer(900, -30);
  EXPECT_EQ(MouseStatus(&x, &y), 3);
  EXPECT_EQ(x, 639);
  EXPECT_EQ(y, 0);
  MouseSetPos(-5, 1000);
  EXPECT_EQ(MouseStatus(&x, &y), 3);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 479);
}

// Without a driver the user must acknowledge the alert; afterwards the
// services run without effect and report what the block holds.
TEST(DetectMouse, WithoutADriverAlertsAndReportsNoButtons) {
  pc::MachineOptions options;
  options.mouse = false;
  ResetProgramState();  // as at program start: no driver has ever written the block
  StartGraphics(options, false);
  pc::AppendScriptText("key Enter\n");
  DetectMouse();
  EXPECT_FALSE(pc::KeyWaiting());
  ASSERT_FALSE(pc::SpeakerLog().empty());
  EXPECT_EQ(pc::SpeakerLog().front().hz, 300);  // the alert's warble

  pc::AddButtons(kLeftButton);
  std::int16_t x = 7, y = 7;
  EXPECT_EQ(MouseStatus(&x, &y), 0);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 479);
  MouseSetPos(100, 200);
  EXPECT_EQ(MouseStatus(&x, &y), 0);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 200);
  std::int16_t buttons = 9;
  EXPECT_EQ(MouseReset(&buttons), 0);
  EXPECT_EQ(buttons, 0);
}

TEST(MouseServices, ShowAndHideCount) {
  StartGraphics(Mouse(2), false);
  std::int16_t buttons = 0;
  EXPECT_EQ(MouseReset(&buttons), 0xFFFF);
  EXPECT_EQ(buttons, 2);
  EXPECT_FALSE(pc::MousePointerVisible());  // a reset leaves it hidden
  MouseShow();
  EXPECT_TRUE(pc::MousePointerVisible());
  MouseHide();
  MouseHide();
  MouseShow();
  EXPECT_FALSE(pc::MousePointerVisible());
  MouseShow();
  EXPECT_TRUE(pc::MousePointerVisible());
  MouseShow();  // never above visible: one hide hides again
  MouseHide();
  EXPECT_FALSE(pc::MousePointerVisible());
}

}  // namespace
}  // namespace ploterra
