// The browser backend (WebAssembly): the emulated PC on a web page. The
// screen is a canvas, keys and the mouse come from the page's events, the
// speaker is a square wave of Web Audio, the clock is the browser's local
// time. Built only by the browser build.
//
// A room of the backends (platform/backends/*): the browser backend and its
// keys, built only for the page. Backends include the graphics, machine and
// files rooms and the backends' view and terminal; never the start-up, which
// chooses among them.
#pragma once

#include <memory>

#include "platform/machine/backend.h"
#include "platform/machine/machine_options.h"

namespace ploterra::pc {

// The live page: real time, the user's keys and mouse.
std::unique_ptr<Backend> MakeBrowserBackend(const MachineOptions& options);

// A replayed script on the page: the headless machine (virtual time, the
// script's input) with its picture shown in the canvas as it runs.
std::unique_ptr<Backend> ShowReplayOnPage(std::unique_ptr<Backend> headless);

}  // namespace ploterra::pc
