// The raised frame of the menus and the warning box: a light top edge, grey
// sides two pixels deep and a dark bottom edge, as if the box stood out of
// the screen.
#pragma once

namespace ploterra {

// Draws the frame on the rectangle's outline (corners inclusive), in copy
// mode and solid lines as the caller has set them; the pixels inside the
// frame are left as they are. Leaves the drawing colour dark grey.
void DrawRaisedFrame(int left, int top, int right, int bottom);

}  // namespace ploterra
