// The window backend (SDL2): the only code that touches SDL. The window
// shows the emulated screen in text and graphics mode, or, with
// --console terminal, graphics mode only, text mode being the terminal the
// program was started from.
//
// A room of the backends (platform/backends/*): the window module, built
// whole into libploterra_window.so. Backends include the graphics, machine
// and files rooms and the backends' view and terminal; never the start-up,
// which chooses among them.
#pragma once

#include <memory>

#include "platform/machine/backend.h"
#include "platform/machine/machine_options.h"

namespace ploterra::pc {

// nullptr, after a line on standard error, when there is no display to open
// a window on.
std::unique_ptr<Backend> MakeWindowBackend(const MachineOptions& options);

}  // namespace ploterra::pc
