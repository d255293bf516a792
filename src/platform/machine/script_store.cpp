// The packed store of a parsed script. Each command is one lead byte, its
// kind in the high four bits and the step of its line number from the
// command before in the low four (15: the step follows as a number), then
// its values:
//   keys   the count, then one byte a code
//   move   x + 640 * y as one number on the screen (three bytes at most);
//          off it (only commands built in code, not a script's lines) a
//          lead of its own and x and y each as a signed number
//   down   the button mask
//   up     nothing
//   sync   nothing
//   wait   the milliseconds
//   shot   the file name and the script's name, each its length then bytes
//   clock  the local seconds, signed
// Numbers take seven bits a byte, low bits first, the top bit set on every
// byte but the last; a signed number is first folded so that small
// magnitudes of either sign stay small.
#include "platform/machine/script_store.h"

#include <cassert>

namespace ploterra::pc {
namespace {

constexpr unsigned kFarMove = 15;  // a lead kind no ScriptCommand has
constexpr unsigned kStepFollows = 15;
constexpr int kPackedWidth = 640;
constexpr int kPackedHeight = 480;

void PutNumber(std::string* bytes, std::uint64_t value) {
  while (value >= 0x80) {
    bytes->push_back(static_cast<char>(0x80 | (value & 0x7F)));
    value >>= 7;
  }
  bytes->push_back(static_cast<char>(value));
}

void PutSigned(std::string* bytes, std::int64_t value) {
  const auto folded =
      (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value < 0 ? -1 : 0);
  PutNumber(bytes, folded);
}

void PutText(std::string* bytes, const std::string& text) {
  PutNumber(bytes, text.size());
  bytes->append(text);
}

// The store is written only by AppendCommand, so a read past its end is a
// fault of this file.
struct Reader {
  const std::string& bytes;
  std::size_t at;

  unsigned Byte() {
    assert(at < bytes.size());
    return static_cast<unsigned char>(bytes[at++]);
  }
  std::uint64_t Number() {
    std::uint64_t value = 0;
    for (int shift = 0;; shift += 7) {
      const unsigned byte = Byte();
      value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
      if (byte < 0x80) return value;
    }
  }
  std::int64_t Signed() {
    const std::uint64_t folded = Number();
    return static_cast<std::int64_t>((folded >> 1) ^ (~(folded & 1) + 1));
  }
  std::string Text() {
    const auto size = static_cast<std::size_t>(Number());
    assert(size <= bytes.size() - at);
    std::string text = bytes.substr(at, size);
    at += size;
    return text;
  }
};

}  // namespace

void AppendCommand(Script* script, const ScriptCommand& command) {
  std::string& bytes = script->bytes;
  const bool onScreen =
      command.x >= 0 && command.x < kPackedWidth && command.y >= 0 && command.y < kPackedHeight;
  unsigned kind = static_cast<unsigned>(command.kind);
  if (command.kind == ScriptCommand::kMove && !onScreen) kind = kFarMove;
  // Counted round modulo 2^64, so that any two line numbers have a step.
  const auto step = static_cast<std::int64_t>(static_cast<std::uint64_t>(command.line) -
                                              static_cast<std::uint64_t>(script->lastLine));
  const bool smallStep = step >= 0 && step < std::int64_t{kStepFollows};
  const unsigned low = smallStep ? static_cast<unsigned>(step) : kStepFollows;
  bytes.push_back(static_cast<char>(kind << 4 | low));
  if (!smallStep) PutSigned(&bytes, step);
  script->lastLine = command.line;
  switch (command.kind) {
    case ScriptCommand::kKeys:
      PutNumber(&bytes, command.codes.size());
      for (int code : command.codes) bytes.push_back(static_cast<char>(code & 0xFF));
      break;
    case ScriptCommand::kMove:
      if (onScreen) {
        PutNumber(&bytes, static_cast<std::uint64_t>(command.x + kPackedWidth * command.y));
      } else {
        PutSigned(&bytes, command.x);
        PutSigned(&bytes, command.y);
      }
      break;
    case ScriptCommand::kDown:
      bytes.push_back(static_cast<char>(command.buttons & 0xFF));
      break;
    case ScriptCommand::kUp:
    case ScriptCommand::kSync:
      break;
    case ScriptCommand::kWait:
      PutNumber(&bytes, static_cast<std::uint64_t>(command.amount));
      break;
    case ScriptCommand::kShot:
      PutText(&bytes, command.file);
      PutText(&bytes, command.scriptName);
      break;
    case ScriptCommand::kClock:
      PutSigned(&bytes, command.amount);
      break;
  }
}

bool NextCommand(const Script& script, ScriptCursor* cursor, ScriptCommand* command) {
  if (cursor->at >= script.bytes.size()) return false;
  Reader in{script.bytes, cursor->at};
  const unsigned lead = in.Byte();
  const unsigned kind = lead >> 4;
  const unsigned step = lead & 15;
  *command = ScriptCommand{};
  const std::uint64_t lineStep =
      step == kStepFollows ? static_cast<std::uint64_t>(in.Signed()) : step;
  command->line = static_cast<std::int64_t>(static_cast<std::uint64_t>(cursor->line) + lineStep);
  command->kind = kind == kFarMove ? ScriptCommand::kMove : static_cast<ScriptCommand::Kind>(kind);
  switch (command->kind) {
    case ScriptCommand::kKeys:
      command->codes.resize(static_cast<std::size_t>(in.Number()));
      for (int& code : command->codes) code = static_cast<int>(in.Byte());
      break;
    case ScriptCommand::kMove:
      if (kind == kFarMove) {
        command->x = static_cast<int>(in.Signed());
        command->y = static_cast<int>(in.Signed());
      } else {
        const auto packed = static_cast<int>(in.Number());
        command->x = packed % kPackedWidth;
        command->y = packed / kPackedWidth;
      }
      break;
    case ScriptCommand::kDown:
      command->buttons = static_cast<int>(in.Byte());
      break;
    case ScriptCommand::kUp:
    case ScriptCommand::kSync:
      break;
    case ScriptCommand::kWait:
      command->amount = static_cast<std::int64_t>(in.Number());
      break;
    case ScriptCommand::kClock:
      command->amount = in.Signed();
      break;
    case ScriptCommand::kShot:
      command->file = in.Text();
      command->scriptName = in.Text();
      break;
  }
  cursor->at = in.at;
  cursor->line = command->line;
  return true;
}

void DropReadCommands(Script* script, ScriptCursor* cursor) {
  constexpr std::size_t kWorthDropping = 4096;
  if (cursor->at < kWorthDropping || cursor->at * 2 < script->bytes.size()) return;
  script->bytes.erase(0, cursor->at);
  cursor->at = 0;
}

std::vector<ScriptCommand> ScriptCommands(const Script& script) {
  std::vector<ScriptCommand> commands;
  ScriptCursor cursor;
  ScriptCommand command;
  while (NextCommand(script, &cursor, &command)) commands.push_back(command);
  return commands;
}

}  // namespace ploterra::pc
