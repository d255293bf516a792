// The plotter's entry for calling programs: one plot run from graphics
// start-up to the return to text mode.
#include "app/plot_driver.h"

#include <cstdlib>

#include "app/main_menu.h"
#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"
#include "platform/startup/machine_setup.h"
#include "plot/axis_scale.h"
#include "plot/plot_frame.h"
#include "ui/mouse.h"

namespace ploterra {

std::int16_t menuX = 0;
std::int16_t menuY = 0;

void InitGraphics() {
  ScreenMetrics& m = screenMetrics;
  if (gfx::installbuiltindriver() < 0) pc::Exit(1);

  int driver = gfx::kDetect;
  int mode = 0;
  gfx::initgraph(&driver, &mode, "");
  m.graphDriver = static_cast<std::int16_t>(driver);
  m.graphMode = static_cast<std::int16_t>(mode);
  m.graphError = static_cast<std::int16_t>(gfx::graphresult());
  if (m.graphError != gfx::kGrOk) {
    pc::ConsolePrintf("\n Graphics System Error: %s \n", gfx::grapherrormsg(m.graphError));
    pc::Exit(1);
  }

  m.maxX = static_cast<std::int16_t>(gfx::getmaxx());
  m.maxY = static_cast<std::int16_t>(gfx::getmaxy());
  int xAspect = 0;
  int yAspect = 0;
  gfx::getaspectratio(&xAspect, &yAspect);
  m.aspectRatio = static_cast<double>(xAspect) / static_cast<double>(yAspect);
  m.charHeight = static_cast<std::int16_t>(gfx::textheight("H"));
  m.charWidth = static_cast<std::int16_t>(gfx::textwidth("W"));
}

void RunPlot(double xMin, double yMin, double xMax, double yMax, ScaleKind xKind, ScaleKind yKind,
             double xCross, double yCross, FamilySetup setup, PointGenerator next) {
  pc::EnsureMachine();
  try {
    InitGraphics();
    DetectMouse();
    LayoutPlotFrame();
    SetScale(xMin, yMin, xMax, yMax, xKind, yKind, xCross, yCross);
    MainMenu(&menuX, &menuY, {xMin, yMin, xMax, yMax, xKind, yKind, xCross, yCross}, setup, next);
    gfx::cleardevice();
    gfx::closegraph();
  } catch (const pc::ProgramExit& exit) {
    // A calling program that does not catch the machine's exit gets the
    // process ended here, with the machine shut down cleanly.
    if (pc::CurrentOptions().callerCatchesExit) throw;
    pc::StopMachine();
    std::exit(exit.status);
  }
}

}  // namespace ploterra
