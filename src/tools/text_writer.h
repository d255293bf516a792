// The text writer: free text typed anywhere on the screen over the plot, and
// an eraser that wipes character cells to black. What it writes lives only in
// the screen's pixels.
#pragma once

namespace ploterra {

// Runs the tool until the user leaves it: Escape in either phase, the right
// button while typing, or both buttons together at the pointer. Leaves the
// full-screen viewport with clipping, left/top justification, the default
// font at size 1 and the mouse driver's pointer hidden.
void Text();

}  // namespace ploterra
