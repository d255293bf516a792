// The calling program's way to set up the emulated PC: the demonstration's
// command line parsed and the machine started, with the same messages and
// statuses; the command line's two conversions between the screen image
// file and PNG, which run on a headless machine and end at once; and the
// text-mode console between plot runs.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/machine_setup.h"
#include "platform/signals.h"
#include "ploterra/families.h"
#include "ploterra/ploterra.h"
#include "tools/screen_convert.h"

namespace ploterra {
namespace {

// --screen-to-png FILE OUT.png or --png-to-screen IN.png FILE: status 0, or
// 2 after one line on standard error.
int Convert(const std::string& command, const std::string& in, const std::string& out) {
  pc::MachineOptions options;
  options.headless = true;
  options.callerCatchesExit = true;
  std::string error;
  bool done = pc::StartMachine(options, &error);
  if (done) {
    done = command == "--screen-to-png" ? ScreenFileToPng(in, out, &error)
                                        : PngToScreenFile(in, out, &error);
  }
  pc::StopMachine();
  if (done) return 0;
  std::fprintf(stderr, "ploterra: %s\n", error.c_str());
  return 2;
}

}  // namespace

int StartMachine(int argc, char** argv, Exits exits) {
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
      std::fflush(stdout);
      return 0;
    case pc::OptionsResult::kRun:
      break;
  }
  options.callerCatchesExit = exits == Exits::kThrow;
  if (!pc::StartMachine(options, &message)) {
    // An empty message: the window backend has printed its own line.
    if (!message.empty()) std::fprintf(stderr, "ploterra: %s\n", message.c_str());
    return 2;
  }
  return kStarted;
}

int StartMachine(const std::vector<std::string>& options, Exits exits) {
  // ParseOptions reads a command line: the program's name, then the options.
  std::vector<std::string> words{"ploterra"};
  words.insert(words.end(), options.begin(), options.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  return StartMachine(static_cast<int>(words.size()), argv.data(), exits);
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
