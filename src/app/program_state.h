// Every record that lives as long as the program, in one list: where it is
// declared, the one place that writes it, and how long it keeps its value.
// Everything else a procedure keeps lives on its stack for one call.
// ResetProgramState below is the one other writer of them all, and it writes
// only their start values.
//
// The machine (platform/)
//   The keyboard buffer, the speaker, the mouse hardware, the graphics
//   library's settings and screen, the image memory's cap: the machine's
//   own, written by its devices and by the graphics library's calls; put
//   back to power-on by StartMachine and StopMachine.
//
// The plotter, from the lowest layer up
//   screenMetrics     ui/screen_metrics.h   written by InitGraphics
//                     (app/plot_driver.cpp) at the start of every plot run.
//   mouseBlock        ui/mouse.h            written by the mouse services
//                     (ui/mouse.cpp) and, in place, by the driver they call;
//                     the program's whole run.
//   plotFrame         plot/plot_frame.h     written by LayoutPlotFrame at the
//                     start of every plot run.
//   axisScale         plot/axis_scale.h     written by SetScale, at the start
//                     of a plot run and when "Put markers" switches a scale.
//   xMarkers,         plot/marker_dialog.h  written by PutMarkers and
//   yMarkers,                               MarkerDialog (plot/marker_dialog.cpp);
//   markerAxis                              the settings are seeded again at
//                                           every visit, the axis is kept for
//                                           the program's whole run.
//   diskFileName      tools/screen_file.h   written by DiskAccess, through
//                     the input box; the program's whole run.
//   clockPlacement    tools/clock.h         written by PlaceClockInCorner at
//                     every entry to the main menu and by Clock as the user
//                     moves or resizes it (tools/clock.cpp).
//   shownHour,        tools/clock.h         written by Clock; the program's
//   shownMinute,                            whole run.
//   shownSecond,
//   clockTunePlayed
//   menuX, menuY      app/plot_driver.h     written by MainMenu, through the
//                     pointers RunPlot hands it, when "New curve" ends a plot
//                     run; the program's whole run.
//
// The demonstration's curve families keep their counters in familyState
// (app/demo_families.h), written only by their own procedures; they belong
// to the calling program, not to the plotter, and are not reset here.
#pragma once

namespace ploterra {

// Puts every record of the plotter listed above back to the value it has
// when the program starts, as a program started afresh would find them. The
// machine has its own power-on (StartMachine); a test that starts a machine
// for a new program run calls this beside it.
void ResetProgramState();

}  // namespace ploterra
