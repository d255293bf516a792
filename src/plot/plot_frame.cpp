// Lays out the screen at the start of every plot run: full-screen viewport,
// cyan background, the white screen border, and the plot frame. The left and
// bottom margins are 12.5 character heights (room for vertical labels and
// the markers' labels), the top and right margins one and a half character
// sizes; the left margin is measured in heights, not widths, like the top.
#include "plot/plot_frame.h"

#include "platform/graphics/graphics.h"
#include "ui/screen_metrics.h"

namespace ploterra {

PlotFrame plotFrame{};

void LayoutPlotFrame() {
  const ScreenMetrics& m = screenMetrics;
  gfx::setviewport(0, 0, m.maxX, m.maxY, true);
  gfx::setbkcolor(gfx::kCyan);
  gfx::rectangle(0, 0, m.maxX, m.maxY);

  const int left = static_cast<int>(m.charHeight * 12.5 + 1.0);
  const int right = static_cast<int>(m.maxX - m.charWidth * 1.5);
  const int bottom = static_cast<int>(m.maxY - m.charHeight * 12.5 - 1.0);
  const int top = static_cast<int>(m.charHeight * 1.5);
  // The record is 16-bit: narrowed here, once.
  auto narrow = [](int v) { return static_cast<std::int16_t>(v); };
  plotFrame = {narrow(left),   narrow(top),          narrow(right),
               narrow(bottom), narrow(right - left), narrow(bottom - top)};
}

}  // namespace ploterra
