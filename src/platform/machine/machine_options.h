// The options the machine runs with, and what the machine and its backends
// ask of the start-up that reads them: the options in force, the name the
// program's messages go by, a machine started when a device is used before
// any was, and the form of a clock setting. Declared here, below the
// backends, and defined by the start-up (startup/machine_setup.cpp), so
// that nothing below the start-up includes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/graphics/adapter.h"
#include "platform/graphics/image_memory.h"

namespace ploterra::pc {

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

// Starts the window machine with default options if none is running.
void EnsureMachine();
bool MachineRunning();
const MachineOptions& CurrentOptions();

}  // namespace ploterra::pc
