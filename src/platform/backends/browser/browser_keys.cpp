// The page's key table: browser key-down events to the codes a PC keyboard
// puts into its buffer (see browser_keys.h). Characters go through the
// window's code page 437 table, so both type the same glyphs.
#include "platform/backends/browser/browser_keys.h"

#include "platform/machine/typed_text.h"

namespace ploterra::pc {
namespace {

struct NamedKey {
  std::string_view name;
  int code;  // a character code, or 0x100 + scan code for an extended key
};

constexpr int kExtended = 0x100;

// Keys the program reads that type no character.
constexpr NamedKey kNamedKeys[] = {
    {"Enter", 13},
    {"Escape", 27},
    {"Esc", 27},
    {"Backspace", 8},
    {"Tab", 9},
    {"Home", kExtended + 71},
    {"ArrowUp", kExtended + 72},
    {"Up", kExtended + 72},
    {"PageUp", kExtended + 73},
    {"ArrowLeft", kExtended + 75},
    {"Left", kExtended + 75},
    {"ArrowRight", kExtended + 77},
    {"Right", kExtended + 77},
    {"End", kExtended + 79},
    {"ArrowDown", kExtended + 80},
    {"Down", kExtended + 80},
    {"PageDown", kExtended + 81},
    {"Insert", kExtended + 82},
    {"Delete", kExtended + 83},
    {"Del", kExtended + 83},
};

// Set-1 scan codes of the letter keys, 'a' to 'z'.
constexpr int kLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// F1 to F10 as 1 to 10; 0 for any other name.
int FunctionKey(std::string_view key) {
  if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return 0;
  int number = 0;
  for (char c : key.substr(1)) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
  }
  return number >= 1 && number <= 10 && key[1] != '0' ? number : 0;
}

}  // namespace

int PcCodesForBrowserKey(const BrowserKey& event, int codes[2]) {
  for (const NamedKey& named : kNamedKeys) {
    if (event.key != named.name) continue;
    if (named.code >= kExtended) {
      codes[0] = 0;
      codes[1] = named.code - kExtended;
      return 2;
    }
    codes[0] = named.code;
    return 1;
  }
  if (const int f = FunctionKey(event.key); f != 0) {
    const int base = event.alt ? 104 : event.ctrl ? 94 : event.shift ? 84 : 59;
    codes[0] = 0;
    codes[1] = base + f - 1;
    return 2;
  }
  // A character: exactly one code point.
  char32_t codePoint = 0;
  if (event.key.empty() || DecodeUtf8(event.key, &codePoint) != static_cast<int>(event.key.size()))
    return 0;
  if (event.ctrl || event.alt) {
    // Ctrl and Alt with a letter give the PC's own codes; with AltGr
    // (reported as both) the layout's character is meant.
    const char32_t lower = codePoint >= 'A' && codePoint <= 'Z' ? codePoint + 32 : codePoint;
    if (event.ctrl && event.alt) {
      // AltGr: fall through to the character.
    } else if (lower >= 'a' && lower <= 'z') {
      if (event.alt) {
        codes[0] = 0;
        codes[1] = kLetterScan[lower - 'a'];
        return 2;
      }
      codes[0] = static_cast<int>(lower - 'a' + 1);
      return 1;
    } else {
      return 0;
    }
  }
  const int code = Cp437ForCodePoint(codePoint);
  if (code < 0) return 0;
  codes[0] = code;
  return 1;
}

}  // namespace ploterra::pc
