// Benchmarks of the machine around the plotter: turning the framebuffer into
// the window's ARGB pixels, and a whole headless plot run of the first
// demonstration family.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/demo_families.h"
#include "platform/framebuffer.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/machine.h"
#include "platform/window_view.h"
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

// Start-up, the mouse's flash, the frame, one "Build curves" pass of four
// curves, then "New curve": a whole plot run in virtual time.
void BM_HeadlessFirstFamilyPlotRun(benchmark::State& state) {
  for (auto _ : state) {
    pc::StartHeadless();
    familyState = FamilyState{};
    pc::AppendScriptText("key F1\nkey Enter\nkey Esc\nkey F7\n");
    RunPlot(3.1, -1.1, 13.6, 16.1, Linear, Linear, 5.0, 10.0, DemoSetup, SinePoints);
  }
}
BENCHMARK(BM_HeadlessFirstFamilyPlotRun)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ploterra
