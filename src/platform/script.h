// The headless script: one command a line; blank lines and lines starting
// with # are ignored.
//   type TEXT          each character of TEXT (after one space) as a key
//   key NAME           Enter Esc Backspace Tab Space F1..F10 Up Down Left Right
//                      PgUp PgDn Home End Ins Del, or a code 0-255 (0 and
//                      then a scan code: an extended key without a name)
//   move X Y           pointer to screen pixel (X, Y)
//   down BUTTONS       left, right, middle, or joined with + (left+right)
//   up                 all buttons released
//   click X Y [BUTTONS] move, down (default left), up
//   wait MS            that much time passes before the next line (at most
//                      kLongestWaitMs, a day)
//   shot FILE.png      the screen as a PNG once the program is idle
//   sync               done once the program has read the keys typed before
//                      it and is idle (waiting for input)
//   clock YYYY-MM-DD HH:MM:SS   sets the wall clock (local time)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ploterra::pc {

inline constexpr std::int64_t kLongestWaitMs = 86'400'000;
// Skipped at the start of a script, as editors may write it.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct ScriptCommand {
  enum Kind { kKeys, kMove, kDown, kUp, kWait, kShot, kClock, kSync };
  Kind kind = kKeys;
  std::int64_t line = 0;    // line number in the script, 1-based
  std::vector<int> codes;   // kKeys: key codes in order
  int x = 0, y = 0;         // kMove
  int buttons = 0;          // kDown: button mask
  std::int64_t amount = 0;  // kWait: milliseconds; kClock: local seconds
  std::string file;         // kShot
};

// Lines end at LF, CRLF or CR; a leading byte-order mark is skipped.
// A click becomes move, down, up. On a bad line returns false and sets
// *error to "line N: what is wrong"; nothing is appended then.
bool ParseScript(std::string_view text, std::vector<ScriptCommand>* commands, std::string* error);

}  // namespace ploterra::pc
