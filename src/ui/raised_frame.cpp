// The raised frame: four edges in three colours, the sides doubled inwards.
#include "ui/raised_frame.h"

#include "platform/graphics/graphics.h"

namespace ploterra {

void DrawRaisedFrame(int left, int top, int right, int bottom) {
  gfx::setcolor(gfx::kWhite);
  gfx::line(left, top, right, top);
  gfx::setcolor(gfx::kLightGray);
  gfx::line(left, top, left, bottom);
  gfx::line(left + 1, top + 1, left + 1, bottom - 1);
  gfx::line(right, bottom, right, top);
  gfx::line(right - 1, bottom - 1, right - 1, top + 1);
  gfx::setcolor(gfx::kDarkGray);
  gfx::line(left, bottom, right, bottom);
}

}  // namespace ploterra
