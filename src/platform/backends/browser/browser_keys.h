// The page's keyboard: which PC key codes a browser key-down event puts into
// the keyboard buffer. Pure functions over the event's `key` value (the DOM
// name of the key, or the character it types with the layout and Shift
// applied), so the table is tested natively.
//
// Limits: the same keys as the window (characters of code page 437, Enter,
// Esc, Backspace, Tab, F1-F10 with Shift/Ctrl/Alt, cursor block,
// Ctrl+letter, Alt+letter). F11 and F12 belong to the page (full screen and
// screenshot) and give no code. Dead keys and input methods type nothing.
#pragma once

#include <string_view>

namespace ploterra::pc {

struct BrowserKey {
  std::string_view key;  // KeyboardEvent.key, UTF-8
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// The codes for one key-down, written to codes[0..1]; returns how many
// (0: the key types nothing on a PC).
int PcCodesForBrowserKey(const BrowserKey& event, int codes[2]);

}  // namespace ploterra::pc
