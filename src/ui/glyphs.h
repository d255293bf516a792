// The characters and small pictures the pop-ups and tools share: the full
// block of the font, and the text cursor drawn on it.
#pragma once

namespace ploterra {

// The font's full block (code 219), as a character and as a one-character
// text for outtextxy.
inline constexpr char kFullBlock = '\xDB';
inline constexpr char kFullBlockText[] = {kFullBlock, '\0'};

// The text cursor in the cell whose corner is (x, y): a dark left arrow on a
// white cell. Leaves the drawing colour dark grey.
void DrawTextCursor(int x, int y);

}  // namespace ploterra
