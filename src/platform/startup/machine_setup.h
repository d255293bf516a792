// Setting up the emulated PC: its options (the command line of every
// calling program, the demonstration's included), the name the program's
// messages go by, and the choice of backend. The plotter itself has no
// settings; these describe the machine it runs on.
//
// The start-up room (platform/startup): the one part of the platform that
// knows all the others, and so may include every room below it (graphics,
// machine, files, backends); only the layers above include it. What the
// machine and the backends need of it is declared below them, in
// machine/machine_options.h.
#pragma once

#include <string>

#include "platform/machine/machine_options.h"
#include "ploterra/ploterra.h"

namespace ploterra::pc {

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

// Names the program after argv[0] for ProgramName() (machine_options.h).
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
// Shuts the backend down and puts the whole machine back to power-on.
void StopMachine();

}  // namespace ploterra::pc
