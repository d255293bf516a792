// The demonstration: sets up the emulated PC from the command line, prints
// the banner, and runs one plot run for each curve family the user picks.
// Also the command line's two conversions between the screen image file and
// PNG, which run on a headless machine and end at once.
// The loop itself never ends the program: it ends through the plotter's own
// exits, the end of input in text mode, or a failed graphics start-up.
#include <cstdio>
#include <string>

#include "app/demo_families.h"
#include "platform/machine.h"
#include "platform/machine_setup.h"
#include "platform/signals.h"
#include "ploterra/ploterra.h"
#include "tools/screen_convert.h"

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

// --screen-to-png FILE OUT.png or --png-to-screen IN.png FILE: status 0, or
// 2 after one line on standard error.
int Convert(const std::string& command, const std::string& in, const std::string& out) {
  namespace pc = ploterra::pc;
  pc::MachineOptions options;
  options.headless = true;
  options.callerCatchesExit = true;
  std::string error;
  bool done = pc::StartMachine(options, &error);
  if (done) {
    done = command == "--screen-to-png" ? ploterra::ScreenFileToPng(in, out, &error)
                                        : ploterra::PngToScreenFile(in, out, &error);
  }
  pc::StopMachine();
  if (done) return 0;
  std::fprintf(stderr, "ploterra: %s\n", error.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  namespace pc = ploterra::pc;
  // Before anything is opened: no file may take the place of a closed
  // standard descriptor and receive what is meant for the terminal.
  pc::OpenClosedStandardDescriptors();
  if (argc >= 2) {
    const std::string command = argv[1];
    if (command == "--screen-to-png" || command == "--png-to-screen") {
      if (argc != 4) {
        std::fprintf(stderr,
                     "ploterra: %s needs an input and an output file, nothing else (see --help)\n",
                     command.c_str());
        return 2;
      }
      return Convert(command, argv[2], argv[3]);
    }
  }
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
