// The curve builder: asks for a text in the input box, hands it to the
// family's setup, then draws every curve of the family point by point,
// each segment clipped to the plot frame; and asks again until Esc.
#pragma once

#include <cstdint>

#include "ploterra/ploterra.h"

namespace ploterra {

// *x, *y: where the input box opens; on return where the user left it.
// The scales and their kinds are taken from axisScale as they stand, so the
// curves follow the axes as the user last set them.
void BuildCurves(std::int16_t* x, std::int16_t* y, double xMin, double yMin, FamilySetup setup,
                 PointGenerator next);

// One pass: draws `count` curves of `next` with the current axisScale,
// each clipped to plotFrame, in the curves' colours.
void DrawCurvePass(double xMin, double yMin, std::int16_t count, PointGenerator next);

// Colour of the curve numbered from 1 within a pass.
int CurveColour(int curve);

}  // namespace ploterra
