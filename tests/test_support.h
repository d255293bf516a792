// Helpers shared by the tests: a headless machine in graphics mode, runs
// that end through the machine's exit, and snapshots of the screen.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "app/plot_driver.h"
#include "platform/framebuffer.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/machine.h"
#include "plot/plot_frame.h"

namespace ploterra::test {

// A headless machine with the graphics started as a plot run starts them:
// metrics filled, and (when layout is true) the frame laid out.
inline void StartGraphics(pc::MachineOptions options = {}, bool layout = true) {
  pc::StartHeadless(options);
  InitGraphics();
  if (layout) LayoutPlotFrame();
}

// Runs fn; the exit status when it ended the program, -1 when it returned.
inline int ExitStatusOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const pc::ProgramExit& exit) {
    return exit.status;
  }
  return -1;
}

inline std::vector<std::uint8_t> Snapshot() {
  const gfx::Framebuffer& fb = gfx::framebuffer();
  return {fb.pixels, fb.pixels + fb.width * fb.height};
}

// Fills the screen with a busy, lopsided pattern of all 16 colours, so that a
// pop-up that restores the wrong pixels shows it.
inline void PaintNoise() {
  const int w = gfx::getmaxx() + 1;
  const int h = gfx::getmaxy() + 1;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) gfx::putpixel(x, y, (x * 7 + y * 13 + (x * y) % 5) & 15);
  }
}

}  // namespace ploterra::test
