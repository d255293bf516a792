// The mouse driver (interrupt 33h functions 0, 1, 2, 3, 4, 7 and 8) and the
// pointing device's hardware state behind it.
//
// The backend reports where the pointer is and which buttons are down
// (AddPointer, AddButtons); the driver keeps the pointer inside its ranges,
// counts shows and hides, and answers status calls. Positions and ranges in
// the block are signed 16-bit words. Buttons the mouse does not have (the
// middle one of a two-button mouse) never show in the mask. With no driver
// installed every call leaves the block as it was, but a status call is
// still a poll of the program.
//
// Button changes, and when the program sees them. A PC's driver reports the
// buttons as they are at the moment of a status call, so a click that nobody
// reads while it lasts is gone. This driver adds one thing, for a program
// that is watching the mouse (it made a status call at most kWatchingSteps
// keyboard polls, waits and clock reads ago, and at most kWatchingMs of
// machine time ago): a change that comes while it watches is held for it,
// each state lasting at least kButtonMinimumMs and until a status call has
// reported it, so that a quick press and release between two of its reads (a
// touchpad tap, a synthetic click, two script lines) are both seen, also by
// code that reads the mouse twice before it acts; and a held change comes
// after a read has reported where the pointer moved just before it, as a hand
// moves the mouse and then clicks (a click line is a move, a press and a
// release at one moment). A change that comes while the program is not
// watching (it waits on the keyboard alone, plays a tune, flashes a warning
// or computes) only sets the current state; and once the program has stopped
// watching, whatever is still held is let go, and the next read finds the
// buttons as they are. This is the only place that holds the rule; backends
// report changes as they come.
//
// Watching is counted in the program's own steps rather than in time alone:
// a blinking text cursor reads the mouse once every keyboard poll and two
// waits (100 ms), and a busy machine stretches those in real time without
// making the program any less attentive; the time bound catches a program
// that computes without polling at all.
#include <algorithm>
#include <cstdint>
#include <deque>

#include "platform/graphics/framebuffer.h"
#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"
#include "platform/machine/machine_internal.h"

namespace ploterra::pc {
namespace {

constexpr std::int64_t kButtonMinimumMs = 40;
// A program that read the mouse no more than this many keyboard polls, waits
// and clock reads ago is watching it: the most between two reads of code
// that waits on the mouse is three (the blinking text cursor's poll and two
// waits).
constexpr std::uint64_t kWatchingSteps = 4;
// ... and no longer ago than this: many times the cursor's 100 ms, for a busy
// machine, and less than any wait of a program that is not watching (a
// warning waiting for a key, the clock's tune, a long build).
constexpr std::int64_t kWatchingMs = 500;
// Changes that come faster than a watching program reads them must not make
// the queue grow without end: past this many the oldest press and release go.
constexpr std::size_t kMaxQueuedButtons = 64;

struct MouseDriver {
  int x = gfx::kMaxWidth / 2, y = gfx::kMaxHeight / 2;
  int minX = 0, maxX = gfx::kMaxWidth - 1, minY = 0, maxY = gfx::kMaxHeight - 1;
  int buttons = 0;                // the button state the program sees
  std::deque<int> queuedButtons;  // later states, oldest first
  // Machine ms when `buttons` became current; the power-on state is old.
  std::int64_t buttonsSince = INT64_MIN / 2;
  bool buttonsRead = true;  // a status call has reported `buttons`
  bool pointerRead = true;  // ... and the pointer's last position
  int reported = 0;         // the buttons the last status call reported
  // Machine ms of the last status call; the power-on state is long ago.
  std::int64_t lastRead = INT64_MIN / 2;
  std::uint64_t stepsAtRead = 0;  // ServiceSteps() at the last status call
  // A held change waits for a status call to report the position the
  // pointer moved to before it.
  bool positionFirst = false;
  int showCounter = -1;    // visible at 0
  bool changeSeen = true;  // the program has read the mouse since it last changed
};
MouseDriver mouse;

int Signed(std::uint16_t word) {
  return static_cast<std::int16_t>(word);
}

// Keeps the pointer in its ranges; tells the backend when that moved it.
void ClampPointer(bool warpAlways) {
  int x = std::clamp(mouse.x, mouse.minX, mouse.maxX);
  int y = std::clamp(mouse.y, mouse.minY, mouse.maxY);
  bool moved = x != mouse.x || y != mouse.y;
  mouse.x = x;
  mouse.y = y;
  if (moved || warpAlways) ServiceBackend().WarpPointer(x, y);
}

void SetRange(std::uint16_t first, std::uint16_t second, int* min, int* max) {
  *min = std::min(Signed(first), Signed(second));
  *max = std::max(Signed(first), Signed(second));
  ClampPointer(false);
}

int ButtonMask() {
  int count = CurrentOptions().mouseButtons;
  int present = count >= 3 ? 7 : (1 << std::max(count, 0)) - 1;
  return mouse.buttons & present;
}

void Reset(MouseBlock* block) {
  mouse.minX = 0;
  mouse.maxX = gfx::getmaxx();
  mouse.minY = 0;
  mouse.maxY = gfx::getmaxy();
  mouse.x = (mouse.maxX + 1) / 2;
  mouse.y = (mouse.maxY + 1) / 2;
  mouse.showCounter = -1;
  // A reset forgets the presses and releases no program has read (a click at
  // the text prompt, before the plot screen's reset): the buttons are as they
  // are now, so a new menu does not take an old click for its own.
  if (!mouse.queuedButtons.empty()) mouse.buttons = mouse.queuedButtons.back();
  mouse.queuedButtons.clear();
  mouse.positionFirst = false;
  mouse.buttonsRead = true;
  mouse.changeSeen = true;
  ClampPointer(true);
  block->function = 0xFFFF;
  block->buttons = static_cast<std::uint16_t>(CurrentOptions().mouseButtons);
}

std::int64_t Now() {
  Backend* backend = CurrentBackend();
  return backend ? backend->Milliseconds() : 0;
}

bool Watching(std::int64_t now) {
  return now - mouse.lastRead <= kWatchingMs &&
         ServiceSteps() - mouse.stepsAtRead <= kWatchingSteps;
}

void MakeCurrent(int buttons, std::int64_t now) {
  mouse.buttons = buttons;
  mouse.buttonsSince = now;
  mouse.buttonsRead = false;
}

// Brings the state the program sees up to date: once the program has stopped
// watching, the latest state with nothing held; otherwise the next held state
// once the current one has been reported and has lasted its minimum.
void AdvanceButtons(std::int64_t now) {
  if (mouse.queuedButtons.empty()) return;
  if (!Watching(now)) {
    MakeCurrent(mouse.queuedButtons.back(), now);
    mouse.queuedButtons.clear();
    return;
  }
  if (mouse.positionFirst || !mouse.buttonsRead || now - mouse.buttonsSince < kButtonMinimumMs) {
    return;
  }
  MakeCurrent(mouse.queuedButtons.front(), now);
  mouse.queuedButtons.pop_front();
}

void Status(MouseBlock* block) {
  ServiceBackend().Pump();
  bool installed = MouseInstalled();
  bool news = false;
  if (installed) {
    const std::int64_t now = Now();
    AdvanceButtons(now);
    mouse.lastRead = now;
    mouse.stepsAtRead = ServiceSteps();
    // New to the program: a position, or buttons other than it last saw (a
    // click it was not watching for leaves them as they were).
    news = !mouse.pointerRead || (!mouse.buttonsRead && mouse.buttons != mouse.reported);
    mouse.buttonsRead = true;
    mouse.pointerRead = true;
    mouse.positionFirst = false;
    mouse.reported = mouse.buttons;
    mouse.changeSeen = mouse.queuedButtons.empty();
  }
  if (news) {
    ResetIdlePolls();
  } else if (installed && !mouse.queuedButtons.empty()) {
    // A change waits for the one before it to last its time: time passes,
    // but with input still to come the program is not idle.
    ResetIdlePolls();
    ServiceBackend().Idle();
  } else {
    CountIdlePoll();
  }
  if (!installed) return;
  block->buttons = static_cast<std::uint16_t>(ButtonMask());
  block->first = static_cast<std::uint16_t>(mouse.x);
  block->second = static_cast<std::uint16_t>(mouse.y);
}

}  // namespace

void MouseInterrupt(MouseBlock* block) {
  if (block->function == 3) {
    Status(block);
    return;
  }
  if (!MouseInstalled()) return;
  switch (block->function) {
    case 0:
      Reset(block);
      break;
    case 1:
      if (mouse.showCounter < 0) ++mouse.showCounter;
      break;
    case 2:
      if (mouse.showCounter > INT16_MIN) --mouse.showCounter;
      break;
    case 4:
      mouse.x = Signed(block->first);
      mouse.y = Signed(block->second);
      ClampPointer(true);
      break;
    case 7:
      SetRange(block->first, block->second, &mouse.minX, &mouse.maxX);
      break;
    case 8:
      SetRange(block->first, block->second, &mouse.minY, &mouse.maxY);
      break;
    default:
      break;
  }
}

void ResetMouseHardware() {
  mouse = MouseDriver{};
}

void AddPointer(int x, int y) {
  mouse.x = std::clamp(x, mouse.minX, mouse.maxX);
  mouse.y = std::clamp(y, mouse.minY, mouse.maxY);
  mouse.pointerRead = false;
  mouse.changeSeen = false;
  ResetIdlePolls();
}

void AddButtons(int buttonMask) {
  const int state = buttonMask & 7;
  const int last = mouse.queuedButtons.empty() ? mouse.buttons : mouse.queuedButtons.back();
  if (state == last) return;
  const std::int64_t now = Now();
  if (Watching(now)) {
    if (!mouse.pointerRead && mouse.queuedButtons.empty()) mouse.positionFirst = true;
    mouse.queuedButtons.push_back(state);
    if (mouse.queuedButtons.size() > kMaxQueuedButtons) {
      mouse.queuedButtons.erase(mouse.queuedButtons.begin(), mouse.queuedButtons.begin() + 2);
    }
    AdvanceButtons(now);
  } else {
    mouse.queuedButtons.clear();
    MakeCurrent(state, now);
  }
  mouse.changeSeen = false;
  ResetIdlePolls();
}

bool MouseChangeSeen() {
  return mouse.changeSeen;
}
bool MouseInstalled() {
  return MachineRunning() && CurrentOptions().mouse;
}
bool MousePointerVisible() {
  return MouseInstalled() && mouse.showCounter == 0;
}
void MousePointer(int* x, int* y) {
  *x = mouse.x;
  *y = mouse.y;
}

}  // namespace ploterra::pc
