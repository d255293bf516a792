// The fixed furniture of the plot: the frame, the two axes as arrows and the
// labels of the range ends and of the crossing point, all in dark grey; and
// the plot engine's one text primitive for numbers.
#pragma once

#include <cstdint>

#include "ui/glyphs.h"

namespace ploterra {

// Twelve full blocks: written in colour 0 they blank a label's cell before a
// number is written over it (text ignores the exclusive-or write mode).
inline constexpr char LabelBlank[] = {kFullBlock, kFullBlock, kFullBlock, kFullBlock, kFullBlock,
                                      kFullBlock, kFullBlock, kFullBlock, kFullBlock, kFullBlock,
                                      kFullBlock, kFullBlock, '\0'};

// Draws (xorPass false, copy mode) or takes off again (xorPass true, exclusive-or)
// the frame, the axes that cross inside it and the labels. The positions
// come from axisScale, which SetScale must have computed for the same
// range and crossing; the labels show the values passed in. On return:
// colour as on entry, copy mode, solid thin lines, default font
// horizontal size 1, left/top justification.
void DrawAxes(double xMin, double yMin, double xMax, double yMax, double xCross, double yCross,
              bool xorPass);

// Formats one value printf-style (at most 139 characters; a longer result is
// cut) and writes it at (x, y) with the current text settings and colour.
// Returns the number of characters the format produced.
[[gnu::format(printf, 3, 4)]] int OutTextFormat(int x, int y, const char* format, ...);

// A numeric label at (x, y) with the current text settings: the cell
// blanked in colour 0, then the value in dark grey with "%g".
void WriteLabel(int x, int y, double value);
// Only the blank of a label's cell: how a label is taken off.
void BlankLabel(int x, int y);

}  // namespace ploterra
