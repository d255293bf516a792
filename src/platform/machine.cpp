// Placeholder until the machine lands.
#include "platform/machine.h"

#include <cstdarg>
#include <cstdio>

#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/machine_setup.h"
#include "platform/png_writer.h"
#include "platform/script.h"

namespace ploterra::pc {
// No key is ever waiting, so a loop that polls KeyWaiting never ends on its own.
bool KeyWaiting() { return false; }
// Ends the program with status 0 through Exit, which throws ProgramExit, so ReadKey never returns
// a code.
int ReadKey() { Exit(0); }
void MouseInterrupt(MouseBlock*) {}
void Sound(int) {}
void NoSound() {}
void Delay(int) {}
std::int64_t CalendarTime() { return 0; }
LocalTime BreakDown(std::int64_t) { return {}; }
void ConsoleWrite(const char* text) { std::fputs(text, stdout); }
// Hands the variable arguments to vprintf on standard output; va_end has to follow va_start before
// the function returns.
void ConsolePrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vprintf(format, args);
  va_end(args);
}
// Ends the program with status 1, as at the end of input.
int ConsoleReadKey() { Exit(1); }
void Exit(int status) { throw ProgramExit{status}; }
Backend* CurrentBackend() { return nullptr; }
void AddKey(int) {}
void AddPointer(int, int) {}
void AddButtons(int) {}
int IdlePolls() { return 0; }
bool MouseChangeSeen() { return true; }
bool MouseInstalled() { return false; }
bool MousePointerVisible() { return false; }
void MousePointer(int* x, int* y) { *x = *y = 0; }
int SpeakerHz() { return 0; }
// Reads no arguments and always lets the run go ahead.
OptionsResult ParseOptions(int, char**, MachineOptions*, std::string*) {
  return OptionsResult::kRun;
}
// Every text is refused.
bool ParseClockText(const std::string&, std::int64_t*) { return false; }
namespace {
MachineOptions options;
std::vector<SpeakerEvent> log;
}  // namespace
// Keeps a copy of the options for CurrentOptions and reports success without touching the error
// text.
bool StartMachine(const MachineOptions& o, std::string*) {
  options = o;
  return true;
}
void EnsureMachine() {}
void StopMachine() {}
bool MachineRunning() { return true; }
const MachineOptions& CurrentOptions() { return options; }
void StartHeadless(MachineOptions o) { options = o; }
void AppendScript(const std::vector<ScriptCommand>&) {}
void AppendScriptText(std::string_view) {}
bool ScriptFinished() { return true; }
// Nothing adds to this log, so it stays empty.
const std::vector<SpeakerEvent>& SpeakerLog() { return log; }
void ClearSpeakerLog() {}
std::int64_t VirtualMilliseconds() { return 0; }
bool ParseScript(std::string_view, std::vector<ScriptCommand>*, std::string*) { return true; }
bool WriteScreenPng(const std::string&, std::string*) { return false; }
}  // namespace ploterra::pc
