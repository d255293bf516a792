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
// Button changes queue up: each state the backend reports lasts at least
// kButtonMinimumMs of machine time and until a status call has read it, as
// a physical click does, so a quick press and release that arrive together
// (a touchpad tap, a synthetic click, two script lines) are both seen, also
// by code that reads the mouse twice before it acts. This is the only place
// that holds the rule; backends report changes as they come.
#include <algorithm>
#include <cstdint>
#include <deque>

#include "platform/framebuffer.h"
#include "platform/graphics.h"
#include "platform/machine.h"
#include "platform/machine_internal.h"

namespace ploterra::pc {
namespace {

constexpr std::int64_t kButtonMinimumMs = 40;
// A program that never reads the mouse must not make the queue grow without
// end: past this many waiting changes the oldest press and release go.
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
  int showCounter = -1;     // visible at 0
  bool changeSeen = true;   // the program has read the mouse since it last changed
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
  mouse.buttonsRead = true;
  mouse.changeSeen = true;
  ClampPointer(true);
  block->function = 0xFFFF;
  block->buttons = static_cast<std::uint16_t>(CurrentOptions().mouseButtons);
}

// The next queued state becomes current once the current one has been read
// and has lasted its minimum.
void AdvanceButtons() {
  if (mouse.queuedButtons.empty() || !mouse.buttonsRead) return;
  const std::int64_t now = ServiceBackend().Milliseconds();
  if (now - mouse.buttonsSince < kButtonMinimumMs) return;
  mouse.buttons = mouse.queuedButtons.front();
  mouse.queuedButtons.pop_front();
  mouse.buttonsSince = now;
  mouse.buttonsRead = false;
}

void Status(MouseBlock* block) {
  ServiceBackend().Pump();
  bool installed = MouseInstalled();
  if (installed) AdvanceButtons();
  if (installed && (!mouse.buttonsRead || !mouse.pointerRead)) {
    mouse.buttonsRead = true;
    mouse.pointerRead = true;
    mouse.changeSeen = mouse.queuedButtons.empty();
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
  const int last = mouse.queuedButtons.empty() ? mouse.buttons : mouse.queuedButtons.back();
  if ((buttonMask & 7) == last) return;
  mouse.queuedButtons.push_back(buttonMask & 7);
  if (mouse.queuedButtons.size() > kMaxQueuedButtons) {
    mouse.queuedButtons.erase(mouse.queuedButtons.begin(), mouse.queuedButtons.begin() + 2);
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
