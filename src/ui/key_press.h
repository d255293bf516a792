// One key press from the keyboard as the pop-ups read it: a character key's
// code, or an extended key's scan code after its leading 0.
#pragma once

namespace ploterra {

struct KeyPress {
  int code;       // the character code, or the scan code when extended
  bool extended;  // the key came as 0 and then its scan code
};

// Waits for a key and reads all of it: both codes of an extended key.
KeyPress ReadKeyPress();

}  // namespace ploterra
