// The keyboard of the window backend: which PC key codes an SDL key-down or
// text-input event puts into the keyboard buffer. Pure functions over plain
// integers (SDL key codes are ints), so the table can be tested without a
// window.
//
// Limits: only the keys a PC keyboard of the time reports to programs
// (characters, Enter, Esc, Backspace, Tab, F1-F10 with Shift/Ctrl/Alt,
// cursor block, Ctrl+letter, Alt+letter). Characters outside code page 437
// are dropped.
#pragma once

#include <string_view>

#include "platform/machine/typed_text.h"

namespace ploterra::pc {

struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;      // the left Alt; the right one is AltGr on many layouts
  bool numLock = false;  // keypad digits are cursor keys while it is off
};

// Text input carries the printable characters, layout and Shift applied.
// It is used only while neither Ctrl nor Alt is held: then the key-down
// event gives Ctrl+letter and Alt+letter instead.
bool TakesTextInput(KeyModifiers modifiers);

// The codes for an SDL key-down event (keycode as SDL_Keycode), written to
// codes[0..1]; returns how many (0: the key gives nothing here, either
// because text input brings it or because a PC has no code for it).
int PcCodesForKeyDown(int keycode, KeyModifiers modifiers, int codes[2]);

// Calls add(code) for each character of an SDL text-input event (UTF-8)
// that the keyboard can type.
template <typename Add>
void PcCodesForText(std::string_view utf8, Add add);

template <typename Add>
void PcCodesForText(std::string_view utf8, Add add) {
  while (!utf8.empty()) {
    char32_t codePoint = 0;
    utf8.remove_prefix(DecodeUtf8(utf8, &codePoint));
    const int code = Cp437ForCodePoint(codePoint);
    if (code >= 0) add(code);
  }
}

}  // namespace ploterra::pc
