// Building the curves of a family. Each pass draws over what is on the
// screen; nothing is erased. A point that cannot be mapped is dropped and
// the next good point is joined to the last good one: on a logarithmic axis
// with a flash saying why, silently when the generator handed back NaN.
#include "plot/curve_builder.h"

#include <cstring>

#include "platform/graphics/graphics.h"
#include "plot/axis_scale.h"
#include "plot/clip.h"
#include "plot/plot_frame.h"
#include "ui/input_box.h"
#include "ui/sound.h"
#include "ui/warning.h"

namespace ploterra {

namespace {

constexpr char kShiftPrompt[] = "Horiz.shift ?";

// Flashes the reason a coordinate has no pixel; true when it has one.
bool Mapped(MapFault fault) {
  if (fault == MapFault::kNone) return true;
  if (const char* text = MapFaultText(fault)) Warning(text, Flash);
  return false;
}

}  // namespace

int CurveColour(int curve) {
  switch (curve) {
    case 1:
      return gfx::kWhite;
    case 2:
      return gfx::kRed;
    case 3:
      return gfx::kBlue;
    case 4:
      return gfx::kMagenta;
    default:
      return gfx::kGreen;
  }
}

void DrawCurvePass(double xMin, double yMin, std::int16_t count, PointGenerator next) {
  const PlotFrame frame = plotFrame;
  for (int curve = 1; curve <= count; ++curve) {
    std::int16_t prevColumn = 0, prevRow = 0;
    bool havePrev = false;
    double x, y;
    while (next(&x, &y) != 0) {
      std::int16_t column, row;
      // Both coordinates are judged, so one point may flash twice.
      const bool columnOk = Mapped(MapColumn(x, xMin, &column));
      const bool rowOk = Mapped(MapRow(y, yMin, &row));
      if (!columnOk || !rowOk) continue;
      std::int16_t cx1, cy1, cx2, cy2;
      if (havePrev && ClipSegment(prevColumn, prevRow, column, row, frame.left, frame.top,
                                  frame.right, frame.bottom, &cx1, &cy1, &cx2, &cy2) == 1) {
        gfx::setcolor(CurveColour(curve));
        gfx::line(cx1, cy1, cx2, cy2);
      }
      prevColumn = column;
      prevRow = row;
      havePrev = true;
    }
  }
}

void BuildCurves(std::int16_t* x, std::int16_t* y, double xMin, double yMin, FamilySetup setup,
                 PointGenerator next) {
  // The text the user confirmed last is offered again on the next pass.
  char shiftText[35] = {};
  std::memcpy(shiftText, kShiftPrompt, sizeof kShiftPrompt);
  const int entryColour = gfx::getcolor();
  std::int16_t boxX = *x;
  std::int16_t boxY = *y;

  while (GetStr1(&boxX, &boxY, shiftText) != kInputCancelled) {
    DrawCurvePass(xMin, yMin, setup(shiftText), next);
    BeepShort();
  }

  *x = boxX;
  *y = boxY;
  gfx::setcolor(entryColour);
}

}  // namespace ploterra
