// A parsed headless script held packed: a move takes four bytes, a wait
// of less than 128 ms two, a key one or two, so that a session recorded
// for hours replays in little memory. Commands go in and come out one at a
// time as ScriptCommand values.
//
// Limits: key codes are kept as bytes (0-255), moves as 16-bit positions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ploterra::pc {

// One command as it takes effect.
struct ScriptCommand {
  enum Kind { kKeys, kMove, kDown, kUp, kWait, kShot, kClock, kSync };
  Kind kind = kKeys;
  std::int64_t line = 0;    // line number in the script, 1-based
  std::vector<int> codes;   // kKeys: key codes 0-255 in order
  int x = 0, y = 0;         // kMove, each within 16 bits
  int buttons = 0;          // kDown: button mask
  std::int64_t amount = 0;  // kWait: milliseconds; kClock: local seconds
  std::string file;         // kShot
  std::string scriptName;   // kShot: the script's name, for its messages
  friend bool operator==(const ScriptCommand&, const ScriptCommand&) = default;
};

// Commands packed one after another; a line number is kept as its step
// from the command before.
struct Script {
  std::string bytes;
  std::int64_t lastLine = 0;  // line of the last command appended
};

// Where reading a Script has got to.
struct ScriptCursor {
  std::size_t at = 0;
  std::int64_t line = 0;  // line of the last command read
};

void AppendCommand(Script* script, const ScriptCommand& command);
// The command at the cursor, moving past it; false at the end.
bool NextCommand(const Script& script, ScriptCursor* cursor, ScriptCommand* command);
// Forgets the commands before the cursor once they are the larger part of
// the bytes (the cursor stays on the same command), so that a script read
// while it is appended to stays small at a cost spread over its commands.
void DropReadCommands(Script* script, ScriptCursor* cursor);
// Every command, in order.
std::vector<ScriptCommand> ScriptCommands(const Script& script);

}  // namespace ploterra::pc
