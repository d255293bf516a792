// Setting up the emulated PC: its options (the command line of every
// calling program, the demonstration's included), the name the program's
// messages go by, and the choice of backend. The plotter itself has no
// settings; these describe the machine it runs on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/graphics/image_memory.h"
#include "ploterra/ploterra.h"

namespace ploterra::pc {

enum class Adapter { kVga, kEga, kNone };

struct MachineOptions {
  bool headless = false;
  std::string scriptPath;      // headless input; empty: none; "-": standard input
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

// A conversion of the command line: --screen-to-png FILE OUT.png or
// --png-to-screen IN.png FILE, run on a headless machine by the caller.
struct Conversion {
  std::string option;  // as the user gave it, "--screen-to-png" or "--png-to-screen"
  std::string input;
  std::string output;
};

enum class OptionsResult { kRun, kHelp, kVersion, kConvert, kError };

// Reads the whole command line before it acts on any of it: an unknown
// option, a bad value, a stray argument or an option that means nothing in
// the chosen mode (--scale with --headless, --script without it, any
// option of the machine with a conversion) is kError, whatever else was
// asked, with a one-line message in *message that names the option as the
// user gave it. Otherwise --help (or -h) is kHelp and --version kVersion,
// with the text to print in *message; a conversion is kConvert with
// *conversion filled; anything else is kRun with *options set. argv[0] is
// skipped; messages and texts name the program by ProgramName().
OptionsResult ParseOptions(int argc, char** argv, MachineOptions* options, std::string* message,
                           Conversion* conversion);

// The earliest and latest time --clock and a script's clock line take.
inline constexpr const char* kEarliestClock = "1970-01-01 00:00:00";
inline constexpr const char* kLatestClock = "9999-12-31 23:59:59";

// "YYYY-MM-DD HH:MM:SS" as local seconds from 1970; false when malformed
// (*why empty) or out of range, with *why (when given) saying which part
// ("the year 1969 is before 1970", "2023-02 has no day 29").
bool ParseClockText(const std::string& text, std::int64_t* calendarTime,
                    std::string* why = nullptr);

// The name the program's messages, --help and --version go by: the base
// name of the argv[0] that StartMachine was given, at first the process's
// own name. Bytes that could steer the terminal are shown as '?'.
const std::string& ProgramName();
void SetProgramName(const char* argv0);

// What --help and --version say of the calling program (ploterra.h).
void SetProgramDescription(const ProgramDescription& description);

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
