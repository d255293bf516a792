// The text cursor's picture, drawn with the font's glyphs so that it takes
// exactly one character cell.
#include "ui/glyphs.h"

#include "platform/graphics/graphics.h"

namespace ploterra {

void DrawTextCursor(int x, int y) {
  gfx::setcolor(gfx::kWhite);
  gfx::outtextxy(x, y, kFullBlockText);
  gfx::setcolor(gfx::kDarkGray);
  gfx::outtextxy(x, y, "<");
  gfx::outtextxy(x, y, "-");
}

}  // namespace ploterra
