// Helpers shared by the tests, the fuzz targets and the window test's
// comparer: a headless machine with the graphics started (as a plot run
// starts them, or the graphics library alone), runs that end through the
// machine's exit, copies of the screen and their pixels, busy screens to
// draw over, and the cues the speaker played. One namespace, ploterra::test,
// which leaves GoogleTest's ::testing in plain view.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/plot_driver.h"
#include "platform/backends/headless/headless.h"
#include "platform/graphics/framebuffer.h"
#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"
#include "plot/plot_frame.h"

namespace ploterra::test {

// A headless machine with the graphics started as a plot run starts them:
// metrics filled, and (when layout is true) the frame laid out.
inline void StartGraphics(pc::MachineOptions options = {}, bool layout = true) {
  pc::StartHeadless(options);
  InitGraphics();
  if (layout) LayoutPlotFrame();
}

// The same for the plot engine's and the input box's tests: exits caught,
// the screen cleared, no plot frame laid out yet.
inline void StartScreen() {
  pc::MachineOptions options;
  options.callerCatchesExit = true;
  StartGraphics(options, false);
}

// The graphics library alone, started by detection on a headless machine
// with the given adapter, without the plot run's metrics.
inline void StartGraphicsLibrary(pc::Adapter adapter = pc::Adapter::kVga) {
  pc::MachineOptions options;
  options.adapter = adapter;
  options.callerCatchesExit = true;
  pc::StartHeadless(options);
  gfx::ResetGraphics();
  int driver = gfx::kDetect, mode = 0;
  gfx::initgraph(&driver, &mode, "");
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

// A hand-written script with a sync before each line: every action comes
// once the program has taken the one before it and waits for input, as a
// user's does (script lines otherwise take effect at their time, and a
// click nobody is watching for is gone).
inline std::string Synced(const std::string& script) {
  std::string synced;
  std::size_t start = 0;
  while (start < script.size()) {
    std::size_t end = script.find('\n', start);
    if (end == std::string::npos) end = script.size();
    synced += "sync\n" + script.substr(start, end - start) + "\n";
    start = end + 1;
  }
  return synced;
}

// A copy of the screen, one palette index a pixel, row by row.
using Screen = std::vector<std::uint8_t>;

inline Screen Snapshot() {
  const gfx::Framebuffer& fb = gfx::framebuffer();
  return {fb.pixels, fb.pixels + fb.width * fb.height};
}

inline int PixelOf(const Screen& screen, int x, int y) {
  return screen[static_cast<std::size_t>(y) * gfx::framebuffer().width + x];
}

// Pixels of the rectangle (inclusive, cut to the screen) where the two
// screens differ.
inline int DifferencesIn(const Screen& a, const Screen& b, int x1, int y1, int x2, int y2) {
  const gfx::Framebuffer& fb = gfx::framebuffer();
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, fb.width - 1);
  y2 = std::min(y2, fb.height - 1);
  int count = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) count += PixelOf(a, x, y) != PixelOf(b, x, y);
  }
  return count;
}

using Pixels = std::vector<std::pair<int, int>>;

// Every non-zero pixel of the screen as (x, y), row by row.
inline Pixels SetPixels() {
  const gfx::Framebuffer& fb = gfx::framebuffer();
  Pixels out;
  for (int y = 0; y < fb.height; ++y) {
    for (int x = 0; x < fb.width; ++x) {
      if (fb.pixels[y * fb.width + x] != 0) out.emplace_back(x, y);
    }
  }
  return out;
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

// A screen of every colour in a pattern that repeats neither in 8 nor in 16
// columns, for the graphics library's byte and plane boundaries.
inline void FillPattern() {
  for (int y = 0; y <= gfx::getmaxy(); ++y) {
    for (int x = 0; x <= gfx::getmaxx(); ++x) gfx::putpixel(x, y, (x * 7 + y * 3 + x / 5) % 16);
  }
}

// The cues in the speaker log, by the first tone of each: "rising",
// "short", "warble", or the frequency for anything else.
inline std::vector<std::string> Cues() {
  std::vector<std::string> cues;
  bool inCue = false;
  for (const pc::SpeakerEvent& event : pc::SpeakerLog()) {
    if (event.hz == 0) {
      inCue = false;
    } else if (!inCue && event.hz > 18) {
      inCue = true;
      switch (event.hz) {
        case 600:
          cues.push_back("rising");
          break;
        case 1300:
          cues.push_back("short");
          break;
        case 300:
          cues.push_back("warble");
          break;
        default:
          cues.push_back(std::to_string(event.hz));
      }
    }
  }
  return cues;
}

}  // namespace ploterra::test
