// Axis scaling and the world-to-pixel mapping. SetScale refuses a scale
// that cannot be drawn: the user is shown why, and the program ends.
#include "plot/axis_scale.h"

#include <cmath>

#include "platform/machine/machine.h"
#include "plot/plot_frame.h"
#include "ui/fatal_exit.h"
#include "ui/warning.h"

namespace ploterra {

AxisScale axisScale{};

namespace {

constexpr const char* kDivideByZero = "Divide by zero";
constexpr const char* kLogarithm = "Logarythm N <= 0";
constexpr const char* kUnknownScale = "Uncorrect scale by default axis";

// Scales one axis and places its crossing, storing each value as soon as it
// is known. Returns the refusal, or nullptr when the axis can be drawn.
const char* ScaleAxis(ScaleKind kind, double min, double max, double cross, std::int16_t extent,
                      std::int16_t origin, AxisRun run, double* scale, std::int16_t* axis) {
  if (kind == Linear) {
    if (max - min == 0) return kDivideByZero;
    *scale = extent / (max - min);
  } else if (kind == Logarithmic) {
    if (min == 0) return kDivideByZero;
    if (!(max / min > 0)) return kLogarithm;
    if (max / min == 1) return kDivideByZero;
    *scale = extent / std::log10(max / min);
    if (!(cross / min > 0)) return kLogarithm;
  } else {
    return kUnknownScale;
  }
  // The crossing may lie anywhere: a far one is held 10000 pixels out like a
  // far curve point. One that has no position at all (NaN plot values) is
  // put as far out before the origin, where no axis is drawn.
  if (MapAxisValue(kind, cross, min, *scale, origin, run, axis) != MapFault::kNone) {
    *axis = static_cast<std::int16_t>(run == AxisRun::kRightward ? origin - kOffsetLimit
                                                                 : origin + kOffsetLimit);
  }
  return nullptr;
}

[[noreturn]] void RefuseScale(const char* message) {
  pc::NoteEnding(message);
  Warning(message, Alert);
  FatalExit();
}

}  // namespace

void SetScale(double xMin, double yMin, double xMax, double yMax, ScaleKind xKind, ScaleKind yKind,
              double xCross, double yCross) {
  axisScale.xKind = xKind;
  axisScale.yKind = yKind;
  if (const char* refusal = ScaleAxis(xKind, xMin, xMax, xCross, plotFrame.width, plotFrame.left,
                                      AxisRun::kRightward, &axisScale.xScale, &axisScale.axisX)) {
    RefuseScale(refusal);
  }
  if (const char* refusal = ScaleAxis(yKind, yMin, yMax, yCross, plotFrame.height, plotFrame.bottom,
                                      AxisRun::kUpward, &axisScale.yScale, &axisScale.axisY)) {
    RefuseScale(refusal);
  }
}

const char* MapFaultText(MapFault fault) {
  switch (fault) {
    case MapFault::kDivideByZero:
      return kDivideByZero;
    case MapFault::kLogarithm:
      return kLogarithm;
    default:
      return nullptr;
  }
}

MapFault ScaledOffset(ScaleKind kind, double value, double min, double scale, double* offset) {
  // A NaN has no place on any axis. On a linear one it is dropped without a
  // word; on a logarithmic one it fails the sign test like any other value
  // that is not greater than 0, and is told as such.
  double t;
  if (kind == Linear) {
    if (std::isnan(value)) return MapFault::kNotANumber;
    t = (value - min) * scale;
  } else if (kind == Logarithmic) {
    if (min == 0) return MapFault::kDivideByZero;
    const double ratio = value / min;
    if (!(ratio > 0)) return MapFault::kLogarithm;
    t = std::log10(ratio) * scale;
  } else {
    return MapFault::kUnknownKind;
  }
  if (std::isnan(t)) return MapFault::kNotANumber;  // e.g. infinity times a zero scale
  *offset = t;
  return MapFault::kNone;
}

std::int16_t LimitedOffset(double offset) {
  if (offset > kOffsetLimit) offset = kOffsetLimit;
  if (offset < -kOffsetLimit) offset = -kOffsetLimit;
  return static_cast<std::int16_t>(offset);  // truncates toward zero
}

MapFault MapAxisValue(ScaleKind kind, double value, double min, double scale, std::int16_t origin,
                      AxisRun run, std::int16_t* pixel) {
  double offset;
  const MapFault fault = ScaledOffset(kind, value, min, scale, &offset);
  if (fault != MapFault::kNone) return fault;
  const std::int16_t steps = LimitedOffset(offset);
  *pixel = static_cast<std::int16_t>(run == AxisRun::kRightward ? origin + steps : origin - steps);
  return MapFault::kNone;
}

MapFault MapColumn(double x, double xMin, std::int16_t* column) {
  return MapAxisValue(axisScale.xKind, x, xMin, axisScale.xScale, plotFrame.left,
                      AxisRun::kRightward, column);
}

MapFault MapRow(double y, double yMin, std::int16_t* row) {
  return MapAxisValue(axisScale.yKind, y, yMin, axisScale.yScale, plotFrame.bottom,
                      AxisRun::kUpward, row);
}

}  // namespace ploterra
