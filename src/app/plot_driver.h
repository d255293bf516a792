// Graphics start-up and the plot driver: the screen's measures, the menu
// position kept across plot runs, and the one way out of the program.
#pragma once

#include <cstdint>

#include "ploterra/ploterra.h"

namespace ploterra {

// Filled by InitGraphics at every plot run; read-only elsewhere.
struct ScreenMetrics {
  std::int16_t charHeight;  // height of "H" in the default font
  std::int16_t charWidth;   // width of "W"
  std::int16_t maxX;        // largest pixel column
  std::int16_t maxY;        // largest pixel row
  std::int16_t graphError;  // result code of the initialisation
  std::int16_t graphMode;
  double aspectRatio;  // x aspect / y aspect
  std::int16_t graphDriver;
};
extern ScreenMetrics screenMetrics;

// Top left corner of the main menu; kept from one plot run to the next.
extern std::int16_t menuX;
extern std::int16_t menuY;

void InitGraphics();
[[noreturn]] void FatalExit();

}  // namespace ploterra
