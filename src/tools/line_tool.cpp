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

#include "platform/graphics.h"
#include "platform/machine.h"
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

}  // namespace

void DrawLines() {
  const int savedColour = gfx::getcolor();
  MouseHide();

  // Where the mouse stands on entry is the crosshair's first place, so a key
  // already waiting anchors a line there.
  std::int16_t mx = 0;
  std::int16_t my = 0;
  std::int16_t pending = MouseStatus(&mx, &my);
  if (!IsPress(pending)) pending = 0;
  std::int16_t hx = mx, hy = my;  // the crosshair
  std::int16_t ax = mx, ay = my;  // the anchor
  std::int16_t cx = mx, cy = my;  // the band's end as last drawn
  std::int16_t px = mx, py = my;  // the band's end on the screen, removed next

  enum class Phase { kCrosshair, kLine, kLeave };
  Phase phase = Phase::kCrosshair;
  while (phase != Phase::kLeave) {
    if (phase == Phase::kCrosshair) {
      if (pc::KeyWaiting()) {
        pending = 0;
        if (pc::ReadKey() == pc::kEsc) {
          phase = Phase::kLeave;
        } else {
          // The first band removed is then the single anchor pixel.
          ax = cx = px = hx;
          ay = cy = py = hy;
          phase = Phase::kLine;
          gfx::setcolor(gfx::kBlue);
        }
        continue;
      }
      std::int16_t buttons = ReadMouse(&mx, &my, &pending);
      hx = ax = cx = px = mx;
      hy = ay = cy = py = my;
      gfx::setwritemode(gfx::kXorPut);
      gfx::setcolor(gfx::kWhite);
      Crosshair(hx, hy);
      buttons = WaitForChange(buttons, &mx, &my, cx, cy);
      Crosshair(hx, hy);
      if (buttons == kLeftButton) {
        WaitButtonRelease();
        phase = Phase::kLine;
        gfx::setcolor(gfx::kBlue);
      } else if (buttons == kRightButton) {
        WaitButtonRelease();
        phase = Phase::kLeave;
      }
      continue;
    }

    // The line phase.
    if (pc::KeyWaiting()) {
      pending = 0;
      if (pc::ReadKey() == pc::kEsc) {
        gfx::setwritemode(gfx::kXorPut);
        gfx::line(ax, ay, px, py);
        gfx::putpixel(ax, ay, gfx::kBlack);
        phase = Phase::kLeave;
      } else {
        phase = Phase::kCrosshair;  // the band stays as drawn
      }
      continue;
    }
    std::int16_t buttons = ReadMouse(&mx, &my, &pending);
    if (buttons == kLeftButton) {
      WaitButtonRelease();
      gfx::setwritemode(gfx::kCopyPut);
      gfx::line(ax, ay, cx, cy);
      phase = Phase::kCrosshair;
    } else if (buttons == kRightButton) {
      WaitButtonRelease();
      gfx::setwritemode(gfx::kXorPut);
      gfx::line(ax, ay, px, py);
      gfx::putpixel(ax, ay, gfx::kBlack);
      phase = Phase::kCrosshair;
    } else {
      gfx::setwritemode(gfx::kXorPut);
      gfx::line(ax, ay, px, py);
      cx = mx;
      cy = my;
      gfx::line(ax, ay, cx, cy);
      pending = WaitForChange(0, &mx, &my, cx, cy);
      px = cx;
      py = cy;
    }
  }

  gfx::setwritemode(gfx::kCopyPut);
  gfx::setcolor(savedColour);
}

}  // namespace ploterra
