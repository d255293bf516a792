// Shared by the plot engine's and the input box's tests: a fresh headless
// screen, pixels and regions of screen copies, and the cues the speaker
// played.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/framebuffer.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "test_support.h"

namespace ploterra::plottest {

// A headless machine in graphics mode with screenMetrics filled as a plot
// run fills them; the screen is cleared and no plot frame laid out yet.
inline void StartScreen() {
  pc::MachineOptions options;
  options.callerCatchesExit = true;
  test::StartGraphics(options, false);
}

using test::ExitStatusOf;
using Screen = std::vector<std::uint8_t>;

inline Screen CopyScreen() {
  return test::Snapshot();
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

}  // namespace ploterra::plottest
