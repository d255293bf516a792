// Leaves graphics mode for text mode and ends the program with status 1,
// through the machine's exit (which a calling program may catch).
#include "ui/fatal_exit.h"

#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"

namespace ploterra {

void FatalExit() {
  gfx::cleardevice();
  gfx::closegraph();
  gfx::restorecrtmode();
  pc::Exit(1);
}

}  // namespace ploterra
