// The on-screen clock. A black square with 60 minute ticks, 12 thick hour
// marks, three hands and the date in small figures, ticking once a second
// with a faint click. Lines are drawn in exclusive-or, so a hand is taken off
// by drawing it again; the only saved image is the screen under everything
// the clock draws (the square, and the date where it reaches beyond a small
// square), put back when the clock moves, resizes or goes away. The clock
// polls the system clock, the mouse and the keyboard in a busy loop; it has
// no timer of its own.
#include "tools/clock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/graphics/graphics.h"
#include "platform/graphics/image_memory.h"
#include "platform/machine/machine.h"
#include "plot/axes.h"
#include "ui/key_press.h"
#include "ui/mouse.h"
#include "ui/pulldown_menu.h"
#include "ui/screen_metrics.h"
#include "ui/sound.h"
#include "ui/warning.h"

namespace ploterra {

std::int16_t shownHour = 0;
std::int16_t shownMinute = 0;
std::int16_t shownSecond = 0;
bool clockTunePlayed = false;
ClockPlacement clockPlacement{};

namespace {

// Not a more precise pi: with the truncations it puts the 12, 6 and 9
// o'clock points one pixel nearer the centre than the 3 o'clock point, and
// the dial is drawn so.
constexpr double kPi = 3.14159;
constexpr int kPoints = 60;
constexpr int kTickHz = 16969;
constexpr int kMoveHz = 777;
constexpr int kHandShortening = 3;

const char* const kWeekdays[7] = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};

struct Point {
  int x, y;
};

// One running clock: the caller's placement, the square, its background,
// the dial's point tables and where the pointer was last seen.
struct ClockState {
  std::int16_t* centreX;
  std::int16_t* centreY;
  std::int16_t* size;
  int cx = 0, cy = 0;
  int left = 0, top = 0, right = 0, bottom = 0;
  // The saved area: the square and the date, within the screen.
  int savedLeft = 0, savedTop = 0, savedRight = 0, savedBottom = 0;
  std::optional<pc::ImageBuffer> background;
  Point p1[kPoints], p2[kPoints], p3[kPoints];
  bool handsDrawn = false;  // false right after a (re)build
  // Where the pointer was last seen, and where the menu opens.
  std::int16_t mouseX = 0, mouseY = 0;
};

// The point of entry i (0 at 12 o'clock, clockwise, one per minute) at
// radius r, squeezed vertically by the aspect ratio so that it looks round.
Point DialPoint(const ClockState& c, int i, int r) {
  const double theta = (90.0 - 6.0 * i) * kPi / 180.0;
  return {c.cx + static_cast<int>(std::cos(theta) * r),
          c.cy - static_cast<int>(std::sin(theta) * r * screenMetrics.aspectRatio)};
}

void FillTable(const ClockState& c, Point* table, int r) {
  for (int i = 0; i < kPoints; ++i) table[i] = DialPoint(c, i, r);
}

void Line(const ClockState& c, Point to) {
  gfx::line(c.cx, c.cy, to.x, to.y);
}

// Draws the hands of a time, or takes them off again: the lines are
// exclusive-or.
void DrawHands(const ClockState& c, int hour, int minute, int second) {
  gfx::setcolor(gfx::kBlue);
  gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kThickWidth);
  Line(c, c.p1[(hour % 12) * 5 + minute / 12]);
  gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kNormWidth);
  Line(c, c.p2[minute]);
  gfx::setcolor(gfx::kBrown);
  Line(c, c.p3[second]);
}

// Clears a date field's strip to black and takes the colour of its text.
void ClearStrip(int x, int y, int stripWidth) {
  gfx::setfillstyle(gfx::kSolidFill, gfx::kBlack);
  gfx::bar(x - 1, y - 1, x + stripWidth - 1, y + screenMetrics.charHeight - 1);
  gfx::setcolor(gfx::kLightBlue);
}

// The corners of the date's fields: weekday and month on the left, day and
// year on the right, above and below the centre.
struct DateLayout {
  int leftX, rightX, upperY, lowerY;
};

DateLayout DateCorners(int cx, int cy) {
  const int charWidth = screenMetrics.charWidth;
  const int charHeight = screenMetrics.charHeight;
  return {static_cast<int>(cx - 2.5 * charWidth), cx + charWidth / 2,
          static_cast<int>(cy - 1.5 * charHeight), cy + charHeight};
}

// The caller keeps the placement in 16 bits; the clock computes in int and
// narrows here, where it writes the placement back.
void StorePlacement(ClockState* c, int x, int y, int size) {
  *c->centreX = static_cast<std::int16_t>(x);
  *c->centreY = static_cast<std::int16_t>(y);
  *c->size = static_cast<std::int16_t>(size);
}

// The time whose hands are now on the screen.
void RememberShownTime(const pc::LocalTime& now) {
  shownHour = static_cast<std::int16_t>(now.hour);
  shownMinute = static_cast<std::int16_t>(now.minute);
  shownSecond = static_cast<std::int16_t>(now.second);
}

// The year is years since 1900: up to four digits for the dates the
// calendar clock can be set to.
constexpr int kYearDigits = 4;

void DrawDate(const ClockState& c, const pc::LocalTime& now) {
  const int charWidth = screenMetrics.charWidth;
  const auto [leftX, rightX, upperY, lowerY] = DateCorners(c.cx, c.cy);

  ClearStrip(leftX, upperY, 2 * charWidth);
  if (now.weekday >= 0 && now.weekday <= 6) gfx::outtextxy(leftX, upperY, kWeekdays[now.weekday]);
  ClearStrip(rightX, upperY, 2 * charWidth);
  OutTextFormat(rightX, upperY, "%d", now.day);
  ClearStrip(leftX, lowerY, 4 * charWidth);
  OutTextFormat(leftX, lowerY, "%d", now.month + 1);
  // From the year 2000 on the third digit stands right of the two-cell
  // strip; the strip is cleared as wide as the year's digits, so that the
  // digits of one year never stay under the next.
  const int yearDigits = now.year >= 1000 ? 4 : now.year >= 100 ? 3 : 2;
  ClearStrip(rightX, lowerY, yearDigits * charWidth);
  OutTextFormat(rightX, lowerY, "%d", now.year);
}

// Applies the limits of size and centre, saves the screen under the square
// and draws the face and the dial. The hands follow in the tick loop.
void Build(ClockState* c) {
  const ScreenMetrics& m = screenMetrics;
  int w = *c->size;
  if (w < 5 * m.charWidth) {
    BeepShort();
    w = 5 * m.charWidth;
  }
  // The largest square that fits half the screen height.
  const double largest = (m.maxY / 2) / m.aspectRatio;
  if (w > largest) {
    PlayTuneB();
    w = static_cast<int>(largest);
  }
  const int h = static_cast<int>(w * m.aspectRatio);
  int x = *c->centreX;
  int y = *c->centreY;
  if (x < w / 2) x = w / 2 + 1;
  if (x > m.maxX - w / 2) x = m.maxX - w / 2 - 1;
  if (y < h / 2) y = h / 2 + 1;
  if (y > m.maxY - h / 2) y = m.maxY - h / 2 - 1;
  StorePlacement(c, x, y, w);
  c->cx = x;
  c->cy = y;
  c->left = c->cx - w / 2;
  c->top = c->cy - h / 2;
  c->right = c->left + w;
  c->bottom = c->top + h;

  const ClockArea saved = ClockDrawingArea(c->cx, c->cy, w);
  c->savedLeft = saved.left;
  c->savedTop = saved.top;
  c->savedRight = saved.right;
  c->savedBottom = saved.bottom;
  c->background =
      SaveScreenUnder(c->savedLeft, c->savedTop, c->savedRight, c->savedBottom, "Clock");

  gfx::setfillstyle(gfx::kSolidFill, gfx::kBlack);
  gfx::bar(c->left, c->top, c->right, c->bottom);

  int r1 = static_cast<int>(w * 0.8 / 2.0);
  int r2 = static_cast<int>(r1 * 1.2);
  const int r3 = w / 2;
  FillTable(*c, c->p1, r1);
  FillTable(*c, c->p2, r2);
  FillTable(*c, c->p3, r3);

  gfx::setcolor(gfx::kLightBlue);
  for (int i = 0; i < kPoints; ++i) gfx::line(c->p2[i].x, c->p2[i].y, c->p3[i].x, c->p3[i].y);
  gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kThickWidth);
  for (int i = 0; i < kPoints; i += 5) gfx::line(c->p1[i].x, c->p1[i].y, c->p2[i].x, c->p2[i].y);
  gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kNormWidth);

  // The hands stop short of the marks; the second hand reaches the rim.
  r1 -= kHandShortening;
  r2 -= kHandShortening;
  FillTable(*c, c->p1, r1);
  FillTable(*c, c->p2, r2);
  c->handsDrawn = false;
}

// Takes the clock off before a rebuild. The shown time and the greeting are
// kept, so the tune does not sound again.
void Remove(ClockState* c) {
  MouseHide();
  gfx::putimage(c->savedLeft, c->savedTop, c->background->data(), gfx::kCopyPut);
  c->background.reset();
  c->handsDrawn = false;
}

// The clock's menu at (*menuX, *menuY): the clock goes away or stays as a
// still picture. Ends the tool.
void ClockMenu(ClockState* c, std::int16_t* menuX, std::int16_t* menuY) {
  MouseHide();
  // The menu draws its frame in the write mode it finds; in exclusive-or
  // its white and grey edges would come out in the colours of whatever is
  // under them. The clock draws no line after this.
  gfx::setwritemode(gfx::kCopyPut);
  MenuItemText items[2];
  std::strcpy(items[0], "Do not fix clock");
  std::strcpy(items[1], "Fix clock on screen");
  for (;;) {
    const std::int16_t choice = PullDownMenu(menuX, menuY, 1, items);
    if (choice == 0) {
      gfx::putimage(c->savedLeft, c->savedTop, c->background->data(), gfx::kCopyPut);
      break;
    }
    if (choice == 1) break;
  }
  c->background.reset();
}

enum class MouseResult { kNone, kMenu, kRebuilt };

// Reads the mouse into (*mouseX, *mouseY). While the left button is held the
// clock is rebuilt at the pointer, with a click each time, and so follows it.
MouseResult WatchMouse(ClockState* c, std::int16_t* mouseX, std::int16_t* mouseY) {
  const ScreenMetrics& m = screenMetrics;
  const auto onScreen = [&] {
    return *mouseX >= 0 && *mouseX <= m.maxX && *mouseY >= 0 && *mouseY <= m.maxY;
  };
  if (!onScreen()) return MouseResult::kNone;
  switch (MouseStatus(mouseX, mouseY)) {
    case kLeftButton:
      for (;;) {
        const std::int16_t buttons = MouseStatus(mouseX, mouseY);
        if (buttons == 0) return MouseResult::kNone;
        if (buttons == kLeftButton && onScreen()) {
          pc::Sound(kMoveHz);
          *c->centreX = *mouseX;
          *c->centreY = *mouseY;
          Remove(c);
          pc::NoSound();
          Build(c);
          return MouseResult::kRebuilt;
        }
      }
    case kRightButton:
      return MouseResult::kMenu;
    default:
      return MouseResult::kNone;
  }
}

}  // namespace

ClockArea ClockDrawingArea(int centreX, int centreY, int size) {
  const ScreenMetrics& m = screenMetrics;
  const int left = centreX - size / 2;
  const int top = centreY - static_cast<int>(size * m.aspectRatio) / 2;
  const int right = left + size;
  const int bottom = top + static_cast<int>(size * m.aspectRatio);
  // On a small clock the date reaches past the square (the strips' one-pixel
  // margin on the left, the year's digits on the right): everything drawn is
  // saved, so that the screen comes back exactly.
  const DateLayout date = DateCorners(centreX, centreY);
  return {std::max(0, std::min(left, date.leftX - 1)), std::max(0, std::min(top, date.upperY - 1)),
          std::min<int>(m.maxX, std::max(right, date.rightX + kYearDigits * m.charWidth - 1)),
          std::min<int>(m.maxY, std::max(bottom, date.lowerY + m.charHeight - 1))};
}

void PlaceClockInCorner() {
  const ScreenMetrics& m = screenMetrics;
  const int size = m.charWidth * 10;
  const int x = m.maxX - size / 2 - m.charWidth / 4;
  const int y = size / 2 + m.charHeight / 4;
  clockPlacement = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                    static_cast<std::int16_t>(size)};
}

namespace {

enum class Phase { kTick, kMouse, kKey, kMenu, kLeave };

// The hands on the time of the calendar clock, with a tick when the second
// has changed since they were drawn; the greeting at the program's first
// clock.
Phase TickPhase(ClockState* c) {
  const pc::LocalTime now = pc::BreakDown(pc::CalendarTime());
  if (!c->handsDrawn) {
    DrawHands(*c, now.hour, now.minute, now.second);
  } else if (now.second != shownSecond) {
    pc::Sound(kTickHz);
    DrawHands(*c, shownHour, shownMinute, shownSecond);
    MouseHide();
    DrawDate(*c, now);
    DrawHands(*c, now.hour, now.minute, now.second);
    MouseShow();
    pc::NoSound();
  }
  RememberShownTime(now);
  if (!clockTunePlayed) PlayTuneA();
  c->handsDrawn = true;
  clockTunePlayed = true;
  MouseShow();
  return Phase::kMouse;
}

// The mouse may drag the clock (rebuilt: the next tick) or open its menu;
// otherwise a waiting key is read.
Phase MousePhase(ClockState* c) {
  const MouseResult mouse = WatchMouse(c, &c->mouseX, &c->mouseY);
  if (mouse == MouseResult::kRebuilt) return Phase::kTick;
  if (mouse == MouseResult::kMenu) return Phase::kMenu;
  return pc::KeyWaiting() ? Phase::kKey : Phase::kTick;
}

// Esc opens the menu; the arrows move the clock and the page keys resize it
// by a tenth of the current coordinate or size, so the steps are small near
// the top left corner and for small clocks.
Phase KeyPhase(ClockState* c) {
  MouseHide();
  const KeyPress press = ReadKeyPress();
  if (!press.extended) return press.code == pc::kEsc ? Phase::kMenu : Phase::kTick;
  int x = *c->centreX;
  int y = *c->centreY;
  int w = *c->size;
  switch (press.code) {
    case pc::kScanUp:
      y -= y / 10;
      break;
    case pc::kScanDown:
      y += y / 10;
      break;
    case pc::kScanLeft:
      x -= x / 10;
      break;
    case pc::kScanRight:
      x += x / 10;
      break;
    case pc::kScanPgUp:
      w += w / 10;
      break;
    case pc::kScanPgDn:
      w -= w / 10;
      break;
    default:
      break;
  }
  StorePlacement(c, x, y, w);
  Remove(c);
  Build(c);
  return Phase::kTick;
}

}  // namespace

void Clock(std::int16_t* centreX, std::int16_t* centreY, std::int16_t* size) {
  ClockState c;
  c.centreX = centreX;
  c.centreY = centreY;
  c.size = size;
  const int entryColour = gfx::getcolor();

  // Exclusive-or stays on for every line of the clock; the face's fill and
  // the date texts are not affected by it.
  gfx::setwritemode(gfx::kXorPut);
  gfx::settextstyle(gfx::kDefaultFont, gfx::kHorizDir, 1);
  gfx::settextjustify(gfx::kJustLeft, gfx::kJustTop);
  MouseShow();
  Build(&c);

  Phase phase = Phase::kTick;
  while (phase != Phase::kLeave) {
    switch (phase) {
      case Phase::kTick:
        phase = TickPhase(&c);
        break;
      case Phase::kMouse:
        phase = MousePhase(&c);
        break;
      case Phase::kKey:
        phase = KeyPhase(&c);
        break;
      case Phase::kMenu:
        ClockMenu(&c, &c.mouseX, &c.mouseY);
        phase = Phase::kLeave;
        break;
      case Phase::kLeave:
        break;
    }
  }
  gfx::setcolor(entryColour);
  gfx::setwritemode(gfx::kCopyPut);
}

}  // namespace ploterra
