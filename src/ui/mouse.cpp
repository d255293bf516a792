// Mouse services over the mouse driver. Every service writes its function
// number and inputs into the one shared parameter block, lets the driver
// process it, and reads its results back from the block. With no driver the
// block comes back untouched, so a service returns what its own inputs or an
// earlier call left there: no button is ever seen pressed.
#include "ui/mouse.h"

#include "ui/screen_metrics.h"
#include "ui/warning.h"

namespace ploterra {

pc::MouseBlock mouseBlock{};

namespace {

void CallDriver(std::uint16_t function, std::uint16_t first, std::uint16_t second) {
  mouseBlock.function = function;
  mouseBlock.first = first;
  mouseBlock.second = second;
  pc::MouseInterrupt(&mouseBlock);
}

void CallDriver(std::uint16_t function) {
  mouseBlock.function = function;
  pc::MouseInterrupt(&mouseBlock);
}

}  // namespace

std::uint16_t MouseReset(std::int16_t* buttons) {
  CallDriver(0);
  *buttons = static_cast<std::int16_t>(mouseBlock.buttons);
  return mouseBlock.function;
}

void MouseShow() {
  CallDriver(1);
}

void MouseHide() {
  CallDriver(2);
}

std::int16_t MouseStatus(std::int16_t* x, std::int16_t* y) {
  CallDriver(3);
  *x = static_cast<std::int16_t>(mouseBlock.first);
  *y = static_cast<std::int16_t>(mouseBlock.second);
  return static_cast<std::int16_t>(mouseBlock.buttons);
}

void MouseSetPos(std::int16_t x, std::int16_t y) {
  CallDriver(4, static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
}

void MouseSetXRange(std::int16_t min, std::int16_t max) {
  CallDriver(7, static_cast<std::uint16_t>(min), static_cast<std::uint16_t>(max));
}

void MouseSetYRange(std::int16_t min, std::int16_t max) {
  CallDriver(8, static_cast<std::uint16_t>(min), static_cast<std::uint16_t>(max));
}

void DetectMouse() {
  std::int16_t buttons = 0;
  if (MouseReset(&buttons) != 0) {
    const char* message = buttons == 2   ? "Two buttons Mouse"
                          : buttons == 3 ? "Mouse with 3 buttons"
                                         : "Unknown Mouse";
    Warning(message, Flash);
  } else {
    Warning("Mouse driver not found", Alert);
  }
  MouseSetXRange(0, screenMetrics.maxX);
  MouseSetYRange(0, screenMetrics.maxY);
}

void WaitButtonRelease(std::int16_t* x, std::int16_t* y) {
  while (MouseStatus(x, y) != 0) {
  }
}

void WaitButtonRelease() {
  std::int16_t x = 0;
  std::int16_t y = 0;
  WaitButtonRelease(&x, &y);
}

}  // namespace ploterra
