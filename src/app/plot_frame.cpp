/*
 * Holds the plot frame record and its layout call, which changes nothing.
 */
#include "app/plot_frame.h"

namespace ploterra {
// Starts with every member zero, the value ResetProgramState puts back.
PlotFrame plotFrame{};
void LayoutPlotFrame() {}
}  // namespace ploterra
