// The window backend lives in a module of its own (libploterra_window.so,
// with SDL2 and X11), loaded only when a window is opened: a headless run
// never loads a graphical library.
//
// A room of the backends (platform/backends/*): the window module's loader,
// in the core. Backends include the graphics, machine and files rooms and
// the backends' view and terminal; never the start-up, which chooses among
// them.
#pragma once

#include <memory>
#include <string>

#include "platform/machine/backend.h"
#include "platform/machine/machine_options.h"

namespace ploterra::pc {

// The module's entry point: a started window backend (the caller owns it),
// or nullptr after a line on standard error when no window can be opened.
// `core` is the loader's kWindowModuleCore: the module refuses a core other
// than the one it is linked with (a program that carries a static copy).
using WindowModuleEntry = Backend* (*)(const MachineOptions* options, const void* core);
inline constexpr const char* kWindowModuleEntryName = "ploterra_window_backend";
extern const char kWindowModuleCore[];

// Loads the module from the directory of the core library and opens the
// window. nullptr with a one-line *error when the module cannot be loaded;
// nullptr with an empty *error when the window cannot be opened (the module
// has printed why).
std::unique_ptr<Backend> LoadWindowBackend(const MachineOptions& options, std::string* error);

}  // namespace ploterra::pc
