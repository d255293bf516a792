// The window backend's key table: SDL key-down and text-input events to the
// codes a PC keyboard puts into its buffer (see window_keys.h).
#include "platform/backends/window/window_keys.h"

#include <SDL_keycode.h>

namespace ploterra::pc {
namespace {

// Set-1 scan codes of the letter keys, 'a' to 'z'.
constexpr int kLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// Scan code of a key of the cursor block; 0 for any other key. The keypad
// counts only while Num Lock is off (with it on, text input brings digits).
int CursorScan(int keycode, bool numLock) {
  switch (keycode) {
    case SDLK_HOME:
      return 71;
    case SDLK_UP:
      return 72;
    case SDLK_PAGEUP:
      return 73;
    case SDLK_LEFT:
      return 75;
    case SDLK_RIGHT:
      return 77;
    case SDLK_END:
      return 79;
    case SDLK_DOWN:
      return 80;
    case SDLK_PAGEDOWN:
      return 81;
    case SDLK_INSERT:
      return 82;
    case SDLK_DELETE:
      return 83;
    default:
      break;
  }
  if (numLock) return 0;
  switch (keycode) {
    case SDLK_KP_7:
      return 71;
    case SDLK_KP_8:
      return 72;
    case SDLK_KP_9:
      return 73;
    case SDLK_KP_4:
      return 75;
    case SDLK_KP_6:
      return 77;
    case SDLK_KP_1:
      return 79;
    case SDLK_KP_2:
      return 80;
    case SDLK_KP_3:
      return 81;
    case SDLK_KP_0:
      return 82;
    case SDLK_KP_PERIOD:
      return 83;
    default:
      return 0;
  }
}

}  // namespace

bool TakesTextInput(KeyModifiers modifiers) {
  return !modifiers.ctrl && !modifiers.alt;
}

int PcCodesForKeyDown(int keycode, KeyModifiers modifiers, int codes[2]) {
  switch (keycode) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      codes[0] = 13;
      return 1;
    case SDLK_ESCAPE:
      codes[0] = 27;
      return 1;
    case SDLK_BACKSPACE:
      codes[0] = 8;
      return 1;
    case SDLK_TAB:
      codes[0] = 9;
      return 1;
    default:
      break;
  }
  if (keycode >= SDLK_F1 && keycode <= SDLK_F10) {
    const int base = modifiers.alt ? 104 : modifiers.ctrl ? 94 : modifiers.shift ? 84 : 59;
    codes[0] = 0;
    codes[1] = base + (keycode - SDLK_F1);
    return 2;
  }
  if (const int scan = CursorScan(keycode, modifiers.numLock); scan != 0) {
    codes[0] = 0;
    codes[1] = scan;
    return 2;
  }
  if (keycode >= SDLK_a && keycode <= SDLK_z) {
    if (modifiers.alt) {
      codes[0] = 0;
      codes[1] = kLetterScan[keycode - SDLK_a];
      return 2;
    }
    if (modifiers.ctrl) {
      codes[0] = keycode - SDLK_a + 1;
      return 1;
    }
  }
  return 0;
}

}  // namespace ploterra::pc
