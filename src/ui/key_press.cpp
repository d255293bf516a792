// One key press read whole, so that no caller leaves an extended key's scan
// code behind in the keyboard buffer.
#include "ui/key_press.h"

#include "platform/machine/machine.h"

namespace ploterra {

KeyPress ReadKeyPress() {
  const int code = pc::ReadKey();
  if (code != 0) return {code, false};
  return {pc::ReadKey(), true};
}

}  // namespace ploterra
