#include "app/plot_driver.h"

#include "platform/machine.h"

namespace ploterra {
ScreenMetrics screenMetrics{};
std::int16_t menuX = 0;
std::int16_t menuY = 0;
void InitGraphics() {}
void FatalExit() { pc::Exit(1); }
void RunPlot(double, double, double, double, ScaleKind, ScaleKind, double, double, FamilySetup,
             PointGenerator) {}
}  // namespace ploterra
