// The scale-marking dialog: the settings of the markers for each axis, the
// menu that shows and changes them, and the driver behind "Put markers"
// that keeps the axes on the screen in step with the chosen scale kinds.
//
// Limits: the settings are rebuilt from the plot values at every visit;
// only the axis last shown is kept. A switch of scale kind that the plot
// range cannot take ends the program.
#pragma once

#include <cstdint>

#include "plot/markers.h"
#include "plot/plot_values.h"
#include "ploterra/ploterra.h"

namespace ploterra {

// The marker settings of one axis.
struct MarkerSettings {
  ScaleKind kind;     // scale kind of the axis while the dialog runs
  StepMode stepMode;  // Addition or Multiplication
  bool gridOn;        // grid lines with the markers
  double begin;       // first end of the marker sequence
  double end;         // other end
  double shift;       // the step, added or multiplied
};
extern MarkerSettings xMarkers;
extern MarkerSettings yMarkers;

// The axis whose settings the dialog shows; kept from visit to visit.
extern MarkerAxis markerAxis;

// Answers of MarkerDialog.
inline constexpr std::int16_t kMarkerLeave = 27;
inline constexpr std::int16_t kMarkerAxisSwitched = 65;   // "A"
inline constexpr std::int16_t kMarkerRun = 82;            // "R"
inline constexpr std::int16_t kMarkerScaleSwitched = 83;  // "S"

// One visit of "Put markers" with the menu at (*menuX, *menuY), where the
// menu last stood is handed back. The eight plot values are those of the
// plot run; the scale kinds only seed the dialog's. The axis scale last
// computed here, with the dialog's kinds, stays in force afterwards.
void PutMarkers(std::int16_t* menuX, std::int16_t* menuY, const PlotValues& plot);

// Shows the settings of one axis as a menu at (*menuX, *menuY) and lets the
// user change them (the axis shown, and that axis's settings) until an
// answer for PutMarkers is due; returns it. Values are typed in the input
// box at the menu's position.
std::int16_t MarkerDialog(std::int16_t* menuX, std::int16_t* menuY, MarkerAxis* axis,
                          MarkerSettings& settings);

}  // namespace ploterra
