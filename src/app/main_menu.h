// The main menu loop of a plot run.
#pragma once

#include <cstdint>

#include "plot/plot_values.h"
#include "ploterra/ploterra.h"

namespace ploterra {

void MainMenu(std::int16_t* menuXRef, std::int16_t* menuYRef, const PlotValues& plot,
              FamilySetup setup, PointGenerator next);
void HideShowMenu(int key);

}  // namespace ploterra
