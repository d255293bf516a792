// The marker engine. Lines follow the write mode, so the erase pass draws
// every tick and grid line again in exclusive-or mode; labels are text,
// which the write mode does not touch, so they are blanked instead.
//
// A value is placed only where its label has room: clear of the range labels
// at the ends of the frame edge, of the crossing label and of the previous
// label, each at least one character height away.
#include "plot/markers.h"

#include <algorithm>
#include <cstdlib>

#include "platform/graphics/graphics.h"
#include "plot/axes.h"
#include "plot/axis_scale.h"
#include "plot/plot_frame.h"
#include "ui/pulldown_menu.h"
#include "ui/screen_metrics.h"
#include "ui/warning.h"

namespace ploterra {

namespace {

constexpr int kMarkerColour = gfx::kDarkGray;

// What one pass carries from one value to the next.
struct PassState {
  bool erasing;    // false draws in copy mode, true erases in exclusive-or mode
  bool ascending;  // direction of the values, whatever the sign of the scale
  bool seeded;     // prev has been set from the first value with a position
  int prev;        // pixel of the last label placed (column on X, row on Y)
};

// The first value and direction of a sequence, or false for a step that
// goes nowhere.
bool StartSequence(StepMode stepMode, double shift, double lo, double hi, double* first,
                   bool* ascending) {
  if (stepMode == Multiplication) {
    if (shift == 1 || shift == 0) return false;
    *ascending = shift > 1;
  } else {
    if (shift == 0) return false;
    *ascending = shift > 0;
  }
  *first = *ascending ? lo : hi;
  return true;
}

// Distance of two pixels as the room test measures it: both made absolute
// first, so that it is the same for a position and its mirror image.
int Apart(int a, int b) {
  return std::abs(std::abs(a) - std::abs(b));
}

// The dotted grid line through a marker at `at` (a column on X, a row on
// Y): two pieces, from the axis out to the frame edges, leaving out the
// pixels of the edges and of the axis. The pieces are cut to the inside of
// the frame, so when the axis lies on an edge or outside the frame one
// piece crosses the whole inside and the other is not drawn: no pixel is
// drawn twice or over the frame, and the erase pass gives each back.
void GridLine(bool onX, int at) {
  const PlotFrame& f = plotFrame;
  gfx::setlinestyle(gfx::kDottedLine, 0, gfx::kNormWidth);
  if (onX) {
    const int aboveAxis = std::min(axisScale.axisY - 1, f.bottom - 1);
    if (aboveAxis >= f.top + 1) gfx::line(at, aboveAxis, at, f.top + 1);
    const int belowAxis = std::max(axisScale.axisY + 1, f.top + 1);
    if (belowAxis <= f.bottom - 1) gfx::line(at, f.bottom - 1, at, belowAxis);
  } else {
    const int leftOfAxis = std::min(axisScale.axisX - 1, f.right - 1);
    if (leftOfAxis >= f.left + 1) gfx::line(f.left + 1, at, leftOfAxis, at);
    const int rightOfAxis = std::max(axisScale.axisX + 1, f.left + 1);
    if (rightOfAxis <= f.right - 1) gfx::line(rightOfAxis, at, f.right - 1, at);
  }
}

// Places the marker of one value, or flashes why it is skipped.
void PlaceMarker(PassState* state, double v, double xMin, double yMin, MarkerAxis axis,
                 bool gridOn) {
  const PlotFrame& f = plotFrame;
  const int ch = screenMetrics.charHeight;
  const bool onX = axis == 0;

  std::int16_t pixel = 0;
  const MapFault fault = onX ? MapColumn(v, xMin, &pixel) : MapRow(v, yMin, &pixel);
  if (fault != MapFault::kNone) {
    if (const char* text = MapFaultText(fault)) Warning(text, Flash);
    return;
  }

  // The first label of a pass always passes the spacing test: the seed
  // lies one character back against the direction of the values (rows grow
  // downwards, so on Y "back" of an ascending value is below it).
  if (!state->seeded) {
    const bool backIsLower = onX == state->ascending;
    state->prev = backIsLower ? pixel - ch : pixel + ch;
    state->seeded = true;
  }

  const int low = onX ? f.left : f.top;
  const int high = onX ? f.right : f.bottom;
  const int crossing = onX ? axisScale.axisX : axisScale.axisY;
  if (pixel < low + ch || pixel > high - ch || Apart(pixel, crossing) < ch ||
      Apart(pixel, state->prev) < ch) {
    Warning("Search place", Flash);
    return;
  }
  state->prev = pixel;
  gfx::setcolor(kMarkerColour);

  if (gridOn) GridLine(onX, pixel);

  gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kNormWidth);
  int labelX, labelY;
  if (onX) {
    labelX = pixel;
    labelY = f.bottom + ch / 2;
    gfx::line(pixel, f.bottom + 1, pixel, labelY);
    gfx::settextjustify(gfx::kJustCentre, gfx::kJustTop);
    gfx::settextstyle(gfx::kDefaultFont, gfx::kVertDir, 1);
  } else {
    labelX = f.left - ch / 2;
    labelY = pixel;
    gfx::line(labelX, pixel, f.left - 1, pixel);
    gfx::settextjustify(gfx::kJustRight, gfx::kJustMiddle);
    gfx::settextstyle(gfx::kDefaultFont, gfx::kHorizDir, 1);
  }
  if (!state->erasing) {
    WriteLabel(labelX, labelY, v);
  } else {
    BlankLabel(labelX, labelY);
  }
}

// Runs the sequence from `first`: while the value lies in lo ... hi, places
// it and steps on. It ends early when the next value does not move toward
// the far end of the range (a product stuck at 0 or turning back, a sum too
// small to change the value, a value closing in on zero from the wrong
// side), and after kMaxMarkerValues values.
void RunSequence(PassState* state, double first, double lo, double hi, double xMin, double yMin,
                 MarkerAxis axis, StepMode stepMode, bool gridOn, double shift) {
  double v = first;
  for (int count = 0; count < kMaxMarkerValues; ++count) {
    if (state->ascending ? !(v <= hi) : !(v >= lo)) return;
    PlaceMarker(state, v, xMin, yMin, axis, gridOn);
    const double next = stepMode == Multiplication ? v * shift : v + shift;
    if (state->ascending ? !(next > v) : !(next < v)) return;
    v = next;
  }
}

// The closing question. True to keep the markers.
bool KeepMarkers(std::int16_t menuX, std::int16_t menuY) {
  MenuItemText items[2] = {"Erase markers", "O'K"};
  // A move of this menu is not handed back: it counts as keeping.
  return PullDownMenu(&menuX, &menuY, 1, items) != 0;
}

}  // namespace

void DrawMarkers(std::int16_t menuX, std::int16_t menuY, double xMin, double yMin, MarkerAxis axis,
                 StepMode stepMode, bool gridOn, double begin, double end, double shift) {
  const int entryColour = gfx::getcolor();
  PassState state{};
  for (;;) {
    gfx::setwritemode(!state.erasing ? gfx::kCopyPut : gfx::kXorPut);
    if (begin == end) {
      Warning("Null range", Alert);
      break;
    }
    const double lo = std::min(begin, end);
    const double hi = std::max(begin, end);
    double first = 0;
    if (!StartSequence(stepMode, shift, lo, hi, &first, &state.ascending)) {
      Warning("Uncorrect value", Alert);
      break;
    }
    state.seeded = false;
    RunSequence(&state, first, lo, hi, xMin, yMin, axis, stepMode, gridOn, shift);
    if (state.erasing || KeepMarkers(menuX, menuY)) break;
    state.erasing = true;
  }
  gfx::settextstyle(gfx::kDefaultFont, gfx::kHorizDir, 1);
  gfx::settextjustify(gfx::kJustLeft, gfx::kJustTop);
  gfx::setcolor(entryColour);
  gfx::setwritemode(gfx::kCopyPut);
}

}  // namespace ploterra
