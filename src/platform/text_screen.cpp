// The text screen's cells and their drawing into the framebuffer (see
// text_screen.h).
#include "platform/text_screen.h"

#include <algorithm>
#include <cstring>

#include "platform/font8x8.h"
#include "platform/graphics_state.h"

namespace ploterra::pc {
namespace {

// One byte per cell, the code that indexes the font; row and column are the cursor, which Put and
// NewLine keep inside the grid.
struct TextScreen {
  unsigned char cells[kTextRows][kTextColumns];
  int row = 0;
  int column = 0;
};
// Zero-initialised, so until ClearTextScreen runs the cells hold code 0 rather than spaces.
TextScreen text = {};

void ScrollUp() {
  // The source and target rows overlap, so memmove is needed; the size is the whole grid less one
  // row, and the freed last row is then filled with spaces.
  std::memmove(text.cells[0], text.cells[1], sizeof text.cells - sizeof text.cells[0]);
  std::memset(text.cells[kTextRows - 1], ' ', sizeof text.cells[0]);
}

void NewLine() {
  text.column = 0;
  // The row reaches kTextRows only here; scrolling puts it back on the last row, so it stays
  // within 0 to kTextRows - 1.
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
      // To the next multiple of 8, held at the last column so a tab never wraps or writes a cell:
      // column 13 gives (13 / 8 + 1) * 8 = 16.
      text.column = std::min(kTextColumns - 1, (text.column / 8 + 1) * 8);
      return;
    case '\a':
      return;
    default:
      break;
  }
  // Every other code, control codes included, is stored and shown as its glyph; filling the last
  // column moves the cursor to the next line at once.
  text.cells[text.row][text.column] = code;
  if (++text.column == kTextColumns) NewLine();
}

}  // namespace

void ClearTextScreen() {
  std::memset(text.cells, ' ', sizeof text.cells);
  text.row = 0;
  text.column = 0;
  ShowTextScreen();
}

void TextScreenWrite(std::string_view chars) {
  for (char c : chars) Put(static_cast<unsigned char>(c));
  ShowTextScreen();
}

// row and column must lie inside the grid; they are not checked.
int TextScreenCell(int row, int column) {
  return text.cells[row][column];
}

void TextScreenCursor(int* row, int* column) {
  *row = text.row;
  *column = text.column;
}

void ShowTextScreen() {
  gfx::Framebuffer& screen = gfx::detail::screen;
  // While graphics owns the framebuffer, writes change only the cells; a later call redraws them
  // all.
  if (screen.graphics) return;
  screen.width = kTextColumns * kCellWidth;
  screen.height = kTextRows * kCellHeight;
  screen.background = 0;
  std::memset(screen.pixels, 0, sizeof screen.pixels);
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      const std::uint8_t* glyph = gfx::kFont8x8[text.cells[row][column]];
      for (int line = 0; line < kCellHeight; ++line) {
        // Each font row serves two pixel lines (line / 2); bit 0x80 is the cell's leftmost pixel.
        const unsigned bits = glyph[line / 2];
        if (bits == 0) continue;
        std::uint8_t* target =
            screen.pixels + static_cast<std::ptrdiff_t>(row * kCellHeight + line) * screen.width +
            column * kCellWidth;
        for (int x = 0; x < kCellWidth; ++x) {
          if (bits & (0x80u >> x)) target[x] = kTextColour;
        }
      }
    }
  }
  // The cursor: the cell's two lowest pixel rows.
  for (int line = kCellHeight - 2; line < kCellHeight; ++line) {
    std::memset(screen.pixels +
                    static_cast<std::ptrdiff_t>(text.row * kCellHeight + line) * screen.width +
                    text.column * kCellWidth,
                kTextColour, kCellWidth);
  }
  // Tells whoever shows the framebuffer that its contents changed.
  ++screen.version;
}

}  // namespace ploterra::pc
