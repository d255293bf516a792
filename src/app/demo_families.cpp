#include "app/demo_families.h"

namespace ploterra {
FamilyState familyState{};
std::int16_t DemoSetup(const char*) { return 4; }
std::int16_t SinePoints(double*, double*) { return 0; }
std::int16_t TangentPoints(double*, double*) { return 0; }
std::int16_t LinePoints(double*, double*) { return 0; }
std::int16_t CosinePoints(double*, double*) { return 0; }
std::int16_t CubicSinePoints(double*, double*) { return 0; }
std::int16_t ParabolaPoints(double*, double*) { return 0; }
}  // namespace ploterra
