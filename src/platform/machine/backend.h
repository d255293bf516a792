// What a backend does for the machine, and how it hands the machine its input.
//
// A backend only turns what happens outside (window events, script lines)
// into the machine's input queue through AddKey/AddPointer/AddButtons, shows
// the framebuffer, keeps time and sounds the speaker. The machine's devices
// (keyboard buffer, mouse driver, speaker state) live in the machine, and
// tests drive them through the very same calls the backends use.
#pragma once

#include <cstdint>
#include <string_view>

namespace ploterra::pc {

class Backend {
 public:
  virtual ~Backend() = default;

  // Called at every poll, wait and clock read, before the machine looks at
  // its input: bring in what is due (events, script lines), present the
  // picture when it is time.
  virtual void Pump() = 0;
  // The program looked for input and found none: let a little time pass
  // (headless: 1 virtual ms; window: block briefly when nothing was drawn).
  virtual void Idle() = 0;
  // Present what was drawn, then pass that many milliseconds.
  virtual void Sleep(int milliseconds) = 0;
  // Local wall-clock time, seconds counted from 1970-01-01 00:00 local.
  virtual std::int64_t WallClock() = 0;
  // The machine's running time in milliseconds (virtual time headless),
  // for the devices' own timing. The default is the steady real clock.
  virtual std::int64_t Milliseconds();
  // Speaker: hz > 0 a tone, 0 off. Called on every change of state only.
  virtual void Speaker(int hz) = 0;
  // Graphics mode started (with the screen's size) or ended.
  virtual void GraphicsMode(bool on, int width, int height) = 0;
  // The mouse driver moved its pointer (set position, range clamp).
  virtual void WarpPointer(int x, int y) = 0;
  // Text-mode console.
  virtual void ConsoleWrite(std::string_view text) = 0;
  // One key code, waiting for it; false at the end of input.
  virtual bool ConsoleKey(int* code) = 0;
  // Before the process ends: restore the terminal, close the window, flush logs.
  virtual void Shutdown() = 0;
  // The window's title; empty: the program's own. Only a window has one.
  virtual void Title(std::string_view /*title*/) {}
};

// The backend in use; nullptr before the machine is started.
Backend* CurrentBackend();

// --- input, from a backend or a test ---------------------------------------------
void AddKey(int code);            // one code into the keyboard buffer
void AddPointer(int x, int y);    // the pointing device moved to screen pixel (x, y)
void AddButtons(int buttonMask);  // bit 0 left, bit 1 right, bit 2 middle

// --- machine state a backend reads -----------------------------------------------
// Consecutive polls (KeyWaiting, mouse status) that found no key and no change
// of the mouse; reset by any poll that found something and by new input
// (AddKey/AddPointer/AddButtons), which the program has yet to look at.
int IdlePolls();
// True once the program has read the mouse status after the last
// AddPointer/AddButtons.
bool MouseChangeSeen();
// The mouse driver: installed, pointer visible (show counter 0), position.
bool MouseInstalled();
bool MousePointerVisible();
void MousePointer(int* x, int* y);
// Current speaker frequency, 0 when off.
int SpeakerHz();

}  // namespace ploterra::pc
