// The curve benchmark's pass in the browser: each demonstration family's
// pass (4 curves of 455 points mapped, clipped and drawn on the headless
// screen) timed with the browser's clock, for a figure beside the native
// BM_CurvePass. Prints one line a family: "curve_pass FAMILY MICROSECONDS".
#include <emscripten.h>

#include <cstdio>

#include "../bench_screen.h"
#include "app/demo_families.h"
#include "plot/axis_scale.h"
#include "plot/curve_builder.h"

namespace ploterra {
namespace {

double PassMicroseconds(const DemoFamily& f) {
  SetScale(f.xMin, f.yMin, f.xMax, f.yMax, Linear, Linear, f.xCross, f.yCross);
  // Warm up, then take the best of several rounds: the figure is the
  // pass's own cost, not the browser's pauses.
  double best = 1e30;
  for (int round = 0; round < 7; ++round) {
    constexpr int kPasses = 200;
    const double start = emscripten_get_now();
    for (int i = 0; i < kPasses; ++i) {
      const std::int16_t count = DemoSetup("0");
      DrawCurvePass(f.xMin, f.yMin, count, f.next);
    }
    const double each = (emscripten_get_now() - start) * 1000.0 / kPasses;
    if (round > 0 && each < best) best = each;
  }
  return best;
}

}  // namespace
}  // namespace ploterra

int main() {
  namespace p = ploterra;
  p::StartBenchScreen();
  for (int family = 0; family < 6; ++family) {
    std::printf("curve_pass %d %.1f\n", family, p::PassMicroseconds(p::kDemoFamilies[family]));
  }
  std::printf("curve_pass done\n");
  return 0;
}
