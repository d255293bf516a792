// The text writer. In the pointer phase a one-cell pointer follows the mouse:
// a plain pointer that leaves the screen as it was, or an eraser that
// blackens every cell it stops on; the right button swaps them. A left click
// or a key starts the typing phase at the pointer's cell, where characters
// are written cell by cell at a blinking cursor. Positions are clamped so
// that the whole cell stays on the screen; Backspace blackens a cell and
// cannot bring back what was under it.
#include "tools/text_writer.h"

#include <cstdint>

#include "platform/graphics/graphics.h"
#include "platform/graphics/image_memory.h"
#include "platform/machine/machine.h"
#include "ui/glyphs.h"
#include "ui/input_box.h"
#include "ui/key_press.h"
#include "ui/mouse.h"
#include "ui/screen_metrics.h"
#include "ui/warning.h"

namespace ploterra {

namespace {

constexpr int kBlinkMilliseconds = 50;
constexpr int kBothButtons = kLeftButton | kRightButton;

enum class Next { kPointer, kTyping, kLeave };

// What both phases share during one call of Text.
struct Writer {
  int x = 0, y = 0;  // top left corner of the current cell
  gfx::ViewPort view{};
  void* cell = nullptr;  // the screen under the plain pointer
  bool eraser = false;
};

// Keeps the whole cell on the screen.
void Clamp(Writer* w) {
  const int charWidth = screenMetrics.charWidth;
  const int charHeight = screenMetrics.charHeight;
  if (w->x > w->view.right - w->view.left - charWidth)
    w->x = w->view.right - w->view.left - charWidth;
  if (w->x < w->view.left) w->x = w->view.left;
  if (w->y > w->view.bottom - w->view.top - charHeight)
    w->y = w->view.bottom - w->view.top - charHeight;
  if (w->y < w->view.top) w->y = w->view.top;
}

void BlackenCell(int x, int y) {
  gfx::setcolor(gfx::kBlack);
  gfx::outtextxy(x, y, kFullBlockText);
}

void DrawPointer(const Writer& w) {
  if (w.eraser) {
    gfx::setcolor(gfx::kLightRed);
    gfx::outtextxy(w.x, w.y, kFullBlockText);
    gfx::setcolor(gfx::kWhite);
    gfx::outtextxy(w.x, w.y, "x");
  } else {
    DrawTextCursor(w.x, w.y);
  }
}

// The plain pointer gives the cell back; the eraser wipes it.
void TakePointerAway(const Writer& w) {
  if (w.eraser) {
    BlackenCell(w.x, w.y);
  } else {
    gfx::putimage(w.x, w.y, w.cell, gfx::kCopyPut);
  }
}

Next PointerPhase(Writer* w) {
  w->eraser = false;
  for (;;) {
    if (pc::KeyWaiting()) {
      // The key only starts the typing; it is not typed.
      const KeyPress press = ReadKeyPress();
      if (!press.extended && press.code == pc::kEsc) return Next::kLeave;
      return Next::kTyping;
    }
    std::int16_t mouseX, mouseY;
    MouseStatus(&mouseX, &mouseY);
    w->x = mouseX;
    w->y = mouseY;
    Clamp(w);
    gfx::getimage(w->x, w->y, w->x + screenMetrics.charWidth, w->y + screenMetrics.charHeight,
                  w->cell);
    DrawPointer(*w);

    // Redraw only when the mouse moves or a button goes down. A key that
    // ends the wait before any poll leaves no button to act on.
    int buttons = 0;
    while (!pc::KeyWaiting()) {
      buttons = MouseStatus(&mouseX, &mouseY);
      if (mouseX != w->x || mouseY != w->y || (buttons >= 1 && buttons <= kBothButtons)) break;
    }
    TakePointerAway(*w);

    switch (buttons) {
      case kLeftButton:
        WaitButtonRelease();
        return Next::kTyping;
      case kRightButton:
        WaitButtonRelease();
        w->eraser = !w->eraser;
        break;
      case kBothButtons:
        WaitButtonRelease();
        return Next::kLeave;
      default:
        break;
    }
  }
}

Next TypingPhase(Writer* w) {
  const int charWidth = screenMetrics.charWidth;
  const int charHeight = screenMetrics.charHeight;
  // Characters typed since the phase began or since the last Enter: how far
  // Enter goes back.
  int lineCount = 0;
  for (;;) {
    Clamp(w);
    if (lineCount < 0) lineCount = 0;
    while (!pc::KeyWaiting()) {
      Cursor(static_cast<std::int16_t>(w->x), static_cast<std::int16_t>(w->y), kBlinkMilliseconds);
      std::int16_t mouseX, mouseY;
      const std::int16_t buttons = MouseStatus(&mouseX, &mouseY);
      if (buttons == kLeftButton) {
        WaitButtonRelease();
        return Next::kPointer;
      }
      if (buttons == kRightButton) {
        WaitButtonRelease();
        return Next::kLeave;
      }
    }

    const KeyPress press = ReadKeyPress();
    const int key = press.extended ? 0 : press.code;
    if (key == pc::kEsc) return Next::kLeave;
    if (key == pc::kEnter) {
      w->y += charHeight;
      w->x -= lineCount * charWidth;
      lineCount = 0;
    } else if (key == pc::kBackspace) {
      w->x -= charWidth;
      if (w->x < w->view.left) w->x = w->view.left;
      --lineCount;
      BlackenCell(w->x, w->y);
    } else if (press.extended) {
      switch (press.code) {
        case pc::kScanUp:
          w->y -= charHeight;
          break;
        case pc::kScanDown:
          w->y += charHeight;
          break;
        case pc::kScanLeft:
          w->x -= charWidth;
          break;
        case pc::kScanRight:
          w->x += charWidth;
          break;
        default:
          break;
      }
    } else {
      // Control codes too are drawn, as their glyphs.
      const char character[2] = {static_cast<char>(key), '\0'};
      gfx::setcolor(gfx::kWhite);
      gfx::outtextxy(w->x, w->y, character);
      w->x += charWidth;
      ++lineCount;
    }
  }
}

}  // namespace

void Text() {
  Writer w;
  gfx::setviewport(0, 0, screenMetrics.maxX, screenMetrics.maxY, true);
  gfx::getviewsettings(&w.view);
  gfx::settextjustify(gfx::kJustLeft, gfx::kJustTop);
  gfx::settextstyle(gfx::kDefaultFont, gfx::kHorizDir, 1);

  pc::ImageBuffer cell(gfx::imagesize(0, 0, screenMetrics.charWidth, screenMetrics.charHeight),
                       "Text");
  if (!cell) OutOfMemory("Text");
  w.cell = cell.data();

  // A key waiting at once starts the typing where the mouse pointer stands,
  // the cell the pointer phase would have shown.
  std::int16_t mouseX, mouseY;
  MouseStatus(&mouseX, &mouseY);
  w.x = mouseX;
  w.y = mouseY;

  Next next = Next::kPointer;
  while (next != Next::kLeave) {
    next = next == Next::kPointer ? PointerPhase(&w) : TypingPhase(&w);
  }
  MouseHide();
}

}  // namespace ploterra
