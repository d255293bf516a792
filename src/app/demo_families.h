// The demonstration's six curve families: one setup shared by all, and a
// point generator each.
#pragma once

#include <cstdint>

#include "ploterra/ploterra.h"

namespace ploterra {

struct FamilyState {
  double sineX, sineY;
  double tangentX, tangentY;
  double lineX, lineY;
  double cosineX, cosineY;
  double cubicX, cubicY;
  double parabolaX, parabolaY;
  std::int16_t curveCount;
  double shiftX;
  double lastX;
  std::int16_t curveIndex;
  std::int16_t pointIndex;
  double stepX;
  double firstX;
  double curveOffset;
};
extern FamilyState familyState;

std::int16_t DemoSetup(const char* text);
std::int16_t SinePoints(double* x, double* y);
std::int16_t TangentPoints(double* x, double* y);
std::int16_t LinePoints(double* x, double* y);
std::int16_t CosinePoints(double* x, double* y);
std::int16_t CubicSinePoints(double* x, double* y);
std::int16_t ParabolaPoints(double* x, double* y);

// The plot values of each family, as the demonstration runs it (both axes
// linear); family k answers the digit k + 1.
struct DemoFamily {
  PointGenerator next;
  double xMin, yMin, xMax, yMax;
  double xCross, yCross;
};
extern const DemoFamily kDemoFamilies[6];

}  // namespace ploterra
