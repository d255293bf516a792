// Frame, axes and range labels. Lines follow the write mode, so a second
// call in exclusive-or mode takes them off; text does not, so labels are
// blanked with full blocks in colour 0 instead.
#include "plot/axes.h"

#include <cstdarg>
#include <cstdio>

#include "platform/graphics/graphics.h"
#include "plot/axis_scale.h"
#include "plot/plot_frame.h"
#include "ui/screen_metrics.h"

namespace ploterra {

namespace {
constexpr int kAxisColour = gfx::kDarkGray;
}  // namespace

int OutTextFormat(int x, int y, const char* format, ...) {
  char text[140];
  va_list values;
  va_start(values, format);
  const int count = std::vsnprintf(text, sizeof text, format, values);
  va_end(values);
  gfx::outtextxy(x, y, text);
  return count;
}

void BlankLabel(int x, int y) {
  gfx::setcolor(gfx::kBlack);
  gfx::outtextxy(x, y, LabelBlank);
}

void WriteLabel(int x, int y, double value) {
  BlankLabel(x, y);
  gfx::setcolor(kAxisColour);
  OutTextFormat(x, y, "%g", value);
}

void DrawAxes(double xMin, double yMin, double xMax, double yMax, double xCross, double yCross,
              bool xorPass) {
  const int left = plotFrame.left;
  const int top = plotFrame.top;
  const int right = plotFrame.right;
  const int bottom = plotFrame.bottom;
  const int axisX = axisScale.axisX;
  const int axisY = axisScale.axisY;
  const int charHeight = screenMetrics.charHeight;
  const int charWidth = screenMetrics.charWidth;
  const bool drawing = !xorPass;

  const int entryColour = gfx::getcolor();
  gfx::setcolor(kAxisColour);
  gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kNormWidth);
  gfx::setwritemode(drawing ? gfx::kCopyPut : gfx::kXorPut);

  // X labels hang below their points.
  gfx::settextstyle(gfx::kDefaultFont, gfx::kVertDir, 1);
  gfx::settextjustify(gfx::kJustCentre, gfx::kJustTop);
  const int labelRow = bottom + charHeight / 2;
  if (left <= axisX && axisX <= right) {
    gfx::setcolor(kAxisColour);
    gfx::line(axisX, labelRow, axisX, top);
    const int tipY = static_cast<int>(top - 1.3 * charHeight);
    gfx::line(axisX, top, axisX, tipY);
    gfx::line(axisX, tipY, axisX - 4, top - 2);
    gfx::line(axisX, tipY, axisX + 4, top - 2);
    if (drawing) {
      WriteLabel(axisX, labelRow, xCross);
    } else {
      BlankLabel(axisX, labelRow);
    }
  }
  WriteLabel(left, labelRow, xMin);
  WriteLabel(right, labelRow, xMax);

  // Y labels end just left of their points.
  gfx::settextstyle(gfx::kDefaultFont, gfx::kHorizDir, 1);
  gfx::settextjustify(gfx::kJustRight, gfx::kJustMiddle);
  const int labelColumn = left - charWidth / 2;
  if (top <= axisY && axisY <= bottom) {
    gfx::setcolor(kAxisColour);
    gfx::line(labelColumn, axisY, right, axisY);
    const int tipX = static_cast<int>(right + 1.3 * charWidth);
    gfx::line(right, axisY, tipX, axisY);
    gfx::line(tipX, axisY, right + 2, axisY - 4);
    gfx::line(tipX, axisY, right + 2, axisY + 4);
    if (drawing) {
      WriteLabel(labelColumn, axisY, yCross);
    } else {
      BlankLabel(labelColumn, axisY);
    }
  }
  WriteLabel(labelColumn, bottom, yMin);
  WriteLabel(labelColumn, top, yMax);

  // The side edges reach down to the X labels, the top and bottom edges out
  // to the Y labels.
  gfx::setcolor(kAxisColour);
  gfx::line(left, labelRow, left, top);
  gfx::line(right, labelRow, right, top);
  gfx::line(labelColumn, bottom, right, bottom);
  gfx::line(labelColumn, top, right, top);

  gfx::settextjustify(gfx::kJustLeft, gfx::kJustTop);
  gfx::setcolor(entryColour);
  gfx::setwritemode(gfx::kCopyPut);
}

}  // namespace ploterra
