// The demonstration: sets up the emulated PC from the command line, prints
// the banner, and runs one plot run for each curve family the user picks.
// The loop itself never ends the program: it ends through the plotter's own
// exits, the end of input in text mode, or a failed graphics start-up. It
// uses the calling program's interface alone, with its own families.
#include "app/demo_families.h"
#include "ploterra/ploterra.h"

namespace {

void PrintBanner() {
  ploterra::ConsoleWrite("\n = Ploterra =\n");
  ploterra::ConsoleWrite(" EGA / VGA monitor required\n");
  ploterra::ConsoleWrite(" Demonstration version # 48\n");
  ploterra::ConsoleWrite(" Written by the Ploterra developers");
  ploterra::ConsoleWrite("\n");
  ploterra::ConsoleWrite(" Questions and ideas: see README.md of the Ploterra project");
  ploterra::ConsoleWrite("\n\n");
  ploterra::ConsoleWrite(" This program may be copied and distributed freely,\n");
  ploterra::ConsoleWrite(" provided it is passed on whole and unchanged.\n\n");
}

[[noreturn]] void RunDemo() {
  PrintBanner();
  for (;;) {
    ploterra::ConsoleWrite("Enter number of curve [1]...[6]\n");
    const int key = ploterra::ConsoleReadKey();
    if (key < '1' || key > '6') continue;
    const ploterra::DemoFamily& f = ploterra::kDemoFamilies[key - '1'];
    ploterra::RunPlot(f.xMin, f.yMin, f.xMax, f.yMax, ploterra::Linear, ploterra::Linear, f.xCross,
                      f.yCross, ploterra::DemoSetup, f.next);
  }
}

}  // namespace

int main(int argc, char** argv) {
  ploterra::ProgramDescription description;
  description.about =
      "Runs the Ploterra demonstration: six families of curves to plot on an\n"
      "emulated 640 x 480, 16-colour PC, in a window or headless.\n";
  description.version = ploterra::Version();
  ploterra::DescribeProgram(description);
  if (int status = ploterra::StartMachine(argc, argv, ploterra::Exits::kThrow);
      status != ploterra::kStarted) {
    return status;
  }
  int status = 0;
  try {
    RunDemo();
  } catch (const ploterra::ProgramExit& exit) {
    status = exit.status;
  }
  ploterra::StopMachine();
  return status;
}
