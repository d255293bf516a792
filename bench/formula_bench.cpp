// The formula family's costs: one formula evaluated at one point (the
// parser's bytecode), one pass of a 4-curve formula family through the
// curve builder, and the table reader on a million rows held in memory.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "app/data_table.h"
#include "app/formula.h"
#include "bench_screen.h"
#include "plot/axis_scale.h"
#include "plot/curve_builder.h"
#include "ploterra/families.h"

namespace ploterra {
namespace {

// The benchmark's argument, 0 to 2, picks one of these formulas; it is also the label of the
// result.
const char* const kFormulas[] = {"sin(x) + 5*k", "a*x^3 - 2*x + k",
                                 "sqrt(abs(x)) * cos(3*x) + ln(1 + x^2)"};

void BM_FormulaEvaluation(benchmark::State& state) {
  FormulaVariables variables;
  SetFormulaParameter(&variables, "a", 0.5);
  CompiledFormula formula;
  std::string error;
  // Compiling happens once, before the timed loop. The 1 is the formula's number, and a refused
  // formula skips this benchmark with the parser's message.
  if (!CompileFormula(kFormulas[state.range(0)], 1, &variables, &formula, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  // Summing every value and passing the sum to DoNotOptimize stops the compiler from dropping the
  // evaluations.
  double sum = 0;
  double x = -10;
  for (auto _ : state) {
    variables.x = x;
    sum += EvaluateFormula(formula);
    // x sweeps from -10 to just past 10 in steps of 0.01, about 2000 points, and then starts over
    // at -10, so the timing covers a spread of inputs.
    x = x > 10 ? -10 : x + 0.01;
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(kFormulas[state.range(0)]);
}
BENCHMARK(BM_FormulaEvaluation)->DenseRange(0, 2)->Unit(benchmark::kNanosecond);

// BenchSetup and BenchNext take no family argument, so they reach the family through this pointer.
// It must be set before the pass starts.
CurveFamily* benchFamily = nullptr;

std::int16_t BenchSetup(const char* text) {
  return SetupFamily(*benchFamily, text);
}
std::int16_t BenchNext(double* x, double* y) {
  return NextFamilyPoint(*benchFamily, x, y);
}

// The first family's plot values with the formula of its curves.
void BM_FormulaCurvePass(benchmark::State& state) {
  FamilyRequest request;
  request.formulas = {"sin(x) + 5*k"};
  request.curves = 4;
  request.x = AxisRange{3.1, 13.6};
  request.y = AxisRange{-1.1, 16.1};
  request.cross = {{5, 10}};
  CurveFamily family;
  std::string error;
  if (!MakeFamily(request, &family, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  // The family lives on this function's stack, so the pointer is valid only until the benchmark
  // returns.
  benchFamily = &family;
  StartBenchScreen();
  SetScale(family.xMin, family.yMin, family.xMax, family.yMax, family.xKind, family.yKind,
           family.xCross, family.yCross);
  for (auto _ : state) DrawCurvePass(family.xMin, family.yMin, BenchSetup("0"), BenchNext);
  state.SetItemsProcessed(state.iterations() * 4 * 527);
}
BENCHMARK(BM_FormulaCurvePass)->Unit(benchmark::kMicrosecond);

void BM_TableRead(benchmark::State& state) {
  // The text is built once, outside the timing: a header, then a million rows of four numbers each
  // printed with up to 15 significant digits.
  std::string text = "x,a,b,c\n";
  char row[128];
  for (int i = 0; i < 1'000'000; ++i) {
    const double x = i * 0.001;
    std::snprintf(row, sizeof row, "%.15g,%.15g,%.15g,%.15g\n", x, std::sin(x), 2 * std::cos(x),
                  x * 0.001);
    text += row;
  }
  for (auto _ : state) {
    DataTable table;
    DataReader reader;
    // As the fuzz target's layout gives it, separator 0 lets the reader guess the separator, and
    // an empty column list keeps every column.
    StartDataReader(&reader, &table, 0, {});
    // The text is fed in 1 MiB pieces, and the last piece holds the remainder. A piece may end in
    // the middle of a row.
    for (std::size_t at = 0; at < text.size(); at += 1 << 20) {
      FeedDataReader(&reader, text.data() + at, std::min<std::size_t>(1 << 20, text.size() - at));
    }
    FinishDataReader(&reader);
    benchmark::DoNotOptimize(table.rows);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_TableRead)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ploterra
