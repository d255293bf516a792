// The scale-marking dialog and its driver. The dialog's rows show the
// settings of the axis in view, values with 10 significant digits; a typed
// value counts up to where the text stops being a decimal number.
#include "plot/marker_dialog.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "plot/axes.h"
#include "plot/axis_scale.h"
#include "ui/input_box.h"
#include "ui/pulldown_menu.h"

namespace ploterra {

MarkerSettings xMarkers{};
MarkerSettings yMarkers{};
MarkerAxis markerAxis = 0;

namespace {

// The dialog's rows; a row's number is also its function key.
enum DialogRow : std::int16_t {
  kRowBack = 0,
  kRowExecute = 1,
  kRowAxis = 2,
  kRowScaleKind = 3,
  kRowBegin = 4,
  kRowEnd = 5,
  kRowShift = 6,
  kRowStepMode = 7,
  kRowGrid = 8,
  kLastRow = kRowGrid,
};

// A value as the rows show it and as the input box starts with it: at most
// 17 characters ("-1.234567891e-100").
void ValueText(double value, char* text, std::size_t size) {
  std::snprintf(text, size, "%.10g", value);
}

void BuildRows(MarkerAxis axis, ScaleKind kind, StepMode stepMode, bool gridOn, double begin,
               double end, double shift, MenuItemText* rows) {
  std::strcpy(rows[kRowBack], "Back to main menu");
  std::strcpy(rows[kRowExecute], "Execute");
  std::strcpy(rows[kRowAxis], axis == 0 ? "by X axis" : "by Y axis");
  std::strcpy(rows[kRowScaleKind], kind == Linear ? "Linear scale" : "Logarythm scale");
  std::snprintf(rows[kRowBegin], sizeof rows[kRowBegin], "%.10g begin", begin);
  std::snprintf(rows[kRowEnd], sizeof rows[kRowEnd], "%.10g end", end);
  std::snprintf(rows[kRowShift], sizeof rows[kRowShift], "%.10g shift", shift);
  std::strcpy(rows[kRowStepMode], stepMode == Addition ? "Addition" : "Multiplication");
  std::strcpy(rows[kRowGrid], gridOn ? "Grid on" : "Grid off");
}

// The longest leading part of `text` that forms a decimal number (sign,
// digits with at most one point, an exponent only when it has digits), as a
// double; 0 when there is none. Names such as "inf" or "nan" and hexadecimal
// forms are not decimal numbers and give 0.
double ReadDecimal(const char* text) {
  const char* p = text;
  if (*p == '+' || *p == '-') ++p;
  int digits = 0;
  while (std::isdigit(static_cast<unsigned char>(*p))) ++p, ++digits;
  if (*p == '.') {
    ++p;
    while (std::isdigit(static_cast<unsigned char>(*p))) ++p, ++digits;
  }
  if (digits == 0) return 0;
  if (*p == 'e' || *p == 'E') {
    const char* q = p + 1;
    if (*q == '+' || *q == '-') ++q;
    if (std::isdigit(static_cast<unsigned char>(*q))) {
      while (std::isdigit(static_cast<unsigned char>(*q))) ++q;
      p = q;
    }
  }
  return std::strtod(std::string(text, p).c_str(), nullptr);
}

// Lets the user edit a value in the input box at (*x, *y); the value
// changes only when the user accepts.
void EditValue(std::int16_t* x, std::int16_t* y, double* value) {
  char text[36];
  ValueText(*value, text, sizeof text);
  if (GetStr1(x, y, text) == kInputAccepted) *value = ReadDecimal(text);
}

// The two settings records from the plot values: the whole range, grid on,
// ten added steps on a linear axis or one multiplied step per decade on a
// logarithmic one.
void FillSettings(MarkerSettings* s, ScaleKind kind, double min, double max) {
  s->kind = kind;
  s->begin = min;
  s->end = max;
  s->gridOn = true;
  if (kind == Linear) {
    s->stepMode = Addition;
    s->shift = (max - min) * 0.1;
  } else if (kind == Logarithmic) {
    s->stepMode = Multiplication;
    s->shift = 10.0;
  }
}

}  // namespace

std::int16_t MarkerDialog(std::int16_t* menuX, std::int16_t* menuY, MarkerAxis* axis,
                          MarkerSettings& settings) {
  // The copy follows the moves of the menu and of the input box.
  std::int16_t x = *menuX;
  std::int16_t y = *menuY;
  MenuItemText rows[kLastRow + 1];
  for (;;) {
    BuildRows(*axis, settings.kind, settings.stepMode, settings.gridOn, settings.begin,
              settings.end, settings.shift, rows);
    bool rebuild = false;
    while (!rebuild) {
      const std::int16_t row = PullDownMenu(&x, &y, kLastRow, rows);
      *menuX = x;
      *menuY = y;
      switch (row) {
        case kRowBack:
          return kMarkerLeave;
        case kRowExecute:
          return kMarkerRun;
        case kRowAxis:
          *axis = *axis == 0 ? 1 : 0;
          return kMarkerAxisSwitched;
        case kRowScaleKind:
          settings.kind = settings.kind == Logarithmic ? Linear : Logarithmic;
          return kMarkerScaleSwitched;
        case kRowBegin:
          EditValue(&x, &y, &settings.begin);
          rebuild = true;
          break;
        case kRowEnd:
          EditValue(&x, &y, &settings.end);
          rebuild = true;
          break;
        case kRowShift:
          EditValue(&x, &y, &settings.shift);
          rebuild = true;
          break;
        case kRowStepMode:
          settings.stepMode = settings.stepMode == Multiplication ? Addition : Multiplication;
          rebuild = true;
          break;
        case kRowGrid:
          settings.gridOn = !settings.gridOn;
          rebuild = true;
          break;
        default:
          // A function key without a row, or a move: the same rows again,
          // where the menu now stands.
          break;
      }
    }
  }
}

void PutMarkers(std::int16_t* menuX, std::int16_t* menuY, const PlotValues& plot) {
  std::int16_t x = *menuX;
  std::int16_t y = *menuY;
  FillSettings(&xMarkers, plot.xKind, plot.xMin, plot.xMax);
  FillSettings(&yMarkers, plot.yKind, plot.yMin, plot.yMax);

  bool scale = true;
  for (;;) {
    if (scale) {
      SetScale(plot.xMin, plot.yMin, plot.xMax, plot.yMax, xMarkers.kind, yMarkers.kind,
               plot.xCross, plot.yCross);
      DrawAxes(plot.xMin, plot.yMin, plot.xMax, plot.yMax, plot.xCross, plot.yCross, false);
      scale = false;
    }
    MarkerSettings& s = markerAxis == 0 ? xMarkers : yMarkers;
    switch (MarkerDialog(&x, &y, &markerAxis, s)) {
      case kMarkerLeave:
        *menuX = x;
        *menuY = y;
        return;
      case kMarkerAxisSwitched:
        scale = true;
        break;
      case kMarkerRun:
        DrawMarkers(x, y, plot.xMin, plot.yMin, markerAxis, s.stepMode, s.gridOn, s.begin, s.end,
                    s.shift);
        break;
      case kMarkerScaleSwitched:
        // The axes drawn on the old scale come off before the new one is set.
        DrawAxes(plot.xMin, plot.yMin, plot.xMax, plot.yMax, plot.xCross, plot.yCross, true);
        scale = true;
        break;
      default:
        break;
    }
  }
}

}  // namespace ploterra
