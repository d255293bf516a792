// The marker engine: ticks, numeric labels and dotted grid lines along one
// axis for a sequence of world values, added or multiplied step by step,
// with the choice of keeping them or taking them off again.
//
// Limits: a value whose label would not fit is skipped with a flash; a
// sequence ends when its next value no longer moves toward the far end of
// its range, or after kMaxMarkerValues values, whichever comes first.
#pragma once

#include <cstdint>

#include "ploterra/ploterra.h"

namespace ploterra {

// Which axis the markers go along.
using MarkerAxis = std::int16_t;  // 0: X (below the bottom edge), 1: Y (left of the left edge)

// How the step goes from one value to the next.
using StepMode = std::int16_t;
inline constexpr StepMode Addition = 0;
inline constexpr StepMode Multiplication = 1;

// The most values one pass looks at. The frame has room for fewer than a
// hundred labels; a sequence that is still going after this many values is
// one that creeps (a tiny step, or values closing in on zero) and would only
// flash "Search place" for minutes.
inline constexpr int kMaxMarkerValues = 4096;

// Puts markers along `axis` for the values from `begin` to `end` (either
// order) by `shift`, added (Addition, any stepMode but Multiplication) or
// multiplied (Multiplication), with a dotted grid line each when gridOn.
// The values map through axisScale, its scale and kind; xMin and yMin
// are the world values at the left and bottom frame edges. Then asks at
// (menuX, menuY) whether to keep them ("O'K") or take them off ("Erase
// markers", Esc), which draws every line again in exclusive-or mode and
// blanks every label. Equal ends and a step that goes nowhere are refused
// with an Alert, nothing drawn. On return: copy mode, default font
// horizontal size 1, left/top justification, the colour found on entry.
void DrawMarkers(std::int16_t menuX, std::int16_t menuY, double xMin, double yMin, MarkerAxis axis,
                 StepMode stepMode, bool gridOn, double begin, double end, double shift);

}  // namespace ploterra
