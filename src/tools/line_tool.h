// The line drawing tool: straight blue lines drawn with the mouse, a
// full-screen crosshair to aim and a rubber band from the start point, both
// drawn by exclusive-or so that they leave no trace. Nothing about the lines
// is remembered.
#pragma once

namespace ploterra {

// Runs the tool until Escape, or a right click while the crosshair shows.
// Leaves copy mode and the drawing colour found on entry.
void DrawLines();

}  // namespace ploterra
