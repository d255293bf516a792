// The input box: a movable pop-up with a one-line editor for every value the
// user types, and the blinking text cursor. Callers set the default font,
// horizontal, size 1, left/top justification and copy mode beforehand.
#pragma once

#include <cstdint>

namespace ploterra {

// Shows the box with its corner at (*x, *y), lets the user edit `text` (at
// most 17 characters) and move the box with the arrow keys, and puts the
// screen back. Returns 13 (Enter, left button) or 27 (Esc, right button);
// *x, *y and `text` then hold where the box stood and the line as edited.
// Leaves the drawing colour yellow and the fill style solid light blue.
std::int16_t GetStr1(std::int16_t* x, std::int16_t* y, char* text);

// Edits `text` in a field of `capacity` cells (35 at most) whose first
// cell's corner is (x, y). Until the first character or Backspace the whole
// line is a default: the first character replaces it; a default longer than
// the field is cut to `capacity` characters. Returns 13, 27, or the scan
// code of the arrow key that ended the editing (72, 75, 77, 80). `text`
// (35 characters at most) receives the line at every exit, so it needs
// room for the longer of its own text and `capacity` characters.
std::int16_t EditLine(std::int16_t x, std::int16_t y, std::int16_t capacity, char* text);

// One blink of the text cursor at the cell whose corner is (x, y): shown for
// `milliseconds`, then the cell put back and as long again.
void Cursor(std::int16_t x, std::int16_t y, std::int16_t milliseconds);

}  // namespace ploterra
