// The headless script: one command a line; blank lines and lines starting
// with # are ignored.
//   type TEXT          each character of TEXT (after one space, UTF-8) as
//                      the key of its code in the screen font (code page 437)
//   key NAME           Enter Esc Backspace Tab Space F1..F10 Up Down Left Right
//                      PgUp PgDn Home End Ins Del, or a code 0-255 (0 and
//                      then a scan code: an extended key without a name)
//   move X Y           pointer to screen pixel (X, Y), within 640 x 480
//   down BUTTONS       left, right, middle, or joined with + (left+right)
//   up                 all buttons released
//   click X Y [BUTTONS] move, down (default left), up
//   wait MS            that much time passes before the next line (at most
//                      kLongestWaitMs, a day)
//   shot FILE.png      the screen as a PNG once the program is idle
//   sync               done once the program has read the keys typed before
//                      it and is idle (waiting for input)
//   clock YYYY-MM-DD HH:MM:SS   sets the wall clock (local time)
//
// A parsed script is held packed (script_store.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/machine/script_store.h"

namespace ploterra::pc {

inline constexpr std::int64_t kLongestWaitMs = 86'400'000;
// Skipped at the start of a script, as editors may write it.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Where a move may go: the largest screen of any adapter. The screen a
// move meets is not known when the script is read (the program chooses its
// mode later); on a smaller one the mouse driver keeps the pointer inside.
inline constexpr int kScriptWidth = 640;
inline constexpr int kScriptHeight = 480;

// "NAME:LINE", the start of every message about a script's line.
std::string ScriptPlace(std::string_view scriptName, std::int64_t line);

// Bytes shown in a message as printable text, so that nothing in them can
// steer the terminal: a control byte or DEL becomes \xNN, a backslash \\,
// and a byte above 127 \xNN too unless `keepNonAscii` (a file name in UTF-8
// stays readable).
std::string Escaped(std::string_view text, bool keepNonAscii = false);

// A script's text read in pieces as they come, so that the text itself
// need never be held whole; only an unfinished line is kept. Lines end at
// LF, CRLF or CR (also when a piece ends between CR and LF); a leading
// byte-order mark is skipped. A click becomes move, down, up.
struct ScriptReader {
  std::string name;  // the script's name in messages
  Script script;     // the commands so far
  std::string partial;
  std::int64_t line = 0;
  bool afterCr = false;  // the last piece ended with CR: an LF next is part of it
  bool failed = false;
};

// On a bad line return false and set *error to "NAME:N: what is wrong",
// the line's bytes shown with anything unprintable escaped; the reader
// takes nothing more then.
bool ReadScriptPiece(ScriptReader* reader, std::string_view piece, std::string* error);
bool EndScriptText(ScriptReader* reader, std::string* error);

// A whole text, appended to *script only when every line is good.
bool ParseScript(std::string_view text, std::string_view name, Script* script, std::string* error);

}  // namespace ploterra::pc
