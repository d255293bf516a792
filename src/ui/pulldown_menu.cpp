// The pull-down menu: layout, drawing, and the five-state interaction loop
// (Scan, Highlight, Hold, Outside, Key) that turns keys and mouse readings
// into a result. It saves the screen under itself for the length of one call
// and ends the program through OutOfMemory when that memory cannot be had.
// Limits: at most 11 rows; a row text longer than 29 characters is cut.
#include "ui/pulldown_menu.h"

#include <cstring>

#include "platform/graphics.h"
#include "platform/image_memory.h"
#include "platform/machine.h"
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
  std::int16_t x, y;       // top left corner, after clamping
  std::int16_t width;      // W: the frame spans x..x + W
  std::int16_t height;     // H: the frame spans y..y + H
  std::int16_t rowHeight;  // 1.5 character heights
  std::int16_t last;       // index of the last row
  std::int16_t cw, ch;     // character cell
  MenuItemText* items;
};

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
std::int16_t MeasureWidth(std::int16_t last, MenuItemText* items, int cw) {
  int widest = 0;
  for (int row = 0; row <= last; ++row) {
    int cells = LabelLength(row) + static_cast<int>(std::strlen(items[row])) + 2;
    if (cells > kMaxCells) {
      cells = kMaxCells;
      items[row][kMaxCells - 2 - LabelLength(row)] = '\0';
    }
    if (cells > widest) widest = cells;
  }
  return static_cast<std::int16_t>(widest * cw);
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

enum class State { kScan, kHighlight, kHold, kOutside, kKey };

}  // namespace

std::int16_t PullDownMenu(std::int16_t* x, std::int16_t* y, std::int16_t last,
                          MenuItemText* items) {
  const std::int16_t maxX = screenMetrics.maxX;
  const std::int16_t maxY = screenMetrics.maxY;

  MenuLayout m{};
  m.cw = screenMetrics.charWidth;
  m.ch = screenMetrics.charHeight;
  m.last = last;
  m.items = items;
  m.rowHeight = static_cast<std::int16_t>(1.5 * m.ch);
  m.height = static_cast<std::int16_t>((last + 1) * m.rowHeight + m.ch / 2);
  m.width = MeasureWidth(last, items, m.cw);
  m.x = *x;
  m.y = *y;
  if (m.x < 0) m.x = 0;
  if (m.x > maxX - m.width) m.x = static_cast<std::int16_t>(maxX - m.width);
  if (m.y < 0) m.y = 0;
  if (m.y > maxY - m.height) m.y = static_cast<std::int16_t>(maxY - m.height);

  MouseSetXRange(0, maxX);
  MouseSetYRange(0, maxY);
  MouseSetPos(m.x, m.y);
  MouseHide();

  pc::ImageBuffer background =
      SaveScreenUnder(m.x, m.y, m.x + m.width, m.y + m.height, "PullDownMenu");
  DrawMenu(m);

  std::int16_t newX = m.x, newY = m.y;
  std::int16_t result = 0;
  std::int16_t current = 0;
  std::int16_t anchorX = m.x, anchorY = m.y;
  std::int16_t px = 0, py = 0;
  int buttons = 0;
  State state = State::kScan;
  bool done = false;

  while (!done) {
    switch (state) {
      case State::kScan: {
        MouseStatus(&px, &py);
        state = State::kOutside;
        current = last;
        for (std::int16_t row = 0; row <= last; ++row) {
          if (OnRow(m, row, px, py)) {
            current = row;
            anchorX = px;
            anchorY = py;
            state = State::kHighlight;
            break;
          }
        }
        break;
      }
      case State::kHighlight:
        MouseSetPos(anchorX, anchorY);
        HighlightRow(m, current);
        state = State::kHold;
        break;
      case State::kHold:
        if (pc::KeyWaiting()) {
          state = State::kKey;
          break;
        }
        buttons = MouseStatus(&px, &py);
        if (OnRow(m, current, px, py) || py == anchorY) {
          if (buttons == kLeftButton) {
            WaitButtonRelease(&px, &py);
            result = current;
            done = true;
          }
        } else {
          PlainRow(m, current);
          state = State::kScan;
        }
        break;
      case State::kOutside: {
        if (pc::KeyWaiting()) {
          state = State::kKey;
          break;
        }
        buttons = MouseStatus(&px, &py);
        anchorX = px;
        anchorY = py;
        gfx::setwritemode(gfx::kXorPut);
        ToggleOutline(m, anchorX, anchorY);
        // The reading just taken counts: a button already down ends the
        // wait at once.
        while (buttons != kLeftButton && buttons != kRightButton && px == anchorX &&
               py == anchorY && !pc::KeyWaiting()) {
          buttons = MouseStatus(&px, &py);
        }
        ToggleOutline(m, anchorX, anchorY);
        gfx::setwritemode(gfx::kCopyPut);
        if (InsideMenu(m, px, py)) {
          state = State::kScan;
        } else if (buttons == kLeftButton) {
          WaitButtonRelease(&px, &py);
          newX = px;
          newY = py;
          result = MenuMoved;
          done = true;
        } else if (buttons == kRightButton) {
          MouseSetPos(m.x, m.y);
          state = State::kScan;
        }
        break;
      }
      case State::kKey: {
        const KeyPress press = ReadKeyPress();
        const int key = press.code;
        const bool extended = press.extended;
        state = State::kHold;
        if (!extended) {
          if (key == pc::kEnter) {
            result = current;
            done = true;
          } else if (key == pc::kEsc) {
            result = 0;
            done = true;
          }
        } else if (key >= pc::kScanF1 && key <= pc::kScanF10) {
          result = static_cast<std::int16_t>(key - pc::kScanF1 + 1);
          done = true;
        } else if (key == pc::kScanUp) {
          PlainRow(m, current);
          current = current == 0 ? last : static_cast<std::int16_t>(current - 1);
          state = State::kHighlight;
        } else if (key == pc::kScanDown) {
          PlainRow(m, current);
          current = current == last ? 0 : static_cast<std::int16_t>(current + 1);
          state = State::kHighlight;
        } else if (key == pc::kScanLeft || key == pc::kScanRight || key == pc::kScanPgUp ||
                   key == pc::kScanPgDn) {
          if (key == pc::kScanLeft) newX = static_cast<std::int16_t>(m.x - maxX / 10);
          if (key == pc::kScanRight) newX = static_cast<std::int16_t>(m.x + maxX / 10);
          if (key == pc::kScanPgUp) newY = static_cast<std::int16_t>(m.y - maxY / 10);
          if (key == pc::kScanPgDn) newY = static_cast<std::int16_t>(m.y + maxY / 10);
          result = MenuMoved;
          done = true;
        }
        break;
      }
    }
  }

  gfx::putimage(m.x, m.y, background.data(), gfx::kCopyPut);
  background.Release();
  *x = newX;
  *y = newY;
  return result;
}

}  // namespace ploterra
