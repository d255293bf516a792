// The devices of the emulated PC as the plotter's code sees them: keyboard,
// mouse driver, speaker, timer, calendar clock, text-mode console and exit.
//
// The machine room (platform/machine): these devices, the Backend
// interface the backends implement, the script language, the session
// recorder, signals and the options the machine runs with. It includes
// itself and the graphics room; what it needs of the start-up is declared
// in machine_options.h.
//
// Every poll (KeyWaiting, a mouse status call), every wait and every clock
// read goes through the machine's service step, which lets the backend bring
// in input, present the picture and let time pass. Plot, ui, tools and app
// code use only these calls and the graphics library.
#pragma once

#include <cstdint>
#include <string_view>

#include "ploterra/ploterra.h"

namespace ploterra::pc {

// --- keyboard ----------------------------------------------------------------
// A character key is one code (Enter 13, Esc 27, Backspace 8, Tab 9); an
// extended key two, 0 and then its scan code (F1-F10 59-68, Home 71, Up 72,
// PgUp 73, Left 75, Right 77, End 79, Down 80, PgDn 81, Ins 82, Del 83).
inline constexpr int kEnter = 13;
inline constexpr int kEsc = 27;
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kScanF1 = 59;
inline constexpr int kScanF8 = 66;
inline constexpr int kScanF10 = 68;
inline constexpr int kScanHome = 71;
inline constexpr int kScanUp = 72;
inline constexpr int kScanPgUp = 73;
inline constexpr int kScanLeft = 75;
inline constexpr int kScanRight = 77;
inline constexpr int kScanEnd = 79;
inline constexpr int kScanDown = 80;
inline constexpr int kScanPgDn = 81;
inline constexpr int kScanIns = 82;
inline constexpr int kScanDel = 83;

bool KeyWaiting();  // a code is waiting in the keyboard buffer
int ReadKey();      // the next code (0-255), without echo; waits for one

// --- mouse driver (interrupt 33h) ---------------------------------------------
// The caller writes the function number and inputs into the block; the
// driver processes it in place. With no driver installed the block comes
// back untouched.
//   0 reset: function <- 0xFFFF, buttons <- button count; pointer hidden
//     (show counter -1), at the screen's centre, ranges the whole screen
//   1 show: show counter + 1 (never above 0); visible at 0
//   2 hide: show counter - 1
//   3 status: buttons <- mask (bit 0 left, 1 right, 2 middle), first <- x,
//     second <- y
//   4 set position: first = x, second = y, clamped into the ranges
//   7 x range: first = min, second = max (swapped when reversed); the
//     pointer is clamped into it
//   8 y range: the same for y
struct MouseBlock {
  std::uint16_t function;
  std::uint16_t buttons;
  std::uint16_t first;
  std::uint16_t second;
};
void MouseInterrupt(MouseBlock* block);

// --- speaker -------------------------------------------------------------------
void Sound(int hz);  // start or change a tone; 18 Hz or less leaves it as it is
void NoSound();

// --- timer ---------------------------------------------------------------------
void Delay(int milliseconds);

// --- calendar clock --------------------------------------------------------------
struct LocalTime {
  int second;   // 0-59
  int minute;   // 0-59
  int hour;     // 0-23
  int day;      // day of the month, 1-31
  int month;    // 0-11
  int year;     // years since 1900
  int weekday;  // 0 = Sunday
};
std::int64_t CalendarTime();  // seconds; local time counted from 1970-01-01 00:00
LocalTime BreakDown(std::int64_t calendarTime);

// --- text-mode console -------------------------------------------------------------
// Text goes to the machine's text screen, and the backend may also pass it
// on (standard output headless, the terminal with --console terminal).
void ConsoleWrite(const char* text);
[[gnu::format(printf, 1, 2)]] void ConsolePrintf(const char* format, ...);
// One key without echo, in text mode. Ends the program with status 1 at the
// end of input.
int ConsoleReadKey();

// --- window title -------------------------------------------------------------------
// Names what the window shows; empty: the program's own name. Nothing
// happens without a window.
void SetWindowTitle(std::string_view title);

// --- exit --------------------------------------------------------------------------
// Every end of the program goes through Exit, which throws ProgramExit. The
// caller of the plotter that catches it (the demonstration, a test) ends the
// process with that status; RunPlot ends the process itself for calling
// programs that don't. It is the type calling programs catch.
using ProgramExit = ::ploterra::ProgramExit;
[[noreturn]] void Exit(int status);

// The program's own ends ("Exit to DOS", a refused scale, memory run out)
// give their reason, as the screen shows it, before they show their last
// screen. Headless, where nobody watches the screen, the end then says it
// in one line on standard error; and a script that runs out while that
// last screen waits for its key ends the run with status 1, not 0: the run
// did not get through. Exit forgets the reason.
void NoteEnding(const char* why);

}  // namespace ploterra::pc
