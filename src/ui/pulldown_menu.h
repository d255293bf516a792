// The pull-down menu through which every choice is made: a framed list of up
// to 11 rows, each labelled with its key (Esc, F1 to F10), worked with the
// keyboard or the mouse, and movable. The screen under it comes back exactly.
// The menu keeps no position of its own: the caller's corner goes in and the
// (possibly moved) corner comes back.
#pragma once

#include <cstdint>

namespace ploterra {

// One row's text with its terminating zero. A text too long for the menu is
// cut in this slot.
using MenuItemText = char[35];

// The result when the user asked for the menu to move instead of choosing.
inline constexpr std::int16_t MenuMoved = 12345;

// Shows rows 0 to last (at most 10) of items with the top left corner at
// (*x, *y) and returns the chosen row, 0 for Esc, 1 to 10 for F1 to F10
// (whether or not there is such a row), or MenuMoved with the new, not yet
// clamped, corner in *x and *y; for every other result *x and *y hold the
// corner where the menu stood. The pointer is left hidden.
std::int16_t PullDownMenu(std::int16_t* x, std::int16_t* y, std::int16_t last, MenuItemText* items);

}  // namespace ploterra
