// Damped oscillations plotted with Ploterra: y = exp(-d t) cos(2 pi f t) for
// the frequencies f = 0.5, 1, 1.5 and 2 over 0 <= t <= 10. The damping d is
// read from the text typed when the curves are built (0.3 when the text is
// not a number). The program takes the plotter's own options, so
//
//   damped_oscillations --headless --script run.txt
//
// runs it without a window; --help lists them all.
#include <ploterra/ploterra.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// The family's state, shared by its two callbacks.
struct Damped {
  double damping = 0.3;
  int curve = 0;
  int point = 0;
};

constexpr int kCurves = 4;
constexpr int kPoints = 501;  // t = 0, 0.02, ..., 10
constexpr double kStep = 0.02;
constexpr double kTwoPi = 6.283185307179586;

}  // namespace

int main(int argc, char** argv) {
  const int started = ploterra::StartMachine(argc, argv);
  if (started != ploterra::kStarted) return started;  // --help, or a bad option

  Damped family;
  auto setup = [&family](const char* text) -> std::int16_t {
    char* end = nullptr;
    const double damping = std::strtod(text, &end);
    family.damping = end != text && std::isfinite(damping) ? damping : 0.3;
    family.curve = 0;
    family.point = 0;
    return kCurves;
  };
  auto next = [&family](double* x, double* y) -> std::int16_t {
    if (family.point == kPoints) {  // this curve is done; the next call starts the next one
      family.point = 0;
      family.curve = (family.curve + 1) % kCurves;
      return 0;
    }
    const double t = family.point++ * kStep;
    const double frequency = 0.5 * (family.curve + 1);
    *x = t;
    *y = std::exp(-family.damping * t) * std::cos(kTwoPi * frequency * t);
    return 1;
  };

  // Returns when the user asks for a new curve family; "Exit to DOS" ends
  // the process inside it with status 1.
  ploterra::RunPlot(0.0, -1.2, 10.0, 1.2, ploterra::Linear, ploterra::Linear, 0.0, 0.0, setup,
                    next);
  ploterra::StopMachine();
  return 0;
}
