// The demonstration: sets up the emulated PC from the command line, prints
// the banner, and runs one plot run for each curve family the user picks.
// The loop itself never ends the program: it ends through the plotter's own
// exits, the end of input in text mode, or a failed graphics start-up.
#include <cstdio>
#include <string>

#include "app/demo_families.h"
#include "platform/machine.h"
#include "platform/machine_setup.h"
#include "platform/signals.h"
#include "ploterra/ploterra.h"

namespace {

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
    const ploterra::DemoFamily& f = ploterra::kDemoFamilies[key - '1'];
    ploterra::RunPlot(f.xMin, f.yMin, f.xMax, f.yMax, ploterra::Linear, ploterra::Linear, f.xCross,
                      f.yCross, ploterra::DemoSetup, f.next);
  }
}

}  // namespace

int main(int argc, char** argv) {
  namespace pc = ploterra::pc;
  // Before anything is opened: no file may take the place of a closed
  // standard descriptor and receive what is meant for the terminal.
  pc::OpenClosedStandardDescriptors();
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
