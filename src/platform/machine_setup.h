// Setting up the emulated PC: its options (the command line of the
// demonstration) and the choice of backend. The plotter itself has no
// settings; these describe the machine it runs on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/image_memory.h"

namespace ploterra::pc {

enum class Adapter { kVga, kEga, kNone };

struct MachineOptions {
  bool headless = false;
  std::string scriptPath;      // headless input; empty: none
  std::string speakerLogPath;  // empty: no log file
  Adapter adapter = Adapter::kVga;
  int mouseButtons = 2;
  bool mouse = true;
  std::size_t imageMemory = kNoImageMemoryCap;
  int scale = 0;  // window scale; 0: the largest that fits the display (at most 4)
  // Text mode in the terminal the program was started from instead of the
  // window.
  bool consoleInTerminal = false;
  std::string recordPath;  // window: the session written as a headless script
  bool mute = false;
  bool clockSet = false;
  std::int64_t clock = 0;  // starting local time, as CalendarTime() counts it
  // The caller catches ProgramExit and ends the process itself (the
  // demonstration and the tests). Otherwise RunPlot ends the process.
  bool callerCatchesExit = false;
};

enum class OptionsResult { kRun, kHelp, kVersion, kError };

// kError leaves a one-line message in *message; kHelp and kVersion leave the
// text to print.
OptionsResult ParseOptions(int argc, char** argv, MachineOptions* options, std::string* message);

// "YYYY-MM-DD HH:MM:SS" as local seconds from 1970; false when malformed.
bool ParseClockText(const std::string& text, std::int64_t* calendarTime);

// Starts the machine with the backend the options name (headless or window).
// First opens any closed standard descriptor on /dev/null and installs the
// signal handling (signals.h). False, with a message, when a headless script
// cannot be read (a directory, a failed read, too big for the memory) or has
// a bad line ("FILE:N: what is wrong"), when the speaker log cannot be
// opened or is the script itself, or when there is no window module; false
// with an empty message when the window backend has already said on
// standard error why it cannot open a window.
bool StartMachine(const MachineOptions& options, std::string* error);
// Starts the window machine with default options if none is running.
void EnsureMachine();
// Shuts the backend down and puts the whole machine back to power-on.
void StopMachine();
bool MachineRunning();
const MachineOptions& CurrentOptions();

}  // namespace ploterra::pc
