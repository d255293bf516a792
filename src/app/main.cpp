// The demonstration: sets up the emulated PC from the command line, prints
// the banner, and runs one plot run for each curve family the user picks.
// With --formula or --data it plots the user's own family instead, at once,
// and after "New curve" asks for the next formula. The loops themselves
// never end the program: it ends through the plotter's own exits, the end
// of input in text mode (or an empty formula), or a failed graphics
// start-up. It uses the calling program's interface alone.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/demo_families.h"
#include "ploterra/families.h"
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

// The family's curves listed, its plot run, then the next formula, typed
// with the last one ready to edit, until an empty line.
[[noreturn]] void RunOwnCurves(ploterra::FamilyRequest request, ploterra::CurveFamily family) {
  std::string current;
  for (const std::string& formula : request.formulas) {
    current += (current.empty() ? "" : "; ") + formula;
  }
  std::vector<std::string> history;
  if (!current.empty()) history.push_back(current);
  for (;;) {
    ploterra::ListCurves(family);
    ploterra::RunPlot(family);
    for (;;) {
      ploterra::ConsoleWrite("Next formula (an empty line ends):\n");
      const std::string line = ploterra::ReadConsoleLine("> ", current, history);
      if (line.find_first_not_of(' ') == std::string::npos) throw ploterra::ProgramExit{1};
      if (history.empty() || history.back() != line) history.push_back(line);
      current = line;
      // The same options with the new formula; a table's own ones are let go.
      request.formulas = {line};
      request.dataPath.clear();
      request.columns.clear();
      request.separator = 0;
      std::string error;
      if (ploterra::MakeFamily(request, &family, &error)) break;
      if (error.rfind("ploterra: ", 0) == 0) error.erase(0, std::strlen("ploterra: "));
      ploterra::ConsoleWrite((error + "\n").c_str());
    }
  }
}

bool Asked(int argc, char** argv, const char* option) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], option) == 0) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  ploterra::FamilyRequest request;
  std::string error;
  const int own = ploterra::TakeFamilyOptions(&argc, argv, &request, &error);
  if (own < 0) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  const bool help = Asked(argc, argv, "--help");
  ploterra::CurveFamily family;
  // The family is made, and a file read, before the machine starts, so a
  // refusal comes before any window; not for --help or --version.
  if (own == 1 && !help && !Asked(argc, argv, "--version") &&
      !ploterra::MakeFamily(request, &family, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  if (int status = ploterra::StartMachine(argc, argv, ploterra::Exits::kThrow);
      status != ploterra::kStarted) {
    if (status == 0 && help) std::fputs(ploterra::FamilyOptionsUsage(), stdout);
    return status;
  }
  int status = 0;
  try {
    if (own == 1) RunOwnCurves(request, family);
    RunDemo();
  } catch (const ploterra::ProgramExit& exit) {
    status = exit.status;
  }
  ploterra::StopMachine();
  return status;
}
