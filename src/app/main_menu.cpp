// The main menu loop of a plot run: shows the main menu again and again at
// the position the user left it and runs the chosen tool, until "New curve"
// ends the plot run or "Exit to DOS" and "Quit" end the program. Also the
// wait of "Hide-show menu", with the menu off the screen.
#include "app/main_menu.h"

#include <cstring>

#include "app/plot_driver.h"
#include "platform/machine.h"
#include "plot/axes.h"
#include "plot/curve_builder.h"
#include "plot/marker_dialog.h"
#include "tools/clock.h"
#include "tools/line_tool.h"
#include "tools/screen_file.h"
#include "tools/text_writer.h"
#include "ui/mouse.h"
#include "ui/pulldown_menu.h"

namespace ploterra {

std::int16_t clockX = 0;
std::int16_t clockY = 0;
std::int16_t clockSize = 0;

namespace {
constexpr int kScanF8 = 66;
}  // namespace

void MainMenu(std::int16_t* menuXRef, std::int16_t* menuYRef, double xMin, double yMin, double xMax,
              double yMax, ScaleKind xKind, ScaleKind yKind, double xCross, double yCross,
              FamilySetup setup, PointGenerator next) {
  MenuItemText items[9];
  std::strcpy(items[0], "Exit to DOS");
  std::strcpy(items[1], "Build curves");
  std::strcpy(items[2], "Put markers");
  std::strcpy(items[3], "Write text");
  std::strcpy(items[4], "Draw lines");
  std::strcpy(items[5], "Disk access");
  std::strcpy(items[6], "Clock");
  std::strcpy(items[7], "New curve");
  std::strcpy(items[8], "Hide-show menu");
  MenuItemText confirm[2];
  std::strcpy(confirm[0], "Quit");
  std::strcpy(confirm[1], "Cancel");

  // A clock ten characters wide in the top right corner, a quarter
  // character from the border.
  clockSize = static_cast<std::int16_t>(screenMetrics.charWidth * 10);
  clockX =
      static_cast<std::int16_t>(screenMetrics.maxX - clockSize / 2 - screenMetrics.charWidth / 4);
  clockY = static_cast<std::int16_t>(clockSize / 2 + screenMetrics.charHeight / 4);

  std::int16_t x = *menuXRef;
  std::int16_t y = *menuYRef;
  for (;;) {
    switch (PullDownMenu(&x, &y, 8, items)) {
      case 0:
        if (PullDownMenu(&x, &y, 1, confirm) == 0) FatalExit();
        break;
      case 1:
        DrawAxes(xMin, yMin, xMax, yMax, xCross, yCross, 0);
        BuildCurves(&x, &y, xMin, yMin, setup, next);
        break;
      case 2:
        PutMarkers(&x, &y, xMin, yMin, xMax, yMax, xKind, yKind, xCross, yCross);
        break;
      case 3:
        Text();
        break;
      case 4:
        DrawLines();
        break;
      case 5:
        DiskAccess(x, y);  // by value: a move of the Disk access menu is not kept
        break;
      case 6:
        Clock(&clockX, &clockY, &clockSize);
        break;
      case 7:
        *menuXRef = x;
        *menuYRef = y;
        return;
      case 8:
        HideShowMenu(kScanF8);
        break;
      default:
        break;
    }
  }
}

// Until a key arrives, a left click brings the menu back; once a key has
// been pressed only the function key does.
void HideShowMenu(int key) {
  while (!pc::KeyWaiting()) {
    std::int16_t x, y;
    if (MouseStatus(&x, &y) == kLeftButton) {
      WaitButtonRelease();
      return;
    }
  }
  for (;;) {
    if (pc::ReadKey() == 0 && pc::ReadKey() == key) return;
  }
}

void WaitButtonRelease() {
  std::int16_t x, y;
  while (MouseStatus(&x, &y) != 0) {
  }
}

}  // namespace ploterra
