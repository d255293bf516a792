// Mouse services: a thin layer over the mouse driver through one parameter
// block, and the detection of the mouse at the start of a plot run. With no
// driver every service still works and no button is ever seen pressed.
#pragma once

#include <cstdint>

#include "platform/machine/machine.h"

namespace ploterra {

inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;

extern pc::MouseBlock mouseBlock;  // shared by all services

std::uint16_t MouseReset(std::int16_t* buttons);  // nonzero when a driver answers
void MouseShow();
void MouseHide();
std::int16_t MouseStatus(std::int16_t* x, std::int16_t* y);  // the button mask
void MouseSetPos(std::int16_t x, std::int16_t y);
void MouseSetXRange(std::int16_t min, std::int16_t max);
void MouseSetYRange(std::int16_t min, std::int16_t max);
void DetectMouse();

// Waits until no button is down; the pointer's position at the release
// comes back through (*x, *y) when they are given.
void WaitButtonRelease(std::int16_t* x, std::int16_t* y);
void WaitButtonRelease();

}  // namespace ploterra
