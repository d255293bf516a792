// RunPlot with callables: the plot engine calls plain function pointers all
// the way down, so the callables of the run in progress are kept here and
// reached through two fixed functions. One plot run at a time; the
// callables of an outer run come back when an inner one ends.
#include <cstdint>
#include <utility>

#include "ploterra/ploterra.h"

namespace ploterra {
namespace {

// Written only by RunPlotWith.
struct CurrentCallables {
  FamilySetupFunction setup;
  PointFunction next;
};
CurrentCallables current;

std::int16_t CallSetup(const char* text) {
  return current.setup(text);
}

std::int16_t CallNext(double* x, double* y) {
  return current.next(x, y);
}

}  // namespace

void RunPlotWith(double xMin, double yMin, double xMax, double yMax, ScaleKind xKind,
                 ScaleKind yKind, double xCross, double yCross, FamilySetupFunction setup,
                 PointFunction next) {
  struct Restore {
    CurrentCallables saved;
    ~Restore() { current = std::move(saved); }
  } restore{std::exchange(current, CurrentCallables{std::move(setup), std::move(next)})};
  RunPlot(xMin, yMin, xMax, yMax, xKind, yKind, xCross, yCross, CallSetup, CallNext);
}

}  // namespace ploterra
