// The calling program's way to set up the emulated PC: the demonstration's
// command line parsed and the machine started, with the same messages and
// statuses; and the text-mode console between plot runs.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/machine_setup.h"
#include "ploterra/ploterra.h"

namespace ploterra {

int StartMachine(int argc, char** argv, Exits exits) {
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

}  // namespace ploterra
