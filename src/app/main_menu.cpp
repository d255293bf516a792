// The main menu loop of a plot run: shows the main menu again and again at
// the position the user left it and runs the chosen tool, until "New curve"
// ends the plot run or "Exit to DOS" and "Quit" end the program. Also the
// wait of "Hide-show menu", with the menu off the screen.
#include "app/main_menu.h"

#include <cstring>

#include "app/plot_driver.h"
#include "platform/machine/machine.h"
#include "plot/axes.h"
#include "plot/curve_builder.h"
#include "plot/marker_dialog.h"
#include "tools/clock.h"
#include "tools/line_tool.h"
#include "tools/screen_file.h"
#include "tools/text_writer.h"
#include "ui/key_press.h"
#include "ui/mouse.h"
#include "ui/pulldown_menu.h"

namespace ploterra {

namespace {

// The main menu's rows; a row's number is also its function key (Esc for
// row 0, F1 for row 1, ...).
enum MainRow : std::int16_t {
  kRowExit = 0,
  kRowBuildCurves = 1,
  kRowPutMarkers = 2,
  kRowWriteText = 3,
  kRowDrawLines = 4,
  kRowDiskAccess = 5,
  kRowClock = 6,
  kRowNewCurve = 7,
  kRowHideShowMenu = 8,
  kMainRows = 9,
};

// The rows of the confirmation that "Exit to DOS" asks for.
enum ConfirmRow : std::int16_t { kConfirmQuit = 0, kConfirmCancel = 1, kConfirmRows = 2 };

}  // namespace

void MainMenu(std::int16_t* menuXRef, std::int16_t* menuYRef, const PlotValues& plot,
              FamilySetup setup, PointGenerator next) {
  MenuItemText items[kMainRows];
  std::strcpy(items[kRowExit], "Exit to DOS");
  std::strcpy(items[kRowBuildCurves], "Build curves");
  std::strcpy(items[kRowPutMarkers], "Put markers");
  std::strcpy(items[kRowWriteText], "Write text");
  std::strcpy(items[kRowDrawLines], "Draw lines");
  std::strcpy(items[kRowDiskAccess], "Disk access");
  std::strcpy(items[kRowClock], "Clock");
  std::strcpy(items[kRowNewCurve], "New curve");
  std::strcpy(items[kRowHideShowMenu], "Hide-show menu");
  MenuItemText confirm[kConfirmRows];
  std::strcpy(confirm[kConfirmQuit], "Quit");
  std::strcpy(confirm[kConfirmCancel], "Cancel");

  PlaceClockInCorner();

  std::int16_t x = *menuXRef;
  std::int16_t y = *menuYRef;
  for (;;) {
    switch (PullDownMenu(&x, &y, kMainRows - 1, items)) {
      case kRowExit:
        if (PullDownMenu(&x, &y, kConfirmRows - 1, confirm) == kConfirmQuit) {
          pc::NoteEnding(items[kRowExit]);
          FatalExit();
        }
        break;
      case kRowBuildCurves:
        DrawAxes(plot.xMin, plot.yMin, plot.xMax, plot.yMax, plot.xCross, plot.yCross, false);
        BuildCurves(&x, &y, plot.xMin, plot.yMin, setup, next);
        break;
      case kRowPutMarkers:
        PutMarkers(&x, &y, plot);
        break;
      case kRowWriteText:
        Text();
        break;
      case kRowDrawLines:
        DrawLines();
        break;
      case kRowDiskAccess:
        DiskAccess(x, y);  // by value: a move of the Disk access menu is not kept
        break;
      case kRowClock:
        Clock(&clockPlacement.x, &clockPlacement.y, &clockPlacement.size);
        break;
      case kRowNewCurve:
        *menuXRef = x;
        *menuYRef = y;
        return;
      case kRowHideShowMenu:
        HideShowMenu(pc::kScanF8);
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
    const KeyPress press = ReadKeyPress();
    if (press.extended && press.code == key) return;
  }
}

}  // namespace ploterra
