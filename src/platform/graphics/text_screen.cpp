// The text screen's cells and their drawing into the framebuffer (see
// text_screen.h).
#include "platform/graphics/text_screen.h"

#include <algorithm>
#include <cstring>

#include "platform/graphics/font8x8.h"
#include "platform/graphics/graphics_state.h"

namespace ploterra::pc {
namespace {

struct TextScreen {
  unsigned char cells[kTextRows][kTextColumns];
  int row = 0;
  int column = 0;
};
TextScreen text = {};
// What the framebuffer shows of the text screen, so that a write redraws
// only the cells it changed (a prompt of a few characters, not 2000 cells).
TextScreen shown = {};
bool shownValid = false;

void ScrollUp() {
  std::memmove(text.cells[0], text.cells[1], sizeof text.cells - sizeof text.cells[0]);
  std::memset(text.cells[kTextRows - 1], ' ', sizeof text.cells[0]);
}

void NewLine() {
  text.column = 0;
  if (++text.row == kTextRows) {
    ScrollUp();
    text.row = kTextRows - 1;
  }
}

void Put(unsigned char code) {
  switch (code) {
    case '\n':
      NewLine();
      return;
    case '\r':
      text.column = 0;
      return;
    case '\b':
      if (text.column > 0) --text.column;
      return;
    case '\t':
      text.column = std::min(kTextColumns - 1, (text.column / 8 + 1) * 8);
      return;
    case '\a':
      return;
    default:
      break;
  }
  text.cells[text.row][text.column] = code;
  if (++text.column == kTextColumns) NewLine();
}

// One cell's glyph, its background cleared first.
void DrawCell(gfx::Framebuffer& screen, int row, int column) {
  const std::uint8_t* glyph = gfx::kFont8x8[text.cells[row][column]];
  for (int line = 0; line < kCellHeight; ++line) {
    std::uint8_t* target = screen.pixels +
                           static_cast<std::ptrdiff_t>(row * kCellHeight + line) * screen.width +
                           column * kCellWidth;
    const unsigned bits = glyph[line / 2];
    for (int x = 0; x < kCellWidth; ++x) {
      target[x] = (bits & (0x80u >> x)) ? kTextColour : 0;
    }
  }
}

// The cursor: the cell's two lowest pixel rows.
void DrawCursor(gfx::Framebuffer& screen) {
  for (int line = kCellHeight - 2; line < kCellHeight; ++line) {
    std::memset(screen.pixels +
                    static_cast<std::ptrdiff_t>(text.row * kCellHeight + line) * screen.width +
                    text.column * kCellWidth,
                kTextColour, kCellWidth);
  }
}

// Draws what changed since the last drawing, or everything when the
// framebuffer showed something else in between.
void Show(bool everything) {
  gfx::Framebuffer& screen = gfx::detail::screen;
  if (screen.graphics) {
    shownValid = false;
    return;
  }
  everything = everything || !shownValid || screen.width != kTextColumns * kCellWidth ||
               screen.height != kTextRows * kCellHeight;
  screen.width = kTextColumns * kCellWidth;
  screen.height = kTextRows * kCellHeight;
  screen.background = 0;
  if (everything) {
    // Most cells of a fresh screen are blank: clear it all once and draw
    // only the cells with a glyph.
    std::memset(screen.pixels, 0, static_cast<std::size_t>(screen.width) * screen.height);
  }
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      const unsigned char code = text.cells[row][column];
      const bool cursorWasHere = shown.row == row && shown.column == column;
      if (everything ? code != ' ' && code != 0
                     : code != shown.cells[row][column] || cursorWasHere) {
        DrawCell(screen, row, column);
      }
    }
  }
  DrawCursor(screen);
  shown = text;
  shownValid = true;
  ++screen.version;
}

}  // namespace

void ClearTextScreen() {
  std::memset(text.cells, ' ', sizeof text.cells);
  text.row = 0;
  text.column = 0;
  // A mode set: whatever the framebuffer showed before is drawn over.
  Show(true);
}

void TextScreenWrite(std::string_view chars) {
  for (char c : chars) Put(static_cast<unsigned char>(c));
  Show(false);
}

int TextScreenCell(int row, int column) {
  return text.cells[row][column];
}

void TextScreenCursor(int* row, int* column) {
  *row = text.row;
  *column = text.column;
}

void ShowTextScreen() {
  Show(true);
}

}  // namespace ploterra::pc
