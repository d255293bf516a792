// Shared by the plot engine's and the input box's tests: a fresh headless
// screen with the measures of the 8 x 8 font, running a Part until the
// program ends, copies of the screen and the cues the speaker played.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/plot_driver.h"
#include "app/plot_frame.h"
#include "platform/framebuffer.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/machine.h"

namespace ploterra::testing {

// A headless machine in graphics mode with screenMetrics filled as the
// plot driver fills them. The screen is cleared; no plot frame yet.
inline void StartScreen() {
  pc::MachineOptions options;
  options.headless = true;
  options.callerCatchesExit = true;
  pc::StartHeadless(options);
  int driver = gfx::kDetect;
  int mode = 0;
  gfx::installbuiltindriver();
  gfx::initgraph(&driver, &mode, "");
  screenMetrics = {};
  screenMetrics.charHeight = static_cast<std::int16_t>(gfx::textheight("H"));
  screenMetrics.charWidth = static_cast<std::int16_t>(gfx::textwidth("W"));
  screenMetrics.maxX = static_cast<std::int16_t>(gfx::getmaxx());
  screenMetrics.maxY = static_cast<std::int16_t>(gfx::getmaxy());
  screenMetrics.graphMode = static_cast<std::int16_t>(mode);
  screenMetrics.graphDriver = static_cast<std::int16_t>(driver);
  screenMetrics.aspectRatio = 1.0;
}

// Runs a Part; the exit status when the program ended inside it (0 when
// the input ran out), -1 when it returned.
template <class Part>
int ExitStatusOf(Part part) {
  try {
    part();
  } catch (const pc::ProgramExit& exit) {
    return exit.status;
  }
  return -1;
}

using Screen = std::vector<std::uint8_t>;

inline Screen CopyScreen() {
  const gfx::Framebuffer& fb = gfx::framebuffer();
  return Screen(fb.pixels, fb.pixels + fb.width * fb.height);
}

inline int PixelOf(const Screen& screen, int x, int y) {
  return screen[static_cast<std::size_t>(y) * gfx::framebuffer().width + x];
}

// Pixels of the rectangle (inclusive) where the two screens differ.
inline int DifferencesIn(const Screen& a, const Screen& b, int x1, int y1, int x2, int y2) {
  int count = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) count += PixelOf(a, x, y) != PixelOf(b, x, y);
  }
  return count;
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

}  // namespace ploterra::testing
