#include "ui/mouse.h"

namespace ploterra {
pc::MouseBlock mouseBlock{};
std::uint16_t MouseReset(std::int16_t*) { return 0; }
void MouseShow() {}
void MouseHide() {}
std::int16_t MouseStatus(std::int16_t*, std::int16_t*) { return 0; }
void MouseSetPos(std::int16_t, std::int16_t) {}
void MouseSetXRange(std::int16_t, std::int16_t) {}
void MouseSetYRange(std::int16_t, std::int16_t) {}
void DetectMouse() {}
}  // namespace ploterra
