// resonance: the amplitude of a driven, damped oscillator against the
// driving frequency, one curve for each of four dampings, on logarithmic
// axes. Typing d=0.05 at "Horiz.shift ?" draws the curves with another
// damping step. It takes the emulated PC's options (--headless, --script,
// ...) on its command line.
#include <ploterra/families.h>
#include <ploterra/ploterra.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  ploterra::FamilyRequest request;
  request.formulas = {"1 / sqrt((1 - x^2)^2 + (2*(k + 1)*d*x)^2)"};
  request.curves = 4;
  request.parameters = {{"d", 0.1}};
  request.x = ploterra::AxisRange{0.1, 10};
  request.xLog = request.yLog = true;

  ploterra::CurveFamily family;
  std::string error;
  if (!ploterra::MakeFamily(request, &family, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  if (int status = ploterra::StartMachine(argc, argv); status != ploterra::kStarted) {
    return status;
  }
  ploterra::ListCurves(family);  // each damping with its curve's colour
  // Returns when the user picks "New curve"; "Exit to DOS" ends the process.
  ploterra::RunPlot(family);
  ploterra::StopMachine();
}
