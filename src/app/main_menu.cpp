// Until the pull-down menu exists, a plot run ends at any key.
#include "app/main_menu.h"

#include "platform/machine.h"

namespace ploterra {
std::int16_t clockX = 0;
std::int16_t clockY = 0;
std::int16_t clockSize = 0;

void MainMenu(std::int16_t*, std::int16_t*, double, double, double, double, ScaleKind, ScaleKind,
              double, double, FamilySetup, PointGenerator) {
  pc::ReadKey();
}
void HideShowMenu(int) {}
void WaitButtonRelease() {}
}  // namespace ploterra
