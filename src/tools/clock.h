// The on-screen clock: a running analogue clock over the plot, moved with the
// mouse or the arrow keys and resized with Page Up and Page Down, which the
// user finally either takes away or leaves on the screen as a still picture.
#pragma once

#include <cstdint>

namespace ploterra {

// The time whose hands are on the screen, kept for the whole program run.
extern std::int16_t shownHour;
extern std::int16_t shownMinute;
extern std::int16_t shownSecond;
// False until the first clock of the program run has been drawn and greeted.
extern bool clockTunePlayed;

// Where the main menu's clock stands and how wide it is. At every entry to
// the main menu it goes back to the top right corner (PlaceClockInCorner);
// Clock then writes every move and resize back, so the next clock of the
// same main-menu visit starts where the last one ended.
struct ClockPlacement {
  std::int16_t x;  // centre
  std::int16_t y;
  std::int16_t size;  // width
};
extern ClockPlacement clockPlacement;  // written only here, in clock.cpp

// A clock ten characters wide in the top right corner, a quarter character
// from the border; needs the screen metrics of the plot run.
void PlaceClockInCorner();

// Runs the clock centred at (*centreX, *centreY), *size pixels wide, until
// the user chooses from its menu. Every move, resize and limit is written
// back, so the next clock starts where this one ended. Leaves copy mode, the
// entry colour, solid thin lines, solid black fill, the default font at
// size 1 with left/top justification and the mouse driver's pointer hidden.
void Clock(std::int16_t* centreX, std::int16_t* centreY, std::int16_t* size);

// The part of the screen (corners inclusive) that a clock centred at
// (centreX, centreY), `size` pixels wide, draws on and so saves and gives
// back: its square, and its date where that reaches past a small square,
// within the screen. The centre and size are taken as the clock's limits
// leave them.
struct ClockArea {
  int left, top, right, bottom;
};
ClockArea ClockDrawingArea(int centreX, int centreY, int size);

}  // namespace ploterra
