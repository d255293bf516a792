// The browser backend: the emulated PC on a web page (see backend_browser.h).
//
// Input arrives through the page's events while the program is waiting, and
// is queued here until the next service step takes it in, so the machine
// sees it in order and only between its own polls. Idle and Sleep hand the
// browser control (ASYNCIFY suspends the program inside them), which keeps
// the page responsive and costs little at rest; a program that computes
// without polling holds the page until it polls again.
//
// Mouse: a page cannot move the user's pointer, but the program moves its
// own (a menu opens with the pointer at its corner). The real pointer is
// hidden over the canvas and the program's pointer follows its motion from
// wherever the program last put it: the screen position is the real one
// plus an offset that every warp and every clamp at the edge of the range
// resets. Entering the canvas from outside takes the offset back to none.
// Esc stays an ordinary key, which Pointer Lock would take for itself.
//
// Button changes go straight to the mouse driver, which decides what the
// program sees of them by the machine's milliseconds: the page's steady
// clock (virtual time in a replay, as in the headless run).
//
// Limits: one page, one program.
#include "platform/backends/browser/backend_browser.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/backends/browser/browser_keys.h"
#include "platform/backends/view/window_view.h"
#include "platform/graphics/framebuffer.h"
#include "platform/machine/machine.h"
#include "platform/machine/machine_internal.h"

// The page's side (web/library_ploterra.js).
extern "C" {
void ploterra_page_present(const std::uint8_t* rgba, int width, int height);
void ploterra_page_pointer_shape(const std::uint8_t* rgba, int width, int height);
void ploterra_page_pointer(int x, int y, int visible);
void ploterra_page_view(double* view);  // canvas left, top, scale (CSS pixels)
void ploterra_page_speaker(int hz);
double ploterra_page_local_seconds();
void ploterra_page_shortcut(int key);
void ploterra_page_ended();
void ploterra_page_started();
void ploterra_page_wait(int milliseconds);
void ploterra_page_wake();
}

namespace ploterra::pc {
namespace {

constexpr double kPresentInterval = 16;  // ms between pictures while drawing
constexpr double kYieldInterval = 40;    // longest time the page is held while busy
constexpr int kIdleWaitMs = 10;          // one idle poll's pause
constexpr int kRestWaitMs = 50;          // the pause once the program has been idle a while
constexpr int kRestPolls = 20;           // idle polls in a row that make a rest

struct PageEvent {
  enum Kind { kKey, kPointer, kButtons } kind;
  int a = 0;
};

// The page's record: written by the event callbacks (the queue and the real
// pointer) and by the backend's own steps (everything else).
struct Page {
  std::deque<PageEvent> events;
  double realX = 0, realY = 0;   // the real pointer, in screen pixels
  int offsetX = 0, offsetY = 0;  // screen position = real + offset
  bool inside = false;           // the real pointer is over the canvas
  int buttons = 0;
  std::uint64_t presented = ~std::uint64_t{0};
  int presentedBackground = -1;
  double lastPresent = 0;
  double lastYield = 0;
  int pointerX = -1, pointerY = -1, pointerVisible = -1;
  std::vector<std::uint8_t> rgba;
  bool graphics = false;
};
Page page;

double Now() {
  return emscripten_get_now();
}

void ScreenSize(int* width, int* height) {
  const gfx::Framebuffer& fb = gfx::framebuffer();
  *width = fb.width;
  *height = fb.height;
}

// The framebuffer's pixels as the canvas takes them (RGBA bytes).
void Present() {
  const gfx::Framebuffer& fb = gfx::framebuffer();
  page.lastPresent = Now();
  if (fb.version == page.presented && fb.background == page.presentedBackground) return;
  page.presented = fb.version;
  page.presentedBackground = fb.background;
  page.rgba.resize(static_cast<std::size_t>(fb.width) * fb.height * 4);
  std::uint32_t palette[16];
  for (int i = 0; i < 16; ++i) palette[i] = gfx::kPaletteRgb[i == 0 ? (fb.background & 15) : i];
  std::uint8_t* out = page.rgba.data();
  for (int i = 0; i < fb.width * fb.height; ++i, out += 4) {
    const std::uint32_t rgb = palette[fb.pixels[i] & 15];
    out[0] = static_cast<std::uint8_t>(rgb >> 16);
    out[1] = static_cast<std::uint8_t>(rgb >> 8);
    out[2] = static_cast<std::uint8_t>(rgb);
    out[3] = 255;
  }
  ploterra_page_present(page.rgba.data(), fb.width, fb.height);
}

bool PictureChanged() {
  const gfx::Framebuffer& fb = gfx::framebuffer();
  return fb.version != page.presented || fb.background != page.presentedBackground;
}

// The program's pointer, drawn over the canvas rather than into it, so the
// canvas holds the screen alone.
void ShowPointer() {
  int x = 0, y = 0;
  MousePointer(&x, &y);
  const int visible = page.graphics && MouseInstalled() && MousePointerVisible() ? 1 : 0;
  if (x == page.pointerX && y == page.pointerY && visible == page.pointerVisible) return;
  page.pointerX = x;
  page.pointerY = y;
  page.pointerVisible = visible;
  ploterra_page_pointer(x, y, visible);
}

// The arrow's picture, once: the window's arrow on a clear ground.
void SendPointerShape() {
  const Area area = PointerArrowArea(0, 0, gfx::kMaxWidth, gfx::kMaxHeight);
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(area.width) * area.height, 0);
  DrawPointerArrow(argb.data(), area.width, area.width, area.height, 0, 0);
  std::vector<std::uint8_t> rgba(argb.size() * 4);
  for (std::size_t i = 0; i < argb.size(); ++i) {
    rgba[i * 4] = static_cast<std::uint8_t>(argb[i] >> 16);
    rgba[i * 4 + 1] = static_cast<std::uint8_t>(argb[i] >> 8);
    rgba[i * 4 + 2] = static_cast<std::uint8_t>(argb[i]);
    rgba[i * 4 + 3] = static_cast<std::uint8_t>(argb[i] >> 24);
  }
  ploterra_page_pointer_shape(rgba.data(), area.width, area.height);
}

// Hands the browser control for `milliseconds` (0: just the events due), or
// until an event for the program comes.
void Yield(int milliseconds) {
  if (PictureChanged()) Present();
  ShowPointer();
  ploterra_page_wait(std::max(0, milliseconds));
  page.lastYield = Now();
}

void UpdateRealPointer(double clientX, double clientY) {
  double view[3] = {0, 0, 1};
  ploterra_page_view(view);
  page.realX = (clientX - view[0]) / view[2];
  page.realY = (clientY - view[1]) / view[2];
}

// The screen position for the real pointer, and that position again once
// the driver has clamped it: what the clamp held back goes into the offset,
// so a pointer pushed past an edge moves back at once.
void TakePointer() {
  const int x = static_cast<int>(std::floor(page.realX)) + page.offsetX;
  const int y = static_cast<int>(std::floor(page.realY)) + page.offsetY;
  AddPointer(x, y);
  int heldX = x, heldY = y;
  MousePointer(&heldX, &heldY);
  page.offsetX += heldX - x;
  page.offsetY += heldY - y;
}

void TakeEvents() {
  while (!page.events.empty()) {
    const PageEvent event = page.events.front();
    page.events.pop_front();
    switch (event.kind) {
      case PageEvent::kKey:
        AddKey(event.a);
        break;
      case PageEvent::kPointer:
        if (MouseInstalled()) TakePointer();
        break;
      case PageEvent::kButtons:
        AddButtons(event.a);
        break;
    }
  }
}

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void*) {
  const std::string_view key = event->key;
  if (key == "F11" || key == "F12") {
    ploterra_page_shortcut(key == "F11" ? 11 : 12);
    return EM_TRUE;
  }
  BrowserKey browserKey{key, event->shiftKey != 0, event->ctrlKey != 0, event->altKey != 0};
  int codes[2];
  const int count = PcCodesForBrowserKey(browserKey, codes);
  for (int i = 0; i < count; ++i) page.events.push_back({PageEvent::kKey, codes[i]});
  if (count > 0) ploterra_page_wake();
  // The browser keeps its own shortcuts (Ctrl+R, Ctrl+W, ...) and the keys
  // the program has no use for.
  if (event->metaKey || (event->ctrlKey && !event->altKey && count == 1)) return EM_FALSE;
  return count > 0 ? EM_TRUE : EM_FALSE;
}

// Buttons as the DOM counts them (1 primary, 2 secondary, 4 middle) are the
// mouse driver's bits (left, right, middle).
void TakeButtons(int buttons) {
  buttons &= 7;
  if (buttons == page.buttons) return;
  page.buttons = buttons;
  page.events.push_back({PageEvent::kButtons, buttons});
}

EM_BOOL OnMouseMove(int, const EmscriptenMouseEvent* event, void*) {
  UpdateRealPointer(event->clientX, event->clientY);
  int width = 0, height = 0;
  ScreenSize(&width, &height);
  const bool inside =
      page.realX >= 0 && page.realY >= 0 && page.realX < width && page.realY < height;
  // Back over the canvas from outside: the pointers meet again.
  if (inside && !page.inside && page.buttons == 0) page.offsetX = page.offsetY = 0;
  page.inside = inside;
  page.events.push_back({PageEvent::kPointer});
  TakeButtons(event->buttons);
  ploterra_page_wake();
  return EM_FALSE;
}

EM_BOOL OnMouseButton(int type, const EmscriptenMouseEvent* event, void*) {
  UpdateRealPointer(event->clientX, event->clientY);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && !page.inside) return EM_FALSE;
  page.events.push_back({PageEvent::kPointer});
  TakeButtons(event->buttons);
  ploterra_page_wake();
  return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

class BrowserBackend final : public Backend {
 public:
  BrowserBackend() {
    ploterra_page_started();
    page = Page{};
    page.lastYield = page.lastPresent = Now();
    emscripten_set_keydown_callback("#screen", nullptr, EM_TRUE, OnKeyDown);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE,
                                      OnMouseMove);
    emscripten_set_mousedown_callback("#screen", nullptr, EM_TRUE, OnMouseButton);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE,
                                    OnMouseButton);
    SendPointerShape();
  }
  ~BrowserBackend() override { Shutdown(); }

  void Pump() override {
    TakeEvents();
    const double now = Now();
    if (now - page.lastYield >= kYieldInterval) {
      Yield(0);
      TakeEvents();
    } else if (now - page.lastPresent >= kPresentInterval && PictureChanged()) {
      Present();
    }
    ShowPointer();
  }

  // Drawing in progress is not held up; at rest, the browser has the time.
  void Idle() override {
    const std::uint64_t version = gfx::framebuffer().version;
    const bool drawing = version != idleVersion_;
    idleVersion_ = version;
    if (drawing && Now() - page.lastYield < kYieldInterval) return;
    Yield(IdlePolls() >= kRestPolls ? kRestWaitMs : kIdleWaitMs);
  }

  void Sleep(int milliseconds) override {
    const double deadline = Now() + std::max(0, milliseconds);
    do {
      Yield(static_cast<int>(std::ceil(deadline - Now())));
    } while (Now() < deadline);
  }

  std::int64_t WallClock() override {
    return static_cast<std::int64_t>(std::floor(ploterra_page_local_seconds())) + clockOffset_;
  }
  // The page's steady clock (performance.now), which no change of the
  // system's time moves.
  std::int64_t Milliseconds() override { return static_cast<std::int64_t>(std::floor(Now())); }

  void Speaker(int hz) override { ploterra_page_speaker(hz); }

  void GraphicsMode(bool on, int, int) override {
    page.graphics = on;
    page.presented = ~std::uint64_t{0};
    // Both modes are in the framebuffer: the graphics screen, or the text
    // screen that the mode change has just cleared.
    Present();
    ShowPointer();
  }

  void WarpPointer(int x, int y) override {
    page.offsetX = x - static_cast<int>(std::floor(page.realX));
    page.offsetY = y - static_cast<int>(std::floor(page.realY));
  }

  // The text screen in the framebuffer shows what the console writes.
  void ConsoleWrite(std::string_view) override {}

  bool ConsoleKey(int* code) override {
    *code = ReadKey();
    return true;
  }

  void Shutdown() override {
    if (shutDown_) return;
    shutDown_ = true;
    ploterra_page_speaker(0);
    emscripten_html5_remove_all_event_listeners();
    ploterra_page_pointer(0, 0, 0);
    ploterra_page_ended();
  }

  void SetClock(std::int64_t calendarTime) {
    clockOffset_ = calendarTime - static_cast<std::int64_t>(ploterra_page_local_seconds());
  }

 private:
  std::uint64_t idleVersion_ = 0;
  std::int64_t clockOffset_ = 0;
  bool shutDown_ = false;
};

// The replay: the headless machine does the work; the page shows it and
// gets control back now and then so the picture appears as it is drawn.
class ReplayOnPage final : public Backend {
 public:
  explicit ReplayOnPage(std::unique_ptr<Backend> headless) : headless_(std::move(headless)) {
    ploterra_page_started();
    page = Page{};
    page.lastYield = page.lastPresent = Now();
    SendPointerShape();
  }
  ~ReplayOnPage() override { Shutdown(); }

  void Pump() override {
    if (Now() - page.lastYield >= kYieldInterval) Yield(0);
    headless_->Pump();
  }
  void Idle() override { headless_->Idle(); }
  void Sleep(int milliseconds) override { headless_->Sleep(milliseconds); }
  std::int64_t WallClock() override { return headless_->WallClock(); }
  // The script's virtual time, so that buttons last as long as in the
  // headless run and the replay ends on the same picture.
  std::int64_t Milliseconds() override { return headless_->Milliseconds(); }
  void Speaker(int hz) override { headless_->Speaker(hz); }
  void GraphicsMode(bool on, int width, int height) override {
    page.graphics = on;
    page.presented = ~std::uint64_t{0};
    headless_->GraphicsMode(on, width, height);
  }
  void WarpPointer(int x, int y) override { headless_->WarpPointer(x, y); }
  void ConsoleWrite(std::string_view) override {}
  bool ConsoleKey(int* code) override { return headless_->ConsoleKey(code); }
  void Shutdown() override {
    if (shutDown_) return;
    shutDown_ = true;
    headless_->Shutdown();
    Present();
    ploterra_page_ended();
  }

 private:
  std::unique_ptr<Backend> headless_;
  bool shutDown_ = false;
};

}  // namespace

std::unique_ptr<Backend> MakeBrowserBackend(const MachineOptions& options) {
  auto backend = std::make_unique<BrowserBackend>();
  if (options.clockSet) backend->SetClock(options.clock);
  return backend;
}

std::unique_ptr<Backend> ShowReplayOnPage(std::unique_ptr<Backend> headless) {
  if (!headless) return nullptr;
  return std::make_unique<ReplayOnPage>(std::move(headless));
}

}  // namespace ploterra::pc
