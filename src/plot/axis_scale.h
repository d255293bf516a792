// Axis scaling: the AxisScale record that SetScale fills from the plot range,
// the scale kinds and the crossing point, and the one mapping of world values
// to pixels that every drawing of the plot engine goes through.
//
// X is counted rightwards from the frame's left edge, Y upwards from its
// bottom edge; a logarithmic axis maps log10(value / min). Offsets are
// limited to +-10000 pixels before they are truncated toward zero, so a far
// point stays far outside the frame without overflowing a 16-bit pixel.
#pragma once

#include <cstdint>

#include "ploterra/ploterra.h"

namespace ploterra {

// The kinds in force live here with the scales they were computed for, so
// that curves, axes and markers all map through the axis the user chose
// last, not through the kinds the calling program started with.
struct AxisScale {
  std::int16_t axisX;  // pixel column of the vertical axis (x = xCross)
  std::int16_t axisY;  // pixel row of the horizontal axis (y = yCross)
  double xScale;       // pixels per world unit, or per decade on a log axis
  double yScale;
  ScaleKind xKind;  // the kinds xScale and yScale were computed for
  ScaleKind yKind;
};
extern AxisScale axisScale;  // written only by SetScale

// Fills axisScale. A scale that cannot be drawn is shown as an Alert and
// ends the program through FatalExit; the X axis is judged first.
void SetScale(double xMin, double yMin, double xMax, double yMax, ScaleKind xKind, ScaleKind yKind,
              double xCross, double yCross);

// Why a world value has no pixel.
enum class MapFault : std::int16_t {
  kNone,
  kDivideByZero,  // logarithmic axis whose min is 0
  kLogarithm,     // logarithmic axis, value / min not greater than 0 (NaN too)
  kNotANumber,    // a NaN value on a linear axis, or a NaN scaled offset
  kUnknownKind,   // a scale kind neither Linear nor Logarithmic
};

// The text the user sees for a fault, or nullptr for a fault that is not
// reported (a NaN point on a linear axis is dropped silently).
const char* MapFaultText(MapFault fault);

// Offsets beyond this many pixels are held at it.
inline constexpr double kOffsetLimit = 10000.0;

// Pixels from the origin edge to `value` along an axis of `kind` that
// starts at `min` with `scale` pixels per unit (per decade), before
// truncation. Infinite offsets are possible; NaN is reported as a fault.
MapFault ScaledOffset(ScaleKind kind, double value, double min, double scale, double* offset);

// An offset limited to +-kOffsetLimit and truncated toward zero.
std::int16_t LimitedOffset(double offset);

// Which way the pixels of an axis run from its origin edge.
enum class AxisRun : std::int16_t {
  kRightward,  // X: column = origin + offset
  kUpward,     // Y: row = origin - offset
};

// The pixel of `value` on an axis whose origin edge is at pixel `origin`.
// On a fault *pixel is left as it was.
MapFault MapAxisValue(ScaleKind kind, double value, double min, double scale, std::int16_t origin,
                      AxisRun run, std::int16_t* pixel);

// The column of x and the row of y with the current axisScale (its scales
// and kinds) and plotFrame.
MapFault MapColumn(double x, double xMin, std::int16_t* column);
MapFault MapRow(double y, double yMin, std::int16_t* row);

}  // namespace ploterra
