// The machine's devices other than the mouse driver: keyboard buffer,
// idle-poll accounting, speaker, timer, calendar clock, text-mode console,
// exit, and the slot of the running backend.
//
// Every poll, wait and clock read first lets the backend bring in what is
// due (Backend::Pump); a poll that then finds nothing counts as idle and
// lets time pass (Backend::Idle). The calendar clock knows no time zones:
// it counts local seconds and breaks them down by the civil calendar.
#include "platform/machine/machine.h"

#include <chrono>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <deque>
#include <string>
#include <utility>

#include "platform/graphics/adapter.h"
#include "platform/graphics/text_screen.h"
#include "platform/machine/machine_internal.h"

namespace ploterra::pc {
namespace {

struct Machine {
  std::unique_ptr<Backend> backend;
  std::deque<int> keys;  // the keyboard buffer, oldest code first
  int idlePolls = 0;
  int speakerHz = 0;
  std::string ending;              // why the program is on its way out (NoteEnding)
  std::uint64_t serviceSteps = 0;  // keyboard polls, waits and clock reads
};
Machine machine;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

// --- backend slot ------------------------------------------------------------

void InstallBackend(std::unique_ptr<Backend> backend) {
  machine.backend = std::move(backend);
}
std::unique_ptr<Backend> RemoveBackend() {
  return std::move(machine.backend);
}
Backend* CurrentBackend() {
  return machine.backend.get();
}

Backend& ServiceBackend() {
  if (!machine.backend) EnsureMachine();
  return *machine.backend;
}

// --- what the graphics library asks of the machine ----------------------------

Adapter InstalledAdapter() {
  return CurrentOptions().adapter;
}

void ScreenModeChanged(bool graphics, int width, int height) {
  if (Backend* backend = CurrentBackend()) backend->GraphicsMode(graphics, width, height);
}

std::int64_t Backend::Milliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// --- idle accounting -----------------------------------------------------------

void CountIdlePoll() {
  if (machine.idlePolls < INT_MAX) ++machine.idlePolls;
  ServiceBackend().Idle();
}
void ResetIdlePolls() {
  machine.idlePolls = 0;
}
int IdlePolls() {
  return machine.idlePolls;
}

void ResetKeyboardAndSpeaker() {
  machine.keys.clear();
  machine.idlePolls = 0;
  machine.speakerHz = 0;
  machine.ending.clear();
}

// --- keyboard --------------------------------------------------------------------

// New input ends idleness at once: the program has not yet looked at it, so
// polls counted before it say nothing about whether the program is idle.
void AddKey(int code) {
  machine.keys.push_back(code & 0xFF);
  ResetIdlePolls();
}

bool KeyboardEmpty() {
  return machine.keys.empty();
}

std::uint64_t ServiceSteps() {
  return machine.serviceSteps;
}

bool KeyWaiting() {
  ++machine.serviceSteps;
  ServiceBackend().Pump();
  if (!machine.keys.empty()) {
    ResetIdlePolls();
    return true;
  }
  CountIdlePoll();
  return false;
}

int ReadKey() {
  while (!KeyWaiting()) {
  }
  int code = machine.keys.front();
  machine.keys.pop_front();
  return code;
}

// --- speaker ---------------------------------------------------------------------

void Sound(int hz) {
  if (hz <= 18 || hz == machine.speakerHz) return;
  machine.speakerHz = hz;
  ServiceBackend().Speaker(hz);
}

void NoSound() {
  if (machine.speakerHz == 0) return;
  machine.speakerHz = 0;
  ServiceBackend().Speaker(0);
}

int SpeakerHz() {
  return machine.speakerHz;
}

// --- timer and clock -----------------------------------------------------------------

void Delay(int milliseconds) {
  ++machine.serviceSteps;
  Backend& backend = ServiceBackend();
  backend.Pump();
  backend.Sleep(milliseconds > 0 ? milliseconds : 0);
}

std::int64_t CalendarTime() {
  ++machine.serviceSteps;
  Backend& backend = ServiceBackend();
  backend.Pump();
  return backend.WallClock();
}

std::int64_t LocalSeconds(int year, int month, int day, int hour, int minute, int second) {
  // Days from the civil date, counting years from March so that the leap
  // day is the last day of the counted year.
  std::int64_t y = year - (month <= 2 ? 1 : 0);
  std::int64_t era = FloorDiv(y, 400);
  std::int64_t yearOfEra = y - era * 400;
  std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  std::int64_t days = era * 146097 + dayOfEra - 719468;
  return days * 86400 + hour * 3600 + minute * 60 + second;
}

LocalTime BreakDown(std::int64_t calendarTime) {
  std::int64_t days = FloorDiv(calendarTime, 86400);
  std::int64_t secondOfDay = calendarTime - days * 86400;
  LocalTime t{};
  t.second = static_cast<int>(secondOfDay % 60);
  t.minute = static_cast<int>(secondOfDay / 60 % 60);
  t.hour = static_cast<int>(secondOfDay / 3600);
  std::int64_t fromSunday = days + 4;  // 1970-01-01 was a Thursday
  t.weekday = static_cast<int>(fromSunday - FloorDiv(fromSunday, 7) * 7);

  std::int64_t z = days + 719468;  // days from 0000-03-01
  std::int64_t era = FloorDiv(z, 146097);
  std::int64_t dayOfEra = z - era * 146097;
  std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  int month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  t.day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  t.month = month - 1;
  t.year = static_cast<int>(year - 1900);
  return t;
}

// --- console ---------------------------------------------------------------------------

void ConsoleWrite(const char* text) {
  TextScreenWrite(text);
  ServiceBackend().ConsoleWrite(text);
}

void ConsolePrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
  if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
  va_end(args);
  TextScreenWrite(text);
  ServiceBackend().ConsoleWrite(text);
}

int ConsoleReadKey() {
  int code = 0;
  if (!ServiceBackend().ConsoleKey(&code)) Exit(1);
  return code;
}

// --- window title ----------------------------------------------------------------------

void SetWindowTitle(std::string_view title) {
  // A title alone starts no machine.
  if (Backend* backend = CurrentBackend()) backend->Title(title);
}

// --- exit ------------------------------------------------------------------------------

void Exit(int status) {
  if (!machine.ending.empty()) {
    const std::string why = std::move(machine.ending);
    machine.ending.clear();
    // A status above 1 is a failure of its own, told by its own line.
    if (status <= 1 && CurrentOptions().headless) {
      std::fprintf(stderr, "%s: %s\n", ProgramName().c_str(), why.c_str());
      status = 1;
    }
  }
  throw ProgramExit{status};
}

void NoteEnding(const char* why) {
  machine.ending = why;
}

}  // namespace ploterra::pc
