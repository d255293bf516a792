// The calling program's way to set up the emulated PC: its command line
// read whole and then acted on, under the program's own name, with the
// same messages and statuses for every calling program; the command line's
// two conversions between the screen image file and PNG, which run on a
// headless machine and end at once; what --help and --version say of the
// program; and the text-mode console between plot runs.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/machine/signals.h"
#include "platform/startup/machine_setup.h"
#include "ploterra/families.h"
#include "ploterra/ploterra.h"
#include "tools/screen_convert.h"

#ifndef PLOTERRA_VERSION
#define PLOTERRA_VERSION "unknown"
#endif

namespace ploterra {
namespace {

// The conversion the command line asked for: status 0, or 2 after one line
// on standard error.
int Convert(const pc::Conversion& conversion) {
  pc::MachineOptions options;
  options.headless = true;
  options.callerCatchesExit = true;
  std::string error;
  bool done = pc::StartMachine(options, &error);
  if (done) {
    done = conversion.option == "--screen-to-png"
               ? ScreenFileToPng(conversion.input, conversion.output, &error)
               : PngToScreenFile(conversion.input, conversion.output, &error);
  }
  pc::StopMachine();
  if (done) return 0;
  std::fprintf(stderr, "%s: %s\n", pc::ProgramName().c_str(), error.c_str());
  return 2;
}

// Both StartMachine: the command line read whole, then acted on.
int Start(int argc, char** argv, Exits exits) {
  // Before anything is opened: no file may take the place of a closed
  // standard descriptor and receive what is meant for the terminal.
  pc::OpenClosedStandardDescriptors();
  pc::MachineOptions options;
  pc::Conversion conversion;
  std::string message;
  switch (pc::ParseOptions(argc, argv, &options, &message, &conversion)) {
    case pc::OptionsResult::kError:
      std::fprintf(stderr, "%s\n", message.c_str());
      return 2;
    case pc::OptionsResult::kHelp:
    case pc::OptionsResult::kVersion:
      std::fputs(message.c_str(), stdout);
      std::fflush(stdout);
      return 0;
    case pc::OptionsResult::kConvert:
      return Convert(conversion);
    case pc::OptionsResult::kRun:
      break;
  }
  options.callerCatchesExit = exits == Exits::kThrow;
  if (!pc::StartMachine(options, &message)) {
    // An empty message: the window backend has printed its own line.
    if (!message.empty()) {
      std::fprintf(stderr, "%s: %s\n", pc::ProgramName().c_str(), message.c_str());
    }
    return 2;
  }
  return kStarted;
}

}  // namespace

int StartMachine(int argc, char** argv, Exits exits) {
  if (argc >= 1 && argv) pc::SetProgramName(argv[0]);
  return Start(argc, argv, exits);
}

int StartMachine(const std::vector<std::string>& options, Exits exits) {
  // ParseOptions reads a command line: a program's name, then the options.
  std::vector<std::string> words{""};
  words.insert(words.end(), options.begin(), options.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  return Start(static_cast<int>(words.size()), argv.data(), exits);
}

void DescribeProgram(const ProgramDescription& description) {
  pc::SetProgramDescription(description);
}

const char* Version() {
  return PLOTERRA_VERSION;
}

void StopMachine() {
  pc::StopMachine();
}

void ConsoleWrite(const char* text) {
  pc::EnsureMachine();
  pc::ConsoleWrite(text);
}

int ConsoleReadKey() {
  pc::EnsureMachine();
  return pc::ConsoleReadKey();
}

void SetWindowTitle(const std::string& title) {
  pc::SetWindowTitle(title);
}

}  // namespace ploterra
