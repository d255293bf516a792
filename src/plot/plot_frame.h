// The plot frame: the pixel rectangle the plot engine maps world values
// into. Edges inclusive; rows grow downwards.
#pragma once

#include <cstdint>

namespace ploterra {

struct PlotFrame {
  std::int16_t left;
  std::int16_t top;
  std::int16_t right;
  std::int16_t bottom;
  std::int16_t width;   // right - left
  std::int16_t height;  // bottom - top
};
extern PlotFrame plotFrame;  // written only by LayoutPlotFrame

void LayoutPlotFrame();

}  // namespace ploterra
