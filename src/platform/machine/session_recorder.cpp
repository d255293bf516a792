// The session recorder (see session_recorder.h).
#include "platform/machine/session_recorder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/machine/machine.h"

namespace ploterra::pc {
namespace {

// Milliseconds that must pass between two written move lines; moves that come sooner only replace
// the held position.
constexpr std::int64_t kMoveInterval = 20;

// The one recording in progress, shared by every Record function; a null file means none, and each
// of them then does nothing.
struct Recorder {
  std::FILE* file = nullptr;
  std::int64_t last = 0;  // ms of the last line written
  bool moveHeld = false;  // a pointer move not yet written
  int moveX = 0, moveY = 0;
  std::int64_t moveAt = 0;
  // Starts one interval in the past so that the first move, at any time from 0 on, is already old
  // enough for RecordTick to write it.
  std::int64_t lastMove = -kMoveInterval;  // ms of the last move written
};
Recorder recorder;

struct Named {
  int first;
  int second;  // -1: one code
  const char* name;
};
// Keys with a script name, either a plain code (second -1) or 0 followed by a scan code;
// ScriptLinesForKey matches both codes exactly against each entry.
constexpr Named kNames[] = {
    {kEnter, -1, "Enter"},  {kEsc, -1, "Esc"},      {kBackspace, -1, "Backspace"},
    {kTab, -1, "Tab"},      {' ', -1, "Space"},     {0, kScanUp, "Up"},
    {0, kScanDown, "Down"}, {0, kScanLeft, "Left"}, {0, kScanRight, "Right"},
    {0, kScanPgUp, "PgUp"}, {0, kScanPgDn, "PgDn"}, {0, kScanHome, "Home"},
    {0, kScanEnd, "End"},   {0, kScanIns, "Ins"},   {0, kScanDel, "Del"},
};

// Writes text stamped at time `at`, first adding a wait for the ms since the last line. A time not
// later than the last adds no wait, so lines at the same ms stay together. Example: last 1000 and
// at 1250 give "wait 250".
void Line(const std::string& text, std::int64_t at) {
  if (!recorder.file) return;
  if (at > recorder.last) {
    std::fprintf(recorder.file, "wait %lld\n", static_cast<long long>(at - recorder.last));
    recorder.last = at;
  }
  std::fputs(text.c_str(), recorder.file);
  std::fflush(recorder.file);
}

// The held move is written at the time it was recorded, not now, so the wait before it is the real
// one, and the move interval restarts from there.
void WriteHeldMove() {
  if (!recorder.moveHeld) return;
  recorder.moveHeld = false;
  recorder.lastMove = recorder.moveAt;
  Line("move " + std::to_string(recorder.moveX) + " " + std::to_string(recorder.moveY) + "\n",
       recorder.moveAt);
}

}  // namespace

// Matching order: named keys, then 0 with a scan code from F1 to F10, then any other 0-and-scan
// pair as two key lines, else each code as a byte. Example: {65} gives "type A"; {0, kScanF1 + 2}
// gives "key F3".
std::string ScriptLinesForKey(const int* codes, int count) {
  const int first = count > 0 ? codes[0] : -1;
  const int second = count > 1 ? codes[1] : -1;
  for (const Named& named : kNames) {
    if (named.first == first && named.second == second)
      return std::string("key ") + named.name + "\n";
  }
  if (first == 0 && second >= kScanF1 && second <= kScanF10) {
    return "key F" + std::to_string(second - kScanF1 + 1) + "\n";
  }
  if (first == 0 && count == 2) return "key 0\nkey " + std::to_string(second & 0xFF) + "\n";
  std::string lines;
  for (int i = 0; i < count; ++i) {
    const int code = codes[i] & 0xFF;
    // Printable characters above the space go out as typed text, and the space is written by name
    // instead.
    if (code > ' ' && code < 127) {
      lines += std::string("type ") + static_cast<char>(code) + "\n";
    } else if (code == ' ') {
      lines += "key Space\n";
    } else {
      lines += "key " + std::to_string(code) + "\n";
    }
  }
  return lines;
}

bool StartRecording(const std::string& path, std::int64_t clock, std::int64_t now,
                    std::string* error) {
  // Closes any earlier recording, writing its held move, before the state is cleared.
  StopRecording();
  recorder = Recorder{};
  recorder.file = std::fopen(path.c_str(), "w");
  if (!recorder.file) {
    *error = "cannot write the recording '" + path + "': " + std::strerror(errno);
    return false;
  }
  // Waits are counted from the start time, so the clock line gets no wait before it.
  recorder.last = now;
  const LocalTime t = BreakDown(clock);
  char line[96];
  // The year and month are shifted to calendar form (plus 1900, plus 1) for the clock line.
  std::snprintf(line, sizeof line, "clock %04d-%02d-%02d %02d:%02d:%02d\n", t.year + 1900,
                t.month + 1, t.day, t.hour, t.minute, t.second);
  Line(line, now);
  return true;
}

bool Recording() {
  return recorder.file != nullptr;
}

void RecordKeys(const int* codes, int count, std::int64_t now) {
  if (!recorder.file || count <= 0) return;
  // A held move goes out first so that a replay has the pointer where it was before the key.
  WriteHeldMove();
  Line(ScriptLinesForKey(codes, count), now);
}

// Keeps only the newest position; RecordTick then decides whether it is written now or still held.
void RecordPointer(int x, int y, std::int64_t now) {
  if (!recorder.file) return;
  recorder.moveHeld = true;
  recorder.moveX = x;
  recorder.moveY = y;
  recorder.moveAt = now;
  RecordTick(now);
}

void RecordButtons(int buttons, std::int64_t now) {
  if (!recorder.file) return;
  WriteHeldMove();
  // A zero mask is written as "up"; otherwise the held buttons are named and joined by "+".
  // Example: mask 5 gives "down left+middle".
  if (buttons == 0) {
    Line("up\n", now);
    return;
  }
  std::string names;
  if (buttons & 1) names += "left";
  if (buttons & 2) names += std::string(names.empty() ? "" : "+") + "right";
  if (buttons & 4) names += std::string(names.empty() ? "" : "+") + "middle";
  Line("down " + names + "\n", now);
}

void RecordSpeaker(int hz, std::int64_t now) {
  if (!recorder.file) return;
  WriteHeldMove();
  Line(hz > 0 ? "# speaker " + std::to_string(hz) + "\n" : std::string("# speaker off\n"), now);
}

// Writes the held move once 20 ms have passed since the last move written; a move that comes
// sooner stays held.
void RecordTick(std::int64_t now) {
  if (recorder.moveHeld && now - recorder.lastMove >= kMoveInterval) WriteHeldMove();
}

// The held move is written before closing so that the last pointer position is kept.
void StopRecording() {
  if (!recorder.file) return;
  WriteHeldMove();
  std::fclose(recorder.file);
  recorder.file = nullptr;
}

}  // namespace ploterra::pc
