// What the graphics library asks of the machine it is fitted in: which
// display adapter the machine has, which initgraph() detects, and a call
// that tells the machine the screen changed mode. Declared here, below the
// library, and defined by the machine (machine.cpp), so that the library
// never includes the machine, its backends or its start-up.
#pragma once

namespace ploterra::pc {

enum class Adapter { kVga, kEga, kNone };

// The adapter of the running machine (its options'), VGA when none runs.
Adapter InstalledAdapter();

// Graphics mode started, with the screen's size, or ended: the backend in
// use, if there is one, hears of it.
void ScreenModeChanged(bool graphics, int width, int height);

}  // namespace ploterra::pc
