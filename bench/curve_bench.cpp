// One pass of each demonstration family through the curve builder's
// drawing: 4 curves of 455 points, each mapped, clipped to the frame and
// drawn, on the headless 640 x 480 screen with the family's own scale.
#include <benchmark/benchmark.h>

#include "app/demo_families.h"
#include "bench_screen.h"
#include "plot/axis_scale.h"
#include "plot/curve_builder.h"

namespace ploterra {
namespace {

void BM_CurvePass(benchmark::State& state) {
  const DemoFamily& f = kDemoFamilies[state.range(0)];
  StartBenchScreen();
  SetScale(f.xMin, f.yMin, f.xMax, f.yMax, Linear, Linear, f.xCross, f.yCross);
  for (auto _ : state) {
    const std::int16_t count = DemoSetup("0");
    DrawCurvePass(f.xMin, f.yMin, count, f.next);
  }
  state.SetItemsProcessed(state.iterations() * 4 * 455);
}
BENCHMARK(BM_CurvePass)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ploterra
