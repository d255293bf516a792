// The screen the curve benchmarks draw on, native and in the page: a
// headless machine with the graphics, the screen's measures and the plot
// frame started as a plot run starts them.
#pragma once

#include "app/plot_driver.h"
#include "platform/backends/headless/headless.h"
#include "plot/plot_frame.h"

namespace ploterra {

inline void StartBenchScreen() {
  pc::MachineOptions options;
  options.headless = true;
  options.callerCatchesExit = true;
  pc::StartHeadless(options);
  InitGraphics();
  LayoutPlotFrame();
}

}  // namespace ploterra
