// Helpers shared by the graphics library's tests: a VGA screen started on a
// fresh headless machine, and the screen read as a list of set pixels.
#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/framebuffer.h"
#include "platform/graphics.h"
#include "platform/headless.h"

namespace ploterra::testing {

using Pixels = std::vector<std::pair<int, int>>;

// Graphics started by detection on a headless machine with the given adapter.
inline void StartGraphics(pc::Adapter adapter = pc::Adapter::kVga) {
  pc::MachineOptions options;
  options.adapter = adapter;
  options.callerCatchesExit = true;
  pc::StartHeadless(options);
  gfx::ResetGraphics();
  int driver = gfx::kDetect, mode = 0;
  gfx::initgraph(&driver, &mode, "");
}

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

inline std::vector<std::uint8_t> ScreenCopy() {
  const gfx::Framebuffer& fb = gfx::framebuffer();
  return {fb.pixels, fb.pixels + fb.width * fb.height};
}

// A screen of every colour in a pattern that repeats neither in 8 nor in 16.
inline void FillPattern() {
  for (int y = 0; y <= gfx::getmaxy(); ++y) {
    for (int x = 0; x <= gfx::getmaxx(); ++x) gfx::putpixel(x, y, (x * 7 + y * 3 + x / 5) % 16);
  }
}

}  // namespace ploterra::testing
