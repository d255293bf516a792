// The input box: a movable pop-up with a one-line editor for every value the
// user types, and the blinking text cursor. Callers set the default font,
// horizontal, size 1, left/top justification and copy mode beforehand.
#pragma once

#include <cstdint>

#include "platform/machine/machine.h"

namespace ploterra {

// How the user left an input box or a line editor: the key codes of Enter
// and Esc, which the left and right buttons stand for too.
inline constexpr std::int16_t kInputAccepted = pc::kEnter;
inline constexpr std::int16_t kInputCancelled = pc::kEsc;

// Shows the box with its corner at (*x, *y), lets the user edit `text` (at
// most 17 characters) and move the box with the arrow keys, and puts the
// screen back. Returns kInputAccepted (Enter, left button) or kInputCancelled
// (Esc, right button);
// *x, *y and `text` then hold where the box stood and the line as edited.
// Leaves the drawing colour yellow and the fill style solid light blue.
std::int16_t GetStr1(std::int16_t* x, std::int16_t* y, char* text);

// Edits `text` in a field of `capacity` cells (35 at most) whose first
// cell's corner is (x, y). Until the first character or Backspace the whole
// line is a default: the first character replaces it; a default longer than
// the field is cut to `capacity` characters. Returns kInputAccepted,
// kInputCancelled, or the scan code of the arrow key that ended the editing
// (pc::kScanUp, kScanLeft, kScanRight, kScanDown). `text`
// (35 characters at most) receives the line at every exit, so it needs
// room for the longer of its own text and `capacity` characters.
std::int16_t EditLine(std::int16_t x, std::int16_t y, std::int16_t capacity, char* text);

// One blink of the text cursor at the cell whose corner is (x, y): shown for
// `milliseconds`, then the cell put back and as long again.
void Cursor(std::int16_t x, std::int16_t y, std::int16_t milliseconds);

}  // namespace ploterra
