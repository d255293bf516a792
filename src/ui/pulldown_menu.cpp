// The pull-down menu: layout, drawing, and the interaction in five phases
// (Scan, Highlight, Hold, Outside, Key), each a procedure that returns the
// next, which turn keys and mouse readings into a result. The menu computes
// in int and narrows where it hands values to the mouse services and back
// to the caller. It saves the screen under itself for the length of one call
// and ends the program through OutOfMemory when that memory cannot be had.
// Limits: at most 11 rows; a row text longer than 29 characters is cut.
#include "ui/pulldown_menu.h"

#include <cstring>

#include "platform/graphics/graphics.h"
#include "platform/graphics/image_memory.h"
#include "platform/machine/machine.h"
#include "ui/glyphs.h"
#include "ui/key_press.h"
#include "ui/mouse.h"
#include "ui/raised_frame.h"
#include "ui/screen_metrics.h"
#include "ui/warning.h"

namespace ploterra {
namespace {

constexpr const char* kKeyLabels[11] = {"Esc ", "F1  ", "F2  ", "F3  ", "F4  ", "F5  ",
                                        "F6  ", "F7  ", "F8  ", "F9  ", "F10 "};
constexpr int kMaxCells = 35;

// The measures of the menu for the length of one call.
struct MenuLayout {
  int x, y;       // top left corner, after clamping
  int width;      // W: the frame spans x..x + W
  int height;     // H: the frame spans y..y + H
  int rowHeight;  // 1.5 character heights
  int last;       // index of the last row
  int cw, ch;     // character cell
  MenuItemText* items;
};

// The mouse services and the caller keep 16-bit values.
std::int16_t Narrow(int value) {
  return static_cast<std::int16_t>(value);
}

int LabelLength(int row) {
  return static_cast<int>(std::strlen(kKeyLabels[row]));
}

int RowTop(const MenuLayout& m, int row) {
  return m.y + row * m.rowHeight;
}

// Where a row's text is written: half a character below the row's top.
int RowTextY(const MenuLayout& m, int row) {
  return RowTop(m, row) + m.ch / 2;
}

int RowTextX(const MenuLayout& m, int row) {
  return m.x + m.cw + LabelLength(row) * m.cw;
}

// The pixel row between two rows belongs to both; the caller searches from
// row 0 upward, so the upper row wins.
bool OnRow(const MenuLayout& m, int row, int px, int py) {
  return px >= m.x && px <= m.x + m.width && py >= RowTop(m, row) && py <= RowTop(m, row + 1);
}

bool InsideMenu(const MenuLayout& m, int px, int py) {
  return px >= m.x && px <= m.x + m.width && py >= m.y && py <= m.y + m.height;
}

// A bar of full blocks half a cell wider than the text on both sides, then
// the text over it.
void DrawRow(const MenuLayout& m, int row, int barColour, int textColour) {
  const char* text = m.items[row];
  char bar[kMaxCells + 1];
  const std::size_t blocks = std::strlen(text) + 1;
  std::memset(bar, kFullBlock, blocks);
  bar[blocks] = '\0';
  gfx::setcolor(barColour);
  gfx::outtextxy(m.x + m.cw / 2 + LabelLength(row) * m.cw, RowTextY(m, row), bar);
  gfx::setcolor(textColour);
  gfx::outtextxy(RowTextX(m, row), RowTextY(m, row), text);
}

void HighlightRow(const MenuLayout& m, int row) {
  DrawRow(m, row, gfx::kWhite, gfx::kDarkGray);
}

void PlainRow(const MenuLayout& m, int row) {
  DrawRow(m, row, gfx::kLightBlue, gfx::kYellow);
}

// Cuts row texts that would make the menu wider than its slots and returns
// the width in pixels.
int MeasureWidth(int last, MenuItemText* items, int cw) {
  int widest = 0;
  for (int row = 0; row <= last; ++row) {
    int cells = LabelLength(row) + static_cast<int>(std::strlen(items[row])) + 2;
    if (cells > kMaxCells) {
      cells = kMaxCells;
      items[row][kMaxCells - 2 - LabelLength(row)] = '\0';
    }
    if (cells > widest) widest = cells;
  }
  return widest * cw;
}

void DrawMenu(const MenuLayout& m) {
  const int x = m.x, y = m.y, w = m.width, h = m.height;
  gfx::setfillstyle(gfx::kSolidFill, gfx::kLightBlue);
  gfx::bar(x + 2, y + 1, x + w - 2, y + h - 1);
  DrawRaisedFrame(x, y, x + w, y + h);

  gfx::settextstyle(gfx::kDefaultFont, gfx::kHorizDir, 1);
  gfx::settextjustify(gfx::kJustLeft, gfx::kJustTop);
  for (int row = 0; row <= m.last; ++row) {
    gfx::setcolor(gfx::kLightCyan);
    gfx::outtextxy(x + m.cw, RowTextY(m, row), kKeyLabels[row]);
    gfx::setcolor(gfx::kYellow);
    gfx::outtextxy(RowTextX(m, row), RowTextY(m, row), m.items[row]);
  }
}

// Stands in for the hidden pointer while it is outside the menu; drawn a
// second time it is gone.
void ToggleOutline(const MenuLayout& m, int ax, int ay) {
  gfx::setcolor(gfx::kWhite);
  gfx::rectangle(ax, ay, ax + m.width, ay + m.height);
}

enum class Phase { kScan, kHighlight, kHold, kOutside, kKey, kDone };

// What the phases of one call of PullDownMenu share.
struct MenuRun {
  MenuLayout m{};
  int maxX = 0, maxY = 0;
  int newX = 0, newY = 0;  // where the menu is to stand next
  int result = 0;
  int current = 0;  // the row highlighted, or the last row
  int anchorX = 0, anchorY = 0;
  std::int16_t px = 0, py = 0;  // the pointer as last read
};

// Which row the pointer is on: that row is highlighted; off the rows the
// menu waits outside.
Phase ScanPhase(MenuRun* r) {
  MouseStatus(&r->px, &r->py);
  r->current = r->m.last;
  for (int row = 0; row <= r->m.last; ++row) {
    if (OnRow(r->m, row, r->px, r->py)) {
      r->current = row;
      r->anchorX = r->px;
      r->anchorY = r->py;
      return Phase::kHighlight;
    }
  }
  return Phase::kOutside;
}

Phase HighlightPhase(MenuRun* r) {
  MouseSetPos(Narrow(r->anchorX), Narrow(r->anchorY));
  HighlightRow(r->m, r->current);
  return Phase::kHold;
}

// One look at the highlighted row: a key goes to the key phase, a left
// click on the row chooses it, the pointer leaving the row scans again.
Phase HoldPhase(MenuRun* r) {
  if (pc::KeyWaiting()) return Phase::kKey;
  const int buttons = MouseStatus(&r->px, &r->py);
  if (OnRow(r->m, r->current, r->px, r->py) || r->py == r->anchorY) {
    if (buttons == kLeftButton) {
      WaitButtonRelease(&r->px, &r->py);
      r->result = r->current;
      return Phase::kDone;
    }
    return Phase::kHold;
  }
  PlainRow(r->m, r->current);
  return Phase::kScan;
}

// The pointer outside the rows: the outline follows it; a left click outside
// the menu moves the menu there, a right click brings the pointer back.
Phase OutsidePhase(MenuRun* r) {
  if (pc::KeyWaiting()) return Phase::kKey;
  const MenuLayout& m = r->m;
  int buttons = MouseStatus(&r->px, &r->py);
  r->anchorX = r->px;
  r->anchorY = r->py;
  gfx::setwritemode(gfx::kXorPut);
  ToggleOutline(m, r->anchorX, r->anchorY);
  // The reading just taken counts: a button already down ends the
  // wait at once.
  while (buttons != kLeftButton && buttons != kRightButton && r->px == r->anchorX &&
         r->py == r->anchorY && !pc::KeyWaiting()) {
    buttons = MouseStatus(&r->px, &r->py);
  }
  ToggleOutline(m, r->anchorX, r->anchorY);
  gfx::setwritemode(gfx::kCopyPut);
  if (InsideMenu(m, r->px, r->py)) return Phase::kScan;
  if (buttons == kLeftButton) {
    WaitButtonRelease(&r->px, &r->py);
    r->newX = r->px;
    r->newY = r->py;
    r->result = MenuMoved;
    return Phase::kDone;
  }
  if (buttons == kRightButton) {
    MouseSetPos(Narrow(m.x), Narrow(m.y));
    return Phase::kScan;
  }
  return Phase::kOutside;
}

// One key: Enter chooses the row, Esc row 0, a function key its row; the
// up and down arrows move the highlight; the other arrows and the page keys
// move the menu by a tenth of the screen. Any other key is ignored.
Phase KeyPhase(MenuRun* r) {
  const MenuLayout& m = r->m;
  const KeyPress press = ReadKeyPress();
  const int key = press.code;
  if (!press.extended) {
    if (key == pc::kEnter) {
      r->result = r->current;
      return Phase::kDone;
    }
    if (key == pc::kEsc) {
      r->result = 0;
      return Phase::kDone;
    }
    return Phase::kHold;
  }
  if (key >= pc::kScanF1 && key <= pc::kScanF10) {
    r->result = key - pc::kScanF1 + 1;
    return Phase::kDone;
  }
  if (key == pc::kScanUp) {
    PlainRow(m, r->current);
    r->current = r->current == 0 ? m.last : r->current - 1;
    return Phase::kHighlight;
  }
  if (key == pc::kScanDown) {
    PlainRow(m, r->current);
    r->current = r->current == m.last ? 0 : r->current + 1;
    return Phase::kHighlight;
  }
  if (key == pc::kScanLeft || key == pc::kScanRight || key == pc::kScanPgUp ||
      key == pc::kScanPgDn) {
    if (key == pc::kScanLeft) r->newX = m.x - r->maxX / 10;
    if (key == pc::kScanRight) r->newX = m.x + r->maxX / 10;
    if (key == pc::kScanPgUp) r->newY = m.y - r->maxY / 10;
    if (key == pc::kScanPgDn) r->newY = m.y + r->maxY / 10;
    r->result = MenuMoved;
    return Phase::kDone;
  }
  return Phase::kHold;
}

}  // namespace

std::int16_t PullDownMenu(std::int16_t* x, std::int16_t* y, std::int16_t last,
                          MenuItemText* items) {
  MenuRun r;
  r.maxX = screenMetrics.maxX;
  r.maxY = screenMetrics.maxY;
  MenuLayout& m = r.m;
  m.cw = screenMetrics.charWidth;
  m.ch = screenMetrics.charHeight;
  m.last = last;
  m.items = items;
  m.rowHeight = static_cast<int>(1.5 * m.ch);
  m.height = (last + 1) * m.rowHeight + m.ch / 2;
  m.width = MeasureWidth(last, items, m.cw);
  m.x = *x;
  m.y = *y;
  if (m.x < 0) m.x = 0;
  if (m.x > r.maxX - m.width) m.x = r.maxX - m.width;
  if (m.y < 0) m.y = 0;
  if (m.y > r.maxY - m.height) m.y = r.maxY - m.height;

  MouseSetXRange(0, Narrow(r.maxX));
  MouseSetYRange(0, Narrow(r.maxY));
  MouseSetPos(Narrow(m.x), Narrow(m.y));
  MouseHide();

  pc::ImageBuffer background =
      SaveScreenUnder(m.x, m.y, m.x + m.width, m.y + m.height, "PullDownMenu");
  DrawMenu(m);

  r.newX = m.x;
  r.newY = m.y;
  r.anchorX = m.x;
  r.anchorY = m.y;
  Phase phase = Phase::kScan;
  while (phase != Phase::kDone) {
    switch (phase) {
      case Phase::kScan:
        phase = ScanPhase(&r);
        break;
      case Phase::kHighlight:
        phase = HighlightPhase(&r);
        break;
      case Phase::kHold:
        phase = HoldPhase(&r);
        break;
      case Phase::kOutside:
        phase = OutsidePhase(&r);
        break;
      case Phase::kKey:
        phase = KeyPhase(&r);
        break;
      case Phase::kDone:
        break;
    }
  }

  gfx::putimage(m.x, m.y, background.data(), gfx::kCopyPut);
  background.Release();
  *x = Narrow(r.newX);
  *y = Narrow(r.newY);
  return Narrow(r.result);
}

}  // namespace ploterra
