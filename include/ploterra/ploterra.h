// Ploterra: an interactive plotter for families of curves.
//
// A calling program needs this header and the ploterra library only. RunPlot
// runs one plot run: it switches to the graphics screen, lets the user work
// from the main menu, and returns in text mode when the user asks for a new
// curve family.
//
// The plotter runs on an emulated PC: in a window, or headless (virtual
// time, input from a script, screen shots as PNG). StartMachine sets it up
// from the same options the demonstration program takes; without it, the
// first RunPlot opens a window with the default options (headless, with a
// line on standard error, when no window can be opened).
//
// How the process ends
//   The plotter ends the process itself, with std::exit after shutting the
//   machine down (terminal and window restored):
//   - status 1: "Exit to DOS" from the main menu, plot values that cannot be
//     used, a failed graphics start-up, memory run out, or the end of input
//     at a text prompt; headless, "Exit to DOS", unusable plot values and
//     memory run out also say why in one line on standard error (what the
//     screen shows);
//   - status 0: a headless script has run out and the program is idle,
//     unless it ran out while one of those ends waited for its key (then
//     status 1).
//   A calling program that wants control back starts the machine with
//   Exits::kThrow: every one of these ends then throws ProgramExit out of
//   RunPlot (or out of ConsoleReadKey below); the caller catches it, calls
//   StopMachine and ends with its status, as the demonstration does:
//
//     if (int status = ploterra::StartMachine(argc, argv, ploterra::Exits::kThrow);
//         status != ploterra::kStarted) return status;
//     int status = 0;
//     try {
//       for (;;) ploterra::RunPlot(...);
//     } catch (const ploterra::ProgramExit& exit) {
//       status = exit.status;
//     }
//     ploterra::StopMachine();
//     return status;
//
// Not thread-safe: one machine per process, used from one thread.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ploterra {

// Scale of one axis. Any other value is refused when the plot starts.
using ScaleKind = std::int16_t;
inline constexpr ScaleKind Linear = 0;
inline constexpr ScaleKind Logarithmic = 1;

// Prepares a curve family from the text the user confirmed (at most 17
// characters) and returns the number of curves in it.
using FamilySetup = std::int16_t (*)(const char* text);

// Writes the next point of the current curve through x and y and returns 1,
// or returns 0 without writing when the current curve has no more points;
// the call after a 0 yields the first point of the next curve.
using PointGenerator = std::int16_t (*)(double* x, double* y);

// xMin, xMax: world x at the left and right frame edges; yMin, yMax: world y
// at the bottom and top edges; xCross, yCross: where the two axes cross.
void RunPlot(double xMin, double yMin, double xMax, double yMax, ScaleKind xKind, ScaleKind yKind,
             double xCross, double yCross, FamilySetup setup, PointGenerator next);

// The same with callables that may carry their own state (lambdas with
// captures, function objects). They are called exactly as the function
// pointers above, and only during this call.
using FamilySetupFunction = std::function<std::int16_t(const char* text)>;
using PointFunction = std::function<std::int16_t(double* x, double* y)>;
void RunPlotWith(double xMin, double yMin, double xMax, double yMax, ScaleKind xKind,
                 ScaleKind yKind, double xCross, double yCross, FamilySetupFunction setup,
                 PointFunction next);

// RunPlot for any pair of callables; plain functions and function pointers
// take the overload above.
template <typename Setup, typename Next>
requires std::invocable<Setup&, const char*> && std::invocable<Next&, double*, double*> &&
    (!(std::same_as<std::decay_t<Setup>, FamilySetup> &&
       std::same_as<std::decay_t<Next>, PointGenerator>)) void RunPlot(double xMin, double yMin,
                                                                       double xMax, double yMax,
                                                                       ScaleKind xKind,
                                                                       ScaleKind yKind,
                                                                       double xCross, double yCross,
                                                                       Setup&& setup, Next&& next) {
  RunPlotWith(xMin, yMin, xMax, yMax, xKind, yKind, xCross, yCross,
              FamilySetupFunction(std::forward<Setup>(setup)),
              PointFunction(std::forward<Next>(next)));
}

// --- the emulated PC ---------------------------------------------------------

// How the plotter's ends reach the calling program (see the top).
enum class Exits {
  kEndProcess,  // std::exit(status) after shutting the machine down
  kThrow,       // throw ProgramExit; the caller calls StopMachine
};

struct ProgramExit {
  int status;
};

// StartMachine's result when the machine runs and RunPlot may follow.
inline constexpr int kStarted = -1;

// Starts the emulated PC from a command line (argv[0] is the program's name:
// its base name is the name the program's messages, --help and --version
// go by), with the plotter's options: --headless, --script, --speaker-log,
// --adapter, --mouse-buttons, --no-mouse, --image-memory, --scale, --mute,
// --clock, --console, --record, -h or --help, --version, and the
// conversions --screen-to-png FILE OUT.png and --png-to-screen IN.png FILE
// (see ploterra(1)). The whole command line is checked before any of it is
// acted on. Returns kStarted when the machine runs, or the status the
// program should end with now: 0 after --help or --version (printed on
// standard output) or a finished conversion, 2 after a one-line message on
// standard error (an unknown option, a bad value, an option that means
// nothing where it is given, a script that cannot be read, no window to
// open, a conversion refused). Any of the standard descriptors 0-2 that is
// closed is first opened on /dev/null. A machine already running is
// stopped first once the options are good.
int StartMachine(int argc, char** argv, Exits exits = Exits::kEndProcess);
// The same from options alone, without a program name (the name stays the
// one given before, at first the process's own):
// StartMachine({"--headless", "--script", "run.txt"}).
int StartMachine(const std::vector<std::string>& options, Exits exits = Exits::kEndProcess);
// What --help and --version say of the calling program, for one that takes
// options of its own (it takes them out of the command line before it
// hands the rest to StartMachine). Set before StartMachine; empty fields
// keep what the plotter says by itself. --help prints "Usage: NAME " and
// each line of `usage` (default "[options]"), the conversions' usage, the
// `about` text (default: a line on the plotter), then the `options` lines
// and the plotter's options under a heading of their own. --version prints
// "NAME VERSION", or without a version "NAME (Ploterra LIBRARY-VERSION)".
struct ProgramDescription {
  std::string usage;    // what follows the name, one usage a line
  std::string about;    // what the program does, in a few lines
  std::string options;  // the program's own options, laid out as --help shows them
  std::string version;  // the program's own version
};
void DescribeProgram(const ProgramDescription& description);
// The library's version, "MAJOR.MINOR.PATCH".
const char* Version();

// Shuts the machine down: terminal and window restored, speaker log
// written. RunPlot after it starts a default machine again.
void StopMachine();

// Text mode between plot runs, on the machine's console (the terminal with a
// window, standard output and the script headless): write a text; read one
// key without echo, waiting for it (an end of input ends the program with
// status 1, as described at the top).
void ConsoleWrite(const char* text);
int ConsoleReadKey();

}  // namespace ploterra
