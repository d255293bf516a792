// The eight plot values of a plot run, as the calling program handed them to
// RunPlot: the range, the scale kind of each axis, and where the axes cross.
// Procedures take them by const reference: none of them changes a value.
#pragma once

#include "ploterra/ploterra.h"

namespace ploterra {

struct PlotValues {
  double xMin, yMin;
  double xMax, yMax;
  ScaleKind xKind, yKind;
  double xCross, yCross;
};

}  // namespace ploterra
