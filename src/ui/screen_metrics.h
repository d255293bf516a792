// The screen's measures, taken at graphics start-up of every plot run and
// read by everything that lays out what it draws.
#pragma once

#include <cstdint>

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

}  // namespace ploterra
