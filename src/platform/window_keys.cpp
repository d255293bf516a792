// The window backend's key table: SDL key-down and text-input events to the
// codes a PC keyboard puts into its buffer (see window_keys.h).
#include "platform/window_keys.h"

#include <SDL_keycode.h>

namespace ploterra::pc {
namespace {

// Set-1 scan codes of the letter keys, 'a' to 'z'.
constexpr int kLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// Unicode of code page 437, codes 128 to 255.
constexpr char16_t kCp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Scan code of a key of the cursor block; 0 for any other key. The keypad
// counts only while Num Lock is off (with it on, text input brings digits).
int CursorScan(int keycode, bool numLock) {
  // The dedicated cursor-block keys give their scan codes whatever the state of Num Lock.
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
  // With Num Lock on, keypad keys give nothing here, so their digits arrive as text input instead.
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

// Ctrl and Alt combinations are not taken as text; PcCodesForKeyDown gives them their codes (Ctrl
// or Alt with a letter).
bool TakesTextInput(KeyModifiers modifiers) {
  return !modifiers.ctrl && !modifiers.alt;
}

// Returns how many codes it wrote into codes, which needs room for two: 1 for a plain code, 2 for
// an extended key (0, then a scan code), 0 when the key gives nothing here.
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
    // Alt wins over Ctrl, Ctrl over Shift; this relies on SDLK_F1 to SDLK_F10 being consecutive.
    // Shift+F3 gives base 84 + 2 = 86, so codes are {0, 86}.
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
  // A letter with neither Alt nor Ctrl returns 0 below, leaving its character to the text-input
  // event.
  if (keycode >= SDLK_a && keycode <= SDLK_z) {
    if (modifiers.alt) {
      codes[0] = 0;
      codes[1] = kLetterScan[keycode - SDLK_a];
      return 2;
    }
    if (modifiers.ctrl) {
      // Ctrl with a letter gives control code 1 to 26: Ctrl+C is 'c' - 'a' + 1 = 3.
      codes[0] = keycode - SDLK_a + 1;
      return 1;
    }
  }
  return 0;
}

// The code page 437 code for a code point, or -1 when there is none; printable ASCII maps to
// itself, and anything else below 0xA0 has no code.
int Cp437ForCodePoint(char32_t codePoint) {
  if (codePoint >= 32 && codePoint <= 126) return static_cast<int>(codePoint);
  if (codePoint < 0xA0) return -1;
  for (int i = 0; i < 128; ++i) {
    if (kCp437High[i] == codePoint) return 128 + i;
  }
  // Greek beta and mu share their glyphs with sharp s and the micro sign.
  if (codePoint == 0x03B2) return 0xE1;
  // These two are reached only when the table search finds nothing.
  if (codePoint == 0x03BC) return 0xE6;
  return -1;
}

// text must not be empty, since byte 0 is read unchecked. Returns the bytes consumed, at least 1,
// so a caller always moves on; bad input yields U+FFFD. Lead bytes 0xC0, 0xC1 and those above 0xF4
// are refused outright.
int DecodeUtf8(std::string_view text, char32_t* codePoint) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  int length = 0;
  char32_t value = 0;
  if (lead < 0x80) {
    *codePoint = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
  } else {
    *codePoint = 0xFFFD;
    return 1;
  }
  for (int i = 1; i < length; ++i) {
    // A missing or non-continuation byte ends the sequence before it, so that byte starts the next
    // decode: "\xE2\x82A" returns 2 with U+FFFD, then 'A'.
    if (static_cast<std::size_t>(i) >= text.size() || (byte(i) & 0xC0) != 0x80) {
      *codePoint = 0xFFFD;
      return i;
    }
    value = (value << 6) | (byte(i) & 0x3F);
  }
  // Each length's smallest value refuses overlong forms: E0 80 80 decodes to 0, below 0x800, so
  // U+FFFD with 3 bytes consumed; values past 0x10FFFF are refused too.
  const char32_t smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
  *codePoint = (value < smallest[length] || value > 0x10FFFF) ? 0xFFFD : value;
  return length;
}

}  // namespace ploterra::pc
