// Benchmarks of the machine around the plotter: turning the framebuffer into
// the window's ARGB pixels, and a whole headless plot run of the first
// demonstration family.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/demo_families.h"
#include "platform/backends/headless/headless.h"
#include "platform/backends/view/window_view.h"
#include "platform/graphics/framebuffer.h"
#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"
#include "ploterra/ploterra.h"

namespace ploterra {
namespace {

void BM_FramebufferToArgb(benchmark::State& state) {
  pc::StartHeadless();
  int driver = gfx::kDetect, mode = 0;
  gfx::initgraph(&driver, &mode, "");
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) gfx::putpixel(x, y, (x ^ y) & 15);
  std::vector<std::uint32_t> argb(640 * 480);
  for (auto _ : state) {
    pc::ConvertToArgb(gfx::framebuffer(), argb.data(), 640);
    benchmark::DoNotOptimize(argb.data());
  }
}
BENCHMARK(BM_FramebufferToArgb)->Unit(benchmark::kMicrosecond);

// The whole window picture at scale 2 (1280 x 960) from a screen of each
// height: 480 rows are doubled, 350 (graphics) and 400 (text) rows blended
// where they meet inside a window row.
void BM_ScaleToWindow(benchmark::State& state) {
  const int height = static_cast<int>(state.range(0));
  std::vector<std::uint32_t> screen(640 * 480);
  for (int i = 0; i < 640 * 480; ++i) screen[i] = gfx::kPaletteRgb[(i ^ (i / 640)) & 15];
  const pc::Placement placement = pc::PlacePicture(1280, 960);
  const pc::Area whole{placement.x, placement.y, placement.width, placement.height};
  std::vector<std::uint32_t> out(static_cast<std::size_t>(1280) * 960);
  for (auto _ : state) {
    pc::ScaleToWindow(placement, 640, height, screen.data(), 640, whole, out.data(), 1280);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_ScaleToWindow)->Arg(480)->Arg(350)->Arg(400);

// A console write on the text screen: the prompt's line written, the screen
// scrolled once it is full, and the cells that changed drawn again.
void BM_TextScreenWrite(benchmark::State& state) {
  pc::StartHeadless();
  for (auto _ : state) {
    pc::ConsoleWrite("Enter number of curve [1]...[6]\n");
    benchmark::DoNotOptimize(gfx::framebuffer().pixels);
  }
}
BENCHMARK(BM_TextScreenWrite);

// Start-up, the mouse's flash, the frame, one "Build curves" pass of four
// curves, then "New curve": a whole plot run in virtual time.
void BM_HeadlessFirstFamilyPlotRun(benchmark::State& state) {
  for (auto _ : state) {
    // The pass draws its curves to the end, which leaves the family's
    // counters where a fresh program has them: every run does the same work.
    pc::StartHeadless();
    pc::AppendScriptText("key F1\nkey Enter\nkey Esc\nkey F7\n");
    RunPlot(3.1, -1.1, 13.6, 16.1, Linear, Linear, 5.0, 10.0, DemoSetup, SinePoints);
  }
}
BENCHMARK(BM_HeadlessFirstFamilyPlotRun)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ploterra
