// The demonstration: sets up the emulated PC from the command line, prints
// the banner, and runs one plot run for each curve family the user picks.
// The loop itself never ends the program: it ends through the plotter's own
// exits, the end of input in text mode, or a failed graphics start-up.
#include <cstdio>
#include <string>

#include "app/demo_families.h"
#include "platform/machine.h"
#include "platform/machine_setup.h"
#include "ploterra/ploterra.h"

namespace {

using ploterra::PointGenerator;

struct Family {
  PointGenerator next;
  double xMin, yMin, xMax, yMax;
  double xCross, yCross;
};

const Family kFamilies[6] = {
    {ploterra::SinePoints, 3.1, -1.1, 13.6, 16.1, 5.0, 10.0},
    {ploterra::TangentPoints, -22.222, -111.111, 106.666, 555.555, 0.0, 0.0},
    {ploterra::LinePoints, -33.333, -111.111, 106.666, 555.555, 0.0, 0.0},
    {ploterra::CosinePoints, -44.444, -111.111, 106.666, 555.555, 0.0, 0.0},
    {ploterra::CubicSinePoints, -55.555, -111.111, 106.666, 555.555, 0.0, 0.0},
    {ploterra::ParabolaPoints, -66.666, -111.111, 106.666, 555.555, 0.0, 0.0},
};

void PrintBanner() {
  namespace pc = ploterra::pc;
  pc::ConsoleWrite("\n = Ploterra =\n");
  pc::ConsoleWrite(" EGA / VGA monitor required\n");
  pc::ConsoleWrite(" Demonstration version # 48\n");
  pc::ConsoleWrite(" Written by the Ploterra developers");
  pc::ConsoleWrite("\n");
  pc::ConsoleWrite(" Questions and ideas: see README.md of the Ploterra project");
  pc::ConsoleWrite("\n\n");
  pc::ConsoleWrite(" This program may be copied and distributed freely,\n");
  pc::ConsoleWrite(" provided it is passed on whole and unchanged.\n\n");
}

[[noreturn]] void RunDemo() {
  namespace pc = ploterra::pc;
  PrintBanner();
  for (;;) {
    pc::ConsoleWrite("Enter number of curve [1]...[6]\n");
    const int key = pc::ConsoleReadKey();
    if (key < '1' || key > '6') continue;
    const Family& f = kFamilies[key - '1'];
    ploterra::RunPlot(f.xMin, f.yMin, f.xMax, f.yMax, ploterra::Linear, ploterra::Linear, f.xCross,
                      f.yCross, ploterra::DemoSetup, f.next);
  }
}

}  // namespace

int main(int argc, char** argv) {
  namespace pc = ploterra::pc;
  pc::MachineOptions options;
  std::string message;
  switch (pc::ParseOptions(argc, argv, &options, &message)) {
    case pc::OptionsResult::kError:
      std::fprintf(stderr, "%s\n", message.c_str());
      return 2;
    case pc::OptionsResult::kHelp:
    case pc::OptionsResult::kVersion:
      std::fputs(message.c_str(), stdout);
      return 0;
    case pc::OptionsResult::kRun:
      break;
  }
  options.callerCatchesExit = true;
  if (!pc::StartMachine(options, &message)) {
    std::fprintf(stderr, "ploterra: %s\n", message.c_str());
    return 2;
  }
  int status = 0;
  try {
    RunDemo();
  } catch (const pc::ProgramExit& exit) {
    status = exit.status;
  }
  pc::StopMachine();
  return status;
}
