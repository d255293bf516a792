// The machine's text mode: 80 x 25 character cells shown on the emulated
// screen, light grey on black, in the screen font with every glyph row
// doubled (8 x 16 pixels a cell, 640 x 400 in all), as a PC's text mode
// looks. The console writes here; while graphics mode is off the
// framebuffer shows it, so every backend shows, and every shot saves, the
// text screen as it shows the graphics screen.
//
// Limits: one colour, no attributes; the cursor is a steady underline.
#pragma once

#include <string_view>

namespace ploterra::pc {

inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;
inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 16;
inline constexpr int kTextColour = 7;  // light grey

// A blank screen, the cursor at the top left (a mode set clears the screen).
void ClearTextScreen();
// Writes as a teletype does: "\n" starts the next line at its first column,
// "\r" goes to the first column, "\b" one column back, "\t" to the next
// multiple of 8; other codes are glyphs. The screen scrolls up at the bottom.
void TextScreenWrite(std::string_view text);
// The code in a cell, and the cursor's cell.
int TextScreenCell(int row, int column);
void TextScreenCursor(int* row, int* column);

// Draws the text screen into the framebuffer when graphics mode is off.
void ShowTextScreen();

}  // namespace ploterra::pc
