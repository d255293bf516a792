// Start-up, modes and settings of the graphics library: driver detection
// from the machine's adapter option, result codes and their messages, the
// viewport, colours and the palette. Drawing lives in raster.cpp, text.cpp
// and image.cpp. Only the two 640-wide modes exist (VGA 640 x 480 and
// EGA 640 x 350); the driver path is ignored.
#include "platform/graphics/graphics_state.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/graphics/adapter.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/text_screen.h"

namespace ploterra::gfx {

namespace detail {

// The screen and settings are shared with raster.cpp, text.cpp and image.cpp through
// graphics_state.h; drawing code bumps screen.version whenever the pixels, the background or the
// mode change.
Framebuffer screen;
Settings settings;

// Starts from the whole screen and, with clipping on, intersects it with the viewport as stored. A
// viewport of 600..700 wide on the 640-wide screen gives x1 = 639, and one starting at 700 gives
// x0 = 700 > x1 = 639, an empty rectangle that callers must test for.
ClipRect ActiveClip() {
  ClipRect r{0, 0, screen.width - 1, screen.height - 1};
  if (settings.clip) {
    r.x0 = std::max(r.x0, settings.left);
    r.y0 = std::max(r.y0, settings.top);
    r.x1 = std::min(r.x1, settings.right);
    r.y1 = std::min(r.y1, settings.bottom);
  }
  return r;
}

}  // namespace detail

using detail::screen;
using detail::settings;

// Indexed by the colour values 0 to 15, the range the colour setters keep with & 15.
const std::uint32_t kPaletteRgb[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

const Framebuffer& framebuffer() {
  return screen;
}

namespace {

// Everything initgraph() puts back, the screen's size and mode excepted.
void DefaultSettings() {
  // Driver and mode are saved and put back because Settings{} would reset them to 0. The
  // viewport's far corner comes from the current screen, so EGA gets bottom = 349, not kMaxHeight
  // - 1.
  const int driver = settings.driver;
  const int mode = settings.mode;
  settings = detail::Settings{};
  settings.driver = driver;
  settings.mode = mode;
  settings.right = screen.width - 1;
  settings.bottom = screen.height - 1;
}

void TellBackend(bool on) {
  pc::ScreenModeChanged(on, screen.width, screen.height);
}

// Returns early when already in text mode, so a second closegraph() or restorecrtmode() neither
// clears the text screen nor notifies the backend again.
void LeaveGraphics() {
  if (!screen.graphics) return;
  screen.graphics = false;
  // Setting the text mode clears the text screen, as on the real card.
  pc::ClearTextScreen();
  TellBackend(false);
}

}  // namespace

// Puts everything back to the start-up state (full size, text mode) without telling the backend.
void ResetGraphics() {
  screen.graphics = false;
  screen.width = kMaxWidth;
  screen.height = kMaxHeight;
  screen.background = 0;
  std::memset(screen.pixels, 0, sizeof screen.pixels);
  ++screen.version;
  settings = detail::Settings{};
  pc::ClearTextScreen();
}

int installbuiltindriver() {
  return kVgaDriver;
}

// Example: kDetect on an EGA adapter chooses kEgaDriver and kEgaHiMode, which leads to a 640 x 350
// screen. On failure only *driver is overwritten, with the result code, and the screen and mode
// are left as they were.
void initgraph(int* driver, int* mode, const char* /*path*/) {
  const pc::Adapter adapter = pc::InstalledAdapter();
  int chosenDriver = *driver;
  int chosenMode = *mode;
  int result = kGrOk;
  if (adapter == pc::Adapter::kNone) {
    result = kGrNotDetected;
  } else if (chosenDriver == kDetect) {
    chosenDriver = adapter == pc::Adapter::kEga ? kEgaDriver : kVgaDriver;
    chosenMode = adapter == pc::Adapter::kEga ? kEgaHiMode : kVgaHiMode;
  } else if (chosenDriver == kVgaDriver) {
    // An EGA card cannot show the VGA mode; a VGA card runs EGA modes too.
    if (adapter == pc::Adapter::kEga)
      result = kGrNotDetected;
    else if (chosenMode != kVgaHiMode)
      result = kGrInvalidMode;
  } else if (chosenDriver == kEgaDriver) {
    if (chosenMode != kEgaHiMode) result = kGrInvalidMode;
  } else {
    result = kGrInvalidDriver;
  }
  // Stored before the early return so that graphresult() reports the failure.
  settings.result = result;
  if (result != kGrOk) {
    *driver = result;
    return;
  }
  *driver = chosenDriver;
  *mode = chosenMode;
  screen.width = kMaxWidth;
  screen.height = chosenMode == kEgaHiMode ? 350 : kMaxHeight;
  screen.background = 0;
  std::memset(screen.pixels, 0, sizeof screen.pixels);
  screen.graphics = true;
  ++screen.version;
  settings.driver = chosenDriver;
  settings.mode = chosenMode;
  // Must follow the driver, mode and height assignments, since DefaultSettings keeps the first two
  // and sizes the viewport from the third.
  DefaultSettings();
  settings.result = kGrOk;
  TellBackend(true);
}

// Reading clears the code: a second call with no failure in between returns kGrOk.
int graphresult() {
  const int result = settings.result;
  settings.result = kGrOk;
  return result;
}

const char* grapherrormsg(int code) {
  switch (code) {
    case kGrOk:
      return "No error";
    case kGrNoInitGraph:
      return "Graphics not initialised";
    case kGrNotDetected:
      return "Graphics hardware not detected";
    case kGrInvalidDriver:
      return "Invalid graphics driver";
    case kGrInvalidMode:
      return "Invalid graphics mode for this driver";
    default: {
      // One static buffer: the returned text is overwritten by the next call with an unlisted
      // code.
      static char text[40];
      std::snprintf(text, sizeof text, "Graphics error (%d)", code);
      return text;
    }
  }
}

void closegraph() {
  LeaveGraphics();
}
void restorecrtmode() {
  LeaveGraphics();
}

void cleardevice() {
  std::memset(screen.pixels, 0, sizeof screen.pixels);
  ++screen.version;
}

bool graphicsactive() {
  return screen.graphics;
}
int getmaxx() {
  return screen.width - 1;
}
int getmaxy() {
  return screen.height - 1;
}

// Gives a ratio of 0.775 in the EGA mode and 1.0 otherwise.
void getaspectratio(int* xAspect, int* yAspect) {
  *xAspect = settings.mode == kEgaHiMode ? 7750 : 10000;
  *yAspect = 10000;
}

int getgraphmode() {
  return settings.mode;
}

// Stored unchecked; ActiveClip cuts it to the screen. The drawing calls still offset coordinates
// by left and top when clip is false.
void setviewport(int left, int top, int right, int bottom, bool clip) {
  settings.left = left;
  settings.top = top;
  settings.right = right;
  settings.bottom = bottom;
  settings.clip = clip;
}

void getviewsettings(ViewPort* viewport) {
  *viewport = {settings.left, settings.top, settings.right, settings.bottom, settings.clip};
}

// Bumps the version because the background is visible; setcolor and the other setters change no
// pixels and do not.
void setbkcolor(int colour) {
  screen.background = colour & 15;
  ++screen.version;
}

int getbkcolor() {
  return screen.background;
}
void setcolor(int colour) {
  settings.colour = colour & 15;
}
int getcolor() {
  return settings.colour;
}

// The pattern is ignored; any style other than kDottedLine becomes solid.
void setlinestyle(int style, unsigned /*pattern*/, int thickness) {
  settings.lineStyle = style == kDottedLine ? kDottedLine : kSolidLine;
  settings.thick = thickness == kThickWidth;
}

void setwritemode(int mode) {
  settings.writeMode = mode == kXorPut ? kXorPut : kCopyPut;
}
int getwritemode() {
  return settings.writeMode;
}

// The pattern is kept as given; bar() only distinguishes kEmptyFill, which fills with 0.
void setfillstyle(int pattern, int colour) {
  settings.fillPattern = pattern;
  settings.fillColour = colour & 15;
}

}  // namespace ploterra::gfx
