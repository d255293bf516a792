// The plotter's records back at their start values (see program_state.h for
// the list). Each value here is the one the record's definition gives it.
#include "app/program_state.h"

#include <cstring>

#include "app/plot_driver.h"
#include "plot/axis_scale.h"
#include "plot/marker_dialog.h"
#include "plot/plot_frame.h"
#include "tools/clock.h"
#include "tools/screen_file.h"
#include "ui/mouse.h"
#include "ui/screen_metrics.h"

namespace ploterra {

void ResetProgramState() {
  screenMetrics = {};
  mouseBlock = {};
  plotFrame = {};
  axisScale = {};
  xMarkers = {};
  yMarkers = {};
  markerAxis = 0;
  std::strcpy(diskFileName, kDiskFileNameAtStart);
  clockPlacement = {};
  shownHour = 0;
  shownMinute = 0;
  shownSecond = 0;
  clockTunePlayed = false;
  menuX = 0;
  menuY = 0;
}

}  // namespace ploterra
