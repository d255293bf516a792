// Ploterra: an interactive plotter for families of curves.
//
// A calling program needs this header and the ploterra library only. RunPlot
// runs one plot run: it switches to the graphics screen, lets the user work
// from the main menu, and returns in text mode when the user asks for a new
// curve family. The process ends with status 1 when the user leaves the
// program from the menu or when the plot values cannot be used.
#pragma once

#include <cstdint>

namespace ploterra {

// Scale of one axis. Any other value is refused when the plot starts.
using ScaleKind = std::int16_t;
inline constexpr ScaleKind Linear = 0;
inline constexpr ScaleKind Logarithmic = 1;

// Prepares a curve family from the text the user confirmed (at most 17
// characters) and returns the number of curves in it.
using FamilySetup = std::int16_t (*)(const char* text);

// Writes the next point of the current curve through x and y and returns 1,
// or returns 0 without writing when the current curve has no more points;
// the call after a 0 yields the first point of the next curve.
using PointGenerator = std::int16_t (*)(double* x, double* y);

// xMin, xMax: world x at the left and right frame edges; yMin, yMax: world y
// at the bottom and top edges; xCross, yCross: where the two axes cross.
void RunPlot(double xMin, double yMin, double xMax, double yMax, ScaleKind xKind,
             ScaleKind yKind, double xCross, double yCross, FamilySetup setup,
             PointGenerator next);

}  // namespace ploterra
