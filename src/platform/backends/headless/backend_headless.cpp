// The headless backend: virtual time, the script queue, the speaker log.
//
// Virtual time moves only when the program waits (by the wait's length) or
// polls without finding anything (1 ms a poll), so a run takes the same
// course every time and as fast as the program can compute. The wall clock
// is the starting time plus the virtual time elapsed. Script lines are
// brought in by the service step (Pump), one after another, each once the
// one before is done; a line's time counts from the moment the one before
// was due, not from the service step that found it due, so a program busy in
// a long wait does not push the lines after it later. When none is left and
// the program is idle, the run ends with status 0. A speaker log line that
// cannot be written is told once on standard error and ends the run with
// status 2 at the next service step.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

#include "platform/backends/headless/headless.h"
#include "platform/files/file_safety.h"
#include "platform/files/png_writer.h"
#include "platform/machine/machine.h"
#include "platform/machine/machine_internal.h"

namespace ploterra::pc {
namespace {

// Polls in a row that find nothing: the program is idle.
constexpr int kIdle = 2;

struct Headless {
  bool running = false;
  Script script;       // packed; the lines already done are dropped in time
  ScriptCursor next;   // the first line not yet taken out of the script
  ScriptCommand line;  // the current line, when lineTaken
  bool lineTaken = false;
  bool lineStarted = false;
  std::int64_t lineStart = 0;  // virtual ms when the front line was due
  std::int64_t lineDue = 0;    // virtual ms when the next line is due
  std::int64_t now = 0;        // virtual ms since start
  std::int64_t wallBase = 0;   // wall clock (local seconds) at virtual ms wallBaseMs
  std::int64_t wallBaseMs = 0;
  std::vector<SpeakerEvent> log;
  std::FILE* logFile = nullptr;
  std::string logPath;
  bool logFailed = false;  // reported; the run ends at the next service step
};
Headless headless;
std::function<void()> serviceHook;

std::int64_t RealLocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return LocalSeconds(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                      local.tm_min, local.tm_sec);
}

void CloseLog() {
  if (headless.logFile) std::fclose(headless.logFile);
  headless.logFile = nullptr;
}

// A line the log could not take is a lost line: the run says so once and
// ends with status 2 rather than report success with a log that is short.
void WriteLogLine(const char* line) {
  if (!headless.logFile || headless.logFailed) return;
  if (std::fputs(line, headless.logFile) >= 0 && std::fflush(headless.logFile) == 0) return;
  const int error = errno;
  std::fprintf(stderr, "%s: cannot write the speaker log '%s': %s\n", ProgramName().c_str(),
               headless.logPath.c_str(), std::strerror(error));
  headless.logFailed = true;
  CloseLog();
}

// Applies a line when it becomes the current one.
void StartLine(const ScriptCommand& line) {
  switch (line.kind) {
    case ScriptCommand::kKeys:
      for (int code : line.codes) AddKey(code);
      break;
    case ScriptCommand::kMove:
      AddPointer(line.x, line.y);
      break;
    case ScriptCommand::kDown:
      AddButtons(line.buttons);
      break;
    case ScriptCommand::kUp:
      AddButtons(0);
      break;
    case ScriptCommand::kClock:
      headless.wallBase = line.amount;
      headless.wallBaseMs = headless.now;
      break;
    case ScriptCommand::kWait:
    case ScriptCommand::kShot:
    case ScriptCommand::kSync:
      break;
  }
}

bool LineDone(const ScriptCommand& line) {
  switch (line.kind) {
    case ScriptCommand::kWait:
      return headless.now - headless.lineStart >= line.amount;
    case ScriptCommand::kShot: {
      if (IdlePolls() < kIdle) return false;
      std::string error;
      if (!WriteScreenPng(line.file, &error)) {
        std::fprintf(stderr, "%s: %s: %s\n", ProgramName().c_str(),
                     ScriptPlace(line.scriptName, line.line).c_str(), error.c_str());
        Exit(2);
      }
      return true;
    }
    case ScriptCommand::kSync:
      return KeyboardEmpty() && IdlePolls() >= kIdle;
    case ScriptCommand::kKeys:
    case ScriptCommand::kMove:
    case ScriptCommand::kDown:
    case ScriptCommand::kUp:
    case ScriptCommand::kClock:
      return true;
  }
  return true;
}

// Makes the script's next line the current one when there is none; false
// when the script has run out.
bool TakeLine() {
  if (headless.lineTaken) return true;
  DropReadCommands(&headless.script, &headless.next);
  headless.lineTaken = NextCommand(headless.script, &headless.next, &headless.line);
  return headless.lineTaken;
}

// When the line after `line` is due: a wait's end counts from when the wait
// was due; a line that waited for the program counts from when it was done.
std::int64_t NextLineDue(const ScriptCommand& line) {
  switch (line.kind) {
    case ScriptCommand::kWait:
      return headless.lineStart + line.amount;
    case ScriptCommand::kShot:
    case ScriptCommand::kSync:
      return headless.now;
    default:
      return headless.lineStart;
  }
}

class HeadlessBackend final : public Backend {
 public:
  ~HeadlessBackend() override { Shutdown(); }

  void Pump() override {
    if (headless.logFailed) Exit(2);
    while (TakeLine()) {
      const ScriptCommand& line = headless.line;
      if (!headless.lineStarted) {
        headless.lineStarted = true;
        headless.lineStart = headless.lineDue;
        StartLine(line);
      }
      if (!LineDone(line)) break;
      headless.lineDue = NextLineDue(line);
      headless.lineTaken = false;
      headless.lineStarted = false;
    }
    if (serviceHook) serviceHook();
    if (ScriptFinished() && IdlePolls() >= kIdle) Exit(0);
  }

  void Idle() override { ++headless.now; }
  std::int64_t Milliseconds() override { return headless.now; }
  void Sleep(int milliseconds) override { headless.now += milliseconds; }

  std::int64_t WallClock() override {
    return headless.wallBase + (headless.now - headless.wallBaseMs) / 1000;
  }

  void Speaker(int hz) override {
    headless.log.push_back({headless.now, hz});
    if (!headless.logFile) return;
    char line[64];
    if (hz > 0) {
      std::snprintf(line, sizeof line, "%lld %d\n", static_cast<long long>(headless.now), hz);
    } else {
      std::snprintf(line, sizeof line, "%lld off\n", static_cast<long long>(headless.now));
    }
    WriteLogLine(line);
  }

  void GraphicsMode(bool, int, int) override {}
  void WarpPointer(int, int) override {}

  void ConsoleWrite(std::string_view text) override {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  }

  // The console's keys come from the script like every other key.
  bool ConsoleKey(int* code) override {
    *code = ReadKey();
    return true;
  }

  void Shutdown() override {
    CloseLog();
    headless.running = false;
  }
};

void RequireHeadless(const char* caller) {
  if (headless.running) return;
  std::fprintf(stderr, "%s: no headless machine is running (StartHeadless first)\n", caller);
  std::abort();
}

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend(const MachineOptions& options, Script script,
                                             std::string* error) {
  CloseLog();
  headless = Headless{};
  if (!options.speakerLogPath.empty()) {
    const std::string& path = options.speakerLogPath;
    // Checked before the log is opened, which empties the file.
    const std::string script = options.scriptPath == "-" ? "/dev/stdin" : options.scriptPath;
    if (!script.empty() && SameFile(path, script)) {
      *error = "the speaker log '" + path + "' is the script itself";
      return nullptr;
    }
    headless.logFile = std::fopen(path.c_str(), "we");
    if (!headless.logFile) {
      *error = "cannot write the speaker log '" + path + "': " + std::strerror(errno);
      return nullptr;
    }
    headless.logPath = path;
  }
  headless.script = std::move(script);
  headless.wallBase = options.clockSet ? options.clock : RealLocalNow();
  headless.running = true;
  return std::make_unique<HeadlessBackend>();
}

void AppendScript(const std::vector<ScriptCommand>& commands) {
  RequireHeadless("AppendScript");
  // Lines added to a script that had run out start from now.
  if (!headless.lineTaken && headless.next.at >= headless.script.bytes.size()) {
    headless.lineDue = headless.now;
  }
  for (const ScriptCommand& command : commands) AppendCommand(&headless.script, command);
}

void AppendScriptText(std::string_view text) {
  RequireHeadless("AppendScriptText");
  std::string error;
  if (!ParseScript(text, "script", &headless.script, &error)) {
    std::fprintf(stderr, "AppendScriptText: %s\n", error.c_str());
    std::abort();
  }
}

bool ScriptFinished() {
  return !headless.lineTaken && headless.next.at == headless.script.bytes.size();
}
const std::vector<SpeakerEvent>& SpeakerLog() {
  return headless.log;
}
void ClearSpeakerLog() {
  headless.log.clear();
}
std::int64_t VirtualMilliseconds() {
  return headless.now;
}
void SetServiceHook(std::function<void()> hook) {
  serviceHook = std::move(hook);
}

}  // namespace ploterra::pc
