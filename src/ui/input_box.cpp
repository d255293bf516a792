// The input box, its line editor and the blinking text cursor. Every pop-up
// here saves the screen under it and puts it back exactly; the keyboard is
// polled between blinks and the mouse once per blink.
#include "ui/input_box.h"

#include <algorithm>
#include <cstring>

#include "platform/graphics/graphics.h"
#include "platform/graphics/image_memory.h"
#include "platform/machine/machine.h"
#include "ui/glyphs.h"
#include "ui/key_press.h"
#include "ui/mouse.h"
#include "ui/screen_metrics.h"
#include "ui/sound.h"
#include "ui/warning.h"

namespace ploterra {

namespace {

// The line being edited: 35 characters and the terminating zero. The
// caller's text is copied in at the start and back at every exit.
constexpr int kLineBufferSize = 36;
char lineBuffer[kLineBufferSize] = {};

constexpr int kFieldCapacity = 17;
constexpr int kBlinkMilliseconds = 50;
constexpr int kBoxColour = gfx::kLightBlue;
constexpr int kLineColour = gfx::kYellow;

bool IsLetterOrDigit(int key) {
  return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z');
}

// The cursor, the editor's caller and GetStr1's caller keep 16-bit values.
std::int16_t Narrow(int value) {
  return static_cast<std::int16_t>(value);
}

bool IsArrow(int scan) {
  return scan == pc::kScanUp || scan == pc::kScanLeft || scan == pc::kScanRight ||
         scan == pc::kScanDown;
}

// The editing state of one EditLine call.
struct Editor {
  int capacity;
  bool edited = false;  // until then the first character replaces the line
  bool minus = false;   // a minus sign was typed
  bool point = false;   // a decimal point was typed

  static int Length() { return static_cast<int>(std::strlen(lineBuffer)); }

  void Offer(char c) {
    const int len = Length();
    if (!edited) {
      lineBuffer[0] = c;
      lineBuffer[1] = '\0';
      edited = true;
    } else if (len >= capacity || len >= kLineBufferSize - 1) {
      BeepWarble();
    } else {
      lineBuffer[len] = c;
      lineBuffer[len + 1] = '\0';
    }
  }

  void Minus() {
    const int len = Length();
    const char last = len > 0 ? lineBuffer[len - 1] : '\0';
    if (minus) {
      BeepRising();
    } else if ((last >= '0' && last <= '9') || last == '.') {
      // A minus after a number starts a new number; the marks follow the
      // new line, which holds a minus and no point.
      BeepShort();
      std::strcpy(lineBuffer, "-");
      edited = true;
      minus = true;
      point = false;
    } else {
      minus = true;
      Offer('-');
    }
  }

  void Point() {
    if (point) {
      BeepRising();
    } else {
      point = true;
      Offer('.');
    }
  }

  void Backspace() {
    edited = true;
    const int len = Length();
    if (len == 0) {
      BeepWarble();
      return;
    }
    if (lineBuffer[len - 1] == '.') point = false;
    if (lineBuffer[len - 1] == '-') minus = false;
    lineBuffer[len - 1] = '\0';
  }
};

}  // namespace

void Cursor(std::int16_t x, std::int16_t y, std::int16_t milliseconds) {
  const int entryColour = gfx::getcolor();
  const int charWidth = screenMetrics.charWidth;
  const int charHeight = screenMetrics.charHeight;
  int cx = x, cy = y;
  if (cx > screenMetrics.maxX - charWidth) cx = screenMetrics.maxX - charWidth;
  if (cx < 0) cx = 0;
  if (cy > screenMetrics.maxY - charHeight) cy = screenMetrics.maxY - charHeight;
  if (cy < 0) cy = 0;

  pc::ImageBuffer under = SaveScreenUnder(cx, cy, cx + charWidth, cy + charHeight, "Cursor");

  DrawTextCursor(cx, cy);

  pc::Delay(milliseconds);
  gfx::putimage(cx, cy, under.data(), gfx::kCopyPut);
  pc::Delay(milliseconds);
  under.Release();
  gfx::setcolor(entryColour);
}

std::int16_t EditLine(std::int16_t x, std::int16_t y, std::int16_t capacity, char* text) {
  // A starting line longer than the field is cut to it: the editor can then
  // only ever hand back a line that fits, with one of its own results.
  const std::size_t room = std::min<std::size_t>(kLineBufferSize - 1, std::max(0, int{capacity}));
  std::size_t copied = 0;
  while (copied < room && text[copied] != '\0') {
    lineBuffer[copied] = text[copied];
    ++copied;
  }
  lineBuffer[copied] = '\0';

  Editor editor{capacity};
  const int charWidth = screenMetrics.charWidth;
  int result = 0;
  for (;;) {
    gfx::setcolor(kBoxColour);
    for (int i = 0; i < capacity; ++i) gfx::outtextxy(x + i * charWidth, y, kFullBlockText);
    gfx::setcolor(kLineColour);
    gfx::outtextxy(x, y, lineBuffer);

    bool byMouse = false;
    while (!pc::KeyWaiting()) {
      Cursor(Narrow(x + Editor::Length() * charWidth), y, kBlinkMilliseconds);
      std::int16_t mouseX, mouseY;
      const std::int16_t buttons = MouseStatus(&mouseX, &mouseY);
      if (buttons == kLeftButton || buttons == kRightButton) {
        result = buttons == kLeftButton ? pc::kEnter : pc::kEsc;
        byMouse = true;
        break;
      }
    }
    if (byMouse) break;

    const KeyPress press = ReadKeyPress();
    const int key = press.code;
    bool ends = false;
    if (press.extended) {
      ends = IsArrow(key);  // any other two-code key is ignored
    } else if (key == pc::kEnter || key == pc::kEsc) {
      ends = true;
    } else if (key == pc::kBackspace) {
      editor.Backspace();
    } else if (key == '-') {
      editor.Minus();
    } else if (key == '.') {
      editor.Point();
    } else if (IsLetterOrDigit(key)) {
      editor.Offer(static_cast<char>(key));
    }
    if (ends) {
      result = key;
      break;
    }
  }

  std::strcpy(text, lineBuffer);
  return Narrow(result);
}

namespace {

enum class BoxPhase { kOpen, kMove, kDone };

// What the phases of one call of GetStr1 share.
struct InputBox {
  int bx = 0, by = 0;  // the box's top left corner
  char* text = nullptr;
  int key = 0;  // how the last editing ended
};

// The box, its sunken entry field and the help lines, with the top left
// corner at (bx, by).
void DrawBox(int bx, int by) {
  const int charWidth = screenMetrics.charWidth;
  const int charHeight = screenMetrics.charHeight;
  const int r = bx + 20 * charWidth;
  const int b = by + 6 * charHeight;
  gfx::setfillstyle(gfx::kSolidFill, kBoxColour);
  gfx::bar(bx + 3, by + 2, r - 3, b - 2);
  // A raised frame: lit from the top left.
  gfx::setcolor(gfx::kWhite);
  gfx::line(bx + 1, by, r - 1, by);
  gfx::line(bx + 2, by + 1, r - 2, by + 1);
  gfx::setcolor(gfx::kLightGray);
  gfx::line(bx, by, bx, b);
  gfx::line(bx + 1, by + 1, bx + 1, b - 1);
  gfx::line(bx + 2, by + 2, bx + 2, b - 2);
  gfx::line(r, by, r, b);
  gfx::line(r - 1, by + 1, r - 1, b - 1);
  gfx::line(r - 2, by + 2, r - 2, b - 2);
  gfx::setcolor(gfx::kDarkGray);
  gfx::line(bx + 1, b, r - 1, b);
  gfx::line(bx + 2, b - 1, r - 2, b - 1);

  // The sunken entry field.
  const int fx1 = bx + charWidth;
  const int fy1 = static_cast<int>(by + 0.8 * charHeight);
  const int fx2 = fx1 + 18 * charWidth;
  const int fy2 = static_cast<int>(fy1 + 1.4 * charHeight);
  gfx::bar(fx1, fy1, fx2, fy2);
  gfx::setcolor(gfx::kWhite);
  gfx::line(fx1 - 1, fy1 - 1, fx2 + 1, fy1 - 1);
  gfx::setcolor(gfx::kLightGray);
  gfx::line(fx1 - 1, fy1 - 1, fx1 - 1, fy2 + 1);
  gfx::line(fx1 - 2, fy1 - 1, fx1 - 2, fy2 + 1);
  gfx::line(fx2 + 1, fy2 + 1, fx2 + 1, fy1 - 1);
  gfx::line(fx2 + 2, fy2 + 1, fx2 + 2, fy1 - 1);
  gfx::setcolor(gfx::kDarkGray);
  gfx::line(fx1 - 1, fy2 + 1, fx2 + 1, fy2 + 1);

  gfx::setcolor(gfx::kLightGray);
  const int helpX = bx + charWidth;
  gfx::outtextxy(helpX, static_cast<int>(by + 2.8 * charHeight), "<\xBC,left btn - done");
  gfx::outtextxy(helpX, static_cast<int>(by + 3.8 * charHeight), "Esc,right btn-quit");
  gfx::outtextxy(helpX, static_cast<int>(by + 4.8 * charHeight), "Arrows- move block");
}

// Keeps the box on the screen, shows it over the saved screen, lets the user
// edit the line and puts the screen back. Done on Enter or Esc; an arrow key
// moves the box.
BoxPhase OpenPhase(InputBox* box) {
  const int charWidth = screenMetrics.charWidth;
  const int charHeight = screenMetrics.charHeight;
  const int boxW = 20 * charWidth;
  const int boxH = 6 * charHeight;
  int& bx = box->bx;
  int& by = box->by;
  if (bx < charWidth) bx = charWidth;
  if (bx > screenMetrics.maxX - boxW - charWidth) bx = screenMetrics.maxX - boxW - charWidth;
  if (by < charHeight) by = charHeight;
  if (by > screenMetrics.maxY - boxH - charHeight) by = screenMetrics.maxY - boxH - charHeight;

  pc::ImageBuffer under = SaveScreenUnder(bx, by, bx + boxW, by + boxH, "GetStr1");
  DrawBox(bx, by);
  const int fieldX = static_cast<int>(bx + 1.5 * charWidth);
  box->key = EditLine(Narrow(fieldX), Narrow(by + charHeight), kFieldCapacity, box->text);
  gfx::putimage(bx, by, under.data(), gfx::kCopyPut);
  under.Release();
  return box->key == pc::kEnter || box->key == pc::kEsc ? BoxPhase::kDone : BoxPhase::kMove;
}

// A tenth of the screen in the arrow's direction.
BoxPhase MovePhase(InputBox* box) {
  switch (box->key) {
    case pc::kScanUp:
      box->by -= screenMetrics.maxY / 10;
      break;
    case pc::kScanDown:
      box->by += screenMetrics.maxY / 10;
      break;
    case pc::kScanLeft:
      box->bx -= screenMetrics.maxX / 10;
      break;
    case pc::kScanRight:
      box->bx += screenMetrics.maxX / 10;
      break;
    default:
      break;
  }
  return BoxPhase::kOpen;
}

}  // namespace

std::int16_t GetStr1(std::int16_t* x, std::int16_t* y, char* text) {
  InputBox box;
  box.bx = *x;
  box.by = *y;
  box.text = text;
  BoxPhase phase = BoxPhase::kOpen;
  while (phase != BoxPhase::kDone) {
    phase = phase == BoxPhase::kOpen ? OpenPhase(&box) : MovePhase(&box);
  }
  *x = Narrow(box.bx);
  *y = Narrow(box.by);
  return Narrow(box.key);
}

}  // namespace ploterra
