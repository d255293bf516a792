// Placeholder until the window backend lands.
#include "platform/backend_window.h"

namespace ploterra::pc {
std::unique_ptr<Backend> MakeWindowBackend(const MachineOptions&) { return nullptr; }
}  // namespace ploterra::pc
