// The page's keyboard: browser key names and typed characters to the codes
// a PC puts into its buffer, matching the window's codes for the same keys.
#include "platform/backends/browser/browser_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ploterra::pc {
namespace {

std::vector<int> Codes(const std::string& key, bool shift = false, bool ctrl = false,
                       bool alt = false) {
  int codes[2] = {-1, -1};
  const int count = PcCodesForBrowserKey({key, shift, ctrl, alt}, codes);
  return std::vector<int>(codes, codes + count);
}

TEST(BrowserKeys, KeysTheProgramReads) {
  struct Case {
    std::string key;
    bool shift, ctrl, alt;
    std::vector<int> codes;
  };
  const Case cases[] = {
      {"Enter", false, false, false, {13}},
      {"Escape", false, false, false, {27}},
      {"Backspace", false, false, false, {8}},
      {"Tab", false, false, false, {9}},
      {"F1", false, false, false, {0, 59}},
      {"F10", false, false, false, {0, 68}},
      {"F1", true, false, false, {0, 84}},
      {"F2", false, true, false, {0, 95}},
      {"F10", false, false, true, {0, 113}},
      {"ArrowUp", false, false, false, {0, 72}},
      {"ArrowDown", false, false, false, {0, 80}},
      {"ArrowLeft", false, false, false, {0, 75}},
      {"ArrowRight", false, false, false, {0, 77}},
      {"Home", false, false, false, {0, 71}},
      {"End", false, false, false, {0, 79}},
      {"PageUp", false, false, false, {0, 73}},
      {"PageDown", false, false, false, {0, 81}},
      {"Insert", false, false, false, {0, 82}},
      {"Delete", false, false, false, {0, 83}},
      // Characters with the layout and Shift already applied.
      {"1", false, false, false, {'1'}},
      {"A", true, false, false, {'A'}},
      {" ", false, false, false, {' '}},
      {"~", true, false, false, {'~'}},
      // Ctrl and Alt with letters: the PC's own codes, either case.
      {"c", false, true, false, {3}},
      {"Z", true, true, false, {26}},
      {"x", false, false, true, {0, 45}},
      // AltGr (Ctrl and Alt both) types the layout's character.
      {"@", false, true, true, {'@'}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Codes(c.key, c.shift, c.ctrl, c.alt), c.codes) << c.key;
  }
}

// Characters outside ASCII go to the screen font's code page; what it cannot
// show, and keys that type nothing on a PC, give no code at all.
TEST(BrowserKeys, CharactersOfTheScreenFontOnly) {
  EXPECT_EQ(Codes("\xC3\xA9"), std::vector<int>{0x82});      // é
  EXPECT_EQ(Codes("\xC2\xB0"), std::vector<int>{0xF8});      // °
  EXPECT_EQ(Codes("\xCF\x80"), std::vector<int>{0xE3});      // π
  EXPECT_EQ(Codes("\xE2\x82\xAC"), std::vector<int>{});      // € has no glyph
  EXPECT_EQ(Codes("\xF0\x9F\x98\x80"), std::vector<int>{});  // emoji
  for (const char* key : {"F11", "F12", "F13", "F0", "F01", "Shift", "Control", "Alt", "Meta",
                          "CapsLock", "Dead", "Unidentified", "", "ab", "\xC3", "\xFF"}) {
    EXPECT_EQ(Codes(key), std::vector<int>{}) << key;
  }
  EXPECT_EQ(Codes("1", false, true, false), std::vector<int>{});  // Ctrl+1 types nothing
}

}  // namespace
}  // namespace ploterra::pc
