// Graphics start-up (it fills the screen's measures) and the plot driver,
// with the menu position kept across plot runs.
#pragma once

#include <cstdint>

#include "ploterra/ploterra.h"
#include "ui/fatal_exit.h"
#include "ui/screen_metrics.h"

namespace ploterra {

// Top left corner of the main menu; kept from one plot run to the next.
extern std::int16_t menuX;
extern std::int16_t menuY;

void InitGraphics();

}  // namespace ploterra
