#include "ui/warning.h"

#include "platform/machine.h"

namespace ploterra {
void Warning(const char*, WarningKind) {}
void OutOfMemory(const char*) { pc::Exit(1); }
}  // namespace ploterra
