// The line drawing tool. Two phases: the crosshair (white, exclusive-or,
// across the whole screen) until a left click or a key fixes the anchor, then
// the rubber band (blue, exclusive-or) from the anchor to the mouse until a
// left click draws the line for good, a right click drops it or a key leaves
// it standing. Marks are removed by drawing them again, so no background is
// saved and the tool allocates nothing.
//
// A press is acted on once any read has seen it, even if the button is up
// again by the next read: the waits end on a press and the next pass acts on
// it, so a click shorter than one pass is never lost. A key always comes
// first. Coordinates are the mouse's, which its ranges keep on the screen.
#include "tools/line_tool.h"

#include <cstdint>

#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"
#include "ui/mouse.h"
#include "ui/screen_metrics.h"

namespace ploterra {
namespace {

bool IsPress(std::int16_t buttons) {
  return buttons == kLeftButton || buttons == kRightButton;
}

// Reads the mouse position into (*x, *y) and returns the button state to act
// on: the press just read, else a press that an earlier read saw.
std::int16_t ReadMouse(std::int16_t* x, std::int16_t* y, std::int16_t* pending) {
  std::int16_t buttons = MouseStatus(x, y);
  if (!IsPress(buttons)) buttons = *pending;
  *pending = 0;
  return buttons;
}

// Polls the mouse until it stands elsewhere than (endX, endY), a press is
// read, or a key is waiting. `buttons` is the state already read. Returns the
// press that ended the wait, or 0.
std::int16_t WaitForChange(std::int16_t buttons, std::int16_t* x, std::int16_t* y,
                           std::int16_t endX, std::int16_t endY) {
  while (!IsPress(buttons) && *x == endX && *y == endY) {
    if (pc::KeyWaiting()) return 0;
    buttons = MouseStatus(x, y);
  }
  return IsPress(buttons) ? buttons : 0;
}

void Crosshair(std::int16_t x, std::int16_t y) {
  gfx::line(2, y, screenMetrics.maxX - 2, y);
  gfx::line(x, 2, x, screenMetrics.maxY - 2);
}

enum class Phase { kCrosshair, kLine, kLeave };

// What both phases share during one call of DrawLines.
struct LineTool {
  std::int16_t mx = 0, my = 0;  // where the mouse was last read
  std::int16_t pending = 0;     // a press seen but not yet acted on
  std::int16_t hx = 0, hy = 0;  // the crosshair
  std::int16_t ax = 0, ay = 0;  // the anchor
  std::int16_t cx = 0, cy = 0;  // the band's end as last drawn
  std::int16_t px = 0, py = 0;  // the band's end on the screen, removed next
};

// One pass of the crosshair: a key or a click fixes the anchor (or leaves),
// anything else moves the crosshair.
Phase CrosshairPhase(LineTool* t) {
  if (pc::KeyWaiting()) {
    t->pending = 0;
    if (pc::ReadKey() == pc::kEsc) return Phase::kLeave;
    // The first band removed is then the single anchor pixel.
    t->ax = t->cx = t->px = t->hx;
    t->ay = t->cy = t->py = t->hy;
    gfx::setcolor(gfx::kBlue);
    return Phase::kLine;
  }
  std::int16_t buttons = ReadMouse(&t->mx, &t->my, &t->pending);
  t->hx = t->ax = t->cx = t->px = t->mx;
  t->hy = t->ay = t->cy = t->py = t->my;
  gfx::setwritemode(gfx::kXorPut);
  gfx::setcolor(gfx::kWhite);
  Crosshair(t->hx, t->hy);
  buttons = WaitForChange(buttons, &t->mx, &t->my, t->cx, t->cy);
  Crosshair(t->hx, t->hy);
  if (buttons == kLeftButton) {
    WaitButtonRelease();
    gfx::setcolor(gfx::kBlue);
    return Phase::kLine;
  }
  if (buttons == kRightButton) {
    WaitButtonRelease();
    return Phase::kLeave;
  }
  return Phase::kCrosshair;
}

// Takes the band off the screen, the anchor pixel too.
void RemoveBand(const LineTool& t) {
  gfx::setwritemode(gfx::kXorPut);
  gfx::line(t.ax, t.ay, t.px, t.py);
  gfx::putpixel(t.ax, t.ay, gfx::kBlack);
}

// One pass of the rubber band: a key leaves it standing (Esc takes it off and
// leaves), a left click draws the line for good, a right click drops it, a
// move redraws it.
Phase LinePhase(LineTool* t) {
  if (pc::KeyWaiting()) {
    t->pending = 0;
    if (pc::ReadKey() == pc::kEsc) {
      RemoveBand(*t);
      return Phase::kLeave;
    }
    return Phase::kCrosshair;  // the band stays as drawn
  }
  const std::int16_t buttons = ReadMouse(&t->mx, &t->my, &t->pending);
  if (buttons == kLeftButton) {
    WaitButtonRelease();
    gfx::setwritemode(gfx::kCopyPut);
    gfx::line(t->ax, t->ay, t->cx, t->cy);
    return Phase::kCrosshair;
  }
  if (buttons == kRightButton) {
    WaitButtonRelease();
    RemoveBand(*t);
    return Phase::kCrosshair;
  }
  gfx::setwritemode(gfx::kXorPut);
  gfx::line(t->ax, t->ay, t->px, t->py);
  t->cx = t->mx;
  t->cy = t->my;
  gfx::line(t->ax, t->ay, t->cx, t->cy);
  t->pending = WaitForChange(0, &t->mx, &t->my, t->cx, t->cy);
  t->px = t->cx;
  t->py = t->cy;
  return Phase::kLine;
}

}  // namespace

void DrawLines() {
  const int savedColour = gfx::getcolor();
  MouseHide();

  // Where the mouse stands on entry is the crosshair's first place, so a key
  // already waiting anchors a line there.
  LineTool t;
  t.pending = MouseStatus(&t.mx, &t.my);
  if (!IsPress(t.pending)) t.pending = 0;
  t.hx = t.ax = t.cx = t.px = t.mx;
  t.hy = t.ay = t.cy = t.py = t.my;

  Phase phase = Phase::kCrosshair;
  while (phase != Phase::kLeave) {
    phase = phase == Phase::kCrosshair ? CrosshairPhase(&t) : LinePhase(&t);
  }

  gfx::setwritemode(gfx::kCopyPut);
  gfx::setcolor(savedColour);
}

}  // namespace ploterra
