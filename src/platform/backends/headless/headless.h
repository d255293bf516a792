// The headless machine: no window, virtual time, input from a script, the
// speaker written to a log. It is the batch runner of the command line and
// the harness of the tests, which push commands into the same script queue.
//
// Time: a wait advances virtual time at once; a poll that finds nothing
// advances it by 1 ms. Script lines take effect in order, each when the one
// before is done, and a wait counts from when the line before it was due, so
// the lines keep their times however long the program spends in a wait of
// its own: key lines fill the keyboard buffer at once; a mouse line reaches
// the mouse driver at once, which decides what the program sees of it (a
// button change is held for a program that is watching the mouse, and is
// otherwise only the current state); a wait is done once its time has
// passed; a shot once the program is idle (two polls in a row found
// nothing); a sync once the keys before it have been read and the program is
// idle. When the script has run out and the program is idle, the machine
// ends the program with status 0.
//
// A room of the backends (platform/backends/*): the headless backend.
// Backends include the graphics, machine and files rooms and the backends'
// view and terminal; never the start-up, which chooses among them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/machine_options.h"
#include "platform/machine/script.h"

namespace ploterra::pc {

// Starts a headless machine for in-process use (tests): no script file, the
// caller catches ProgramExit. Any running machine is stopped first.
void StartHeadless(MachineOptions options = {});

// Appends commands; the text form aborts the test program on a bad line.
void AppendScript(const std::vector<ScriptCommand>& commands);
void AppendScriptText(std::string_view text);
bool ScriptFinished();  // every command has taken effect

struct SpeakerEvent {
  std::int64_t ms;  // virtual milliseconds since start
  int hz;           // 0 = off
  friend bool operator==(const SpeakerEvent&, const SpeakerEvent&) = default;
};
const std::vector<SpeakerEvent>& SpeakerLog();
void ClearSpeakerLog();
std::int64_t VirtualMilliseconds();

// For long-running tests: called at every service step (each poll, wait and
// clock read) once the due script lines are in, before the machine decides
// that the input has run out. It may append commands (input fed as the
// program takes it) and may throw to end the run. It stays set across
// StartHeadless; an empty function removes it.
void SetServiceHook(std::function<void()> hook);

}  // namespace ploterra::pc
