// The demonstration's six curve families. All share one setup and one set of
// counters; each generator keeps its own x/y pair and differs only in its
// formula. x is accumulated by repeated addition of the step, as a plotter
// stepping along a curve would, not computed from the point's index: from
// -50 by 0.33 this gives 455 points per curve.
#include "app/demo_families.h"

#include <cmath>
#include <cstdlib>

namespace ploterra {

FamilyState familyState{};

std::int16_t DemoSetup(const char* text) {
  FamilyState& s = familyState;
  s.shiftX = std::atof(text);
  s.firstX = -50.0;
  s.lastX = 100.0;
  s.stepX = 0.33;
  s.curveOffset = 100.0;
  s.curveCount = 4;
  return 4;
}

namespace {

// One step of any generator: x and y are the generator's own pair, formula
// gives y for the current x and curve.
template <typename Formula>
std::int16_t NextPoint(double& genX, double& genY, double* x, double* y, Formula formula) {
  FamilyState& s = familyState;
  if (s.curveIndex >= s.curveCount) s.curveIndex = 0;
  genX = s.pointIndex == 0 ? s.firstX : genX + s.stepX;
  if (genX < s.firstX || genX > s.lastX) {
    s.pointIndex = 0;
    ++s.curveIndex;
    return 0;
  }
  genY = formula(genX, static_cast<double>(s.curveIndex));
  *x = genX + s.shiftX;
  *y = genY;
  ++s.pointIndex;
  return 1;
}

}  // namespace

std::int16_t SinePoints(double* x, double* y) {
  FamilyState& s = familyState;
  return NextPoint(s.sineX, s.sineY, x, y,
                   [&](double v, double i) { return std::sin(v) + (s.curveOffset / 20.0) * i; });
}

std::int16_t TangentPoints(double* x, double* y) {
  FamilyState& s = familyState;
  return NextPoint(s.tangentX, s.tangentY, x, y,
                   [&](double v, double i) { return std::tan(v) + i * s.curveOffset; });
}

std::int16_t LinePoints(double* x, double* y) {
  FamilyState& s = familyState;
  return NextPoint(s.lineX, s.lineY, x, y,
                   [&](double v, double i) { return 5.0 * v + i * s.curveOffset; });
}

std::int16_t CosinePoints(double* x, double* y) {
  FamilyState& s = familyState;
  return NextPoint(s.cosineX, s.cosineY, x, y,
                   [&](double v, double i) { return std::cos(v) + i * s.curveOffset; });
}

std::int16_t CubicSinePoints(double* x, double* y) {
  FamilyState& s = familyState;
  return NextPoint(s.cubicX, s.cubicY, x, y, [&](double v, double i) {
    return std::sin(v) * 0.01 * v * v * v + i * s.curveOffset;
  });
}

std::int16_t ParabolaPoints(double* x, double* y) {
  FamilyState& s = familyState;
  return NextPoint(s.parabolaX, s.parabolaY, x, y,
                   [&](double v, double i) { return 0.1 * v * v + i * s.curveOffset; });
}

const DemoFamily kDemoFamilies[6] = {
    {SinePoints, 3.1, -1.1, 13.6, 16.1, 5.0, 10.0},
    {TangentPoints, -22.222, -111.111, 106.666, 555.555, 0.0, 0.0},
    {LinePoints, -33.333, -111.111, 106.666, 555.555, 0.0, 0.0},
    {CosinePoints, -44.444, -111.111, 106.666, 555.555, 0.0, 0.0},
    {CubicSinePoints, -55.555, -111.111, 106.666, 555.555, 0.0, 0.0},
    {ParabolaPoints, -66.666, -111.111, 106.666, 555.555, 0.0, 0.0},
};

}  // namespace ploterra
