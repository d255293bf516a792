// The main menu loop of a plot run.
#pragma once

#include <cstdint>

#include "ploterra/ploterra.h"

namespace ploterra {

void MainMenu(std::int16_t* menuXRef, std::int16_t* menuYRef, double xMin, double yMin, double xMax,
              double yMax, ScaleKind xKind, ScaleKind yKind, double xCross, double yCross,
              FamilySetup setup, PointGenerator next);
void HideShowMenu(int key);

}  // namespace ploterra
