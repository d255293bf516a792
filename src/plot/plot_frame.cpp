// Lays out the screen at the start of every plot run: full-screen viewport,
// cyan background, the white screen border, and the plot frame. The left and
// bottom margins are 12.5 character heights (room for vertical labels and
// the markers' labels), the top and right margins one and a half character
// sizes; the left margin is measured in heights, not widths, like the top.
#include "plot/plot_frame.h"

#include "platform/graphics.h"
#include "ui/screen_metrics.h"

namespace ploterra {

PlotFrame plotFrame{};

void LayoutPlotFrame() {
  const ScreenMetrics& m = screenMetrics;
  gfx::setviewport(0, 0, m.maxX, m.maxY, true);
  gfx::setbkcolor(gfx::kCyan);
  gfx::rectangle(0, 0, m.maxX, m.maxY);

  PlotFrame& f = plotFrame;
  f.left = static_cast<std::int16_t>(m.charHeight * 12.5 + 1.0);
  f.right = static_cast<std::int16_t>(m.maxX - m.charWidth * 1.5);
  f.bottom = static_cast<std::int16_t>(m.maxY - m.charHeight * 12.5 - 1.0);
  f.top = static_cast<std::int16_t>(m.charHeight * 1.5);
  f.width = static_cast<std::int16_t>(f.right - f.left);
  f.height = static_cast<std::int16_t>(f.bottom - f.top);
}

}  // namespace ploterra
