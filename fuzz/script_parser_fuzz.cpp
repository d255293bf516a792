// Fuzz target for the headless script parser: any bytes either are refused
// as a whole with "line N: what is wrong" (N a command line of the text, and
// nothing appended), or become commands that match their lines: one group
// per command line, in order, each of the kind its command word names and
// with values in range (key codes 0-255, button masks 1-7, positions in 16
// bits, waits from 0 to a day, a clock time that reads back as its text).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "platform/script.h"

namespace {

using ploterra::pc::ScriptCommand;

[[noreturn]] void Fail(const char* what, int line) {
  std::fprintf(stderr, "script_parser_fuzz: %s (line %d)\n", what, line);
  std::abort();
}

void Require(bool condition, const char* what, int line = 0) {
  if (!condition) Fail(what, line);
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t';
}

// The script's lines as the parser sees them: a leading byte-order mark
// skipped, then split at LF, CRLF or CR.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  if (text.starts_with(ploterra::pc::kByteOrderMark)) {
    text.remove_prefix(ploterra::pc::kByteOrderMark.size());
  }
  while (!text.empty()) {
    std::size_t end = 0;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
    lines.push_back(text.substr(0, end));
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') {
      ++end;
    }
    text.remove_prefix(end < text.size() ? end + 1 : end);
  }
  return lines;
}

// The first word, lower-cased, and where the text after it starts.
std::string CommandWord(std::string_view line, std::size_t* end) {
  std::size_t i = 0;
  while (i < line.size() && IsSpace(line[i])) ++i;
  std::string word;
  while (i < line.size() && !IsSpace(line[i])) {
    char c = line[i++];
    word += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  *end = i;
  return word;
}

bool IsCommandLine(std::string_view line) {
  std::size_t end = 0;
  std::string word = CommandWord(line, &end);
  return !word.empty() && word[0] != '#';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool IsScanCode(int code) {
  return (code >= 59 && code <= 68) || code == 71 || code == 72 || code == 73 || code == 75 ||
         code == 77 || code == 79 || code == 80 || code == 81 || code == 82 || code == 83;
}

std::string ClockText(std::int64_t seconds) {
  ploterra::pc::LocalTime t = ploterra::pc::BreakDown(seconds);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year + 1900, t.month + 1,
                t.day, t.hour, t.minute, t.second);
  return text;
}

// The commands of one line against the line's text.
void CheckGroup(std::string_view line, const ScriptCommand* group, std::size_t count) {
  const int number = static_cast<int>(group[0].line);
  std::size_t wordEnd = 0;
  const std::string word = CommandWord(line, &wordEnd);
  const std::string_view rest = wordEnd < line.size() ? line.substr(wordEnd + 1) : "";
  const ScriptCommand& c = group[0];
  if (word == "click") {
    Require(count == 3 && c.kind == ScriptCommand::kMove && group[1].kind == ScriptCommand::kDown &&
                group[2].kind == ScriptCommand::kUp,
            "a click is move, down, up", number);
    Require(group[1].buttons >= 1 && group[1].buttons <= 7, "button mask out of range", number);
  } else {
    Require(count == 1, "one command for the line", number);
  }
  switch (c.kind) {
    case ScriptCommand::kKeys:
      Require(word == "type" || word == "key", "keys from a type or key line", number);
      Require(!c.codes.empty(), "no key codes", number);
      for (int code : c.codes) Require(code >= 0 && code <= 255, "key code out of range", number);
      if (word == "type") {
        Require(c.codes.size() == rest.size(), "type: one code per byte", number);
        for (std::size_t i = 0; i < rest.size(); ++i) {
          Require(c.codes[i] == static_cast<unsigned char>(rest[i]), "type: byte for byte", number);
        }
      } else if (c.codes.size() == 2) {
        Require(c.codes[0] == 0 && IsScanCode(c.codes[1]), "key: 0 and a scan code", number);
      } else {
        Require(c.codes.size() == 1 && c.codes[0] >= 0 && c.codes[0] <= 255, "key: one code 0-255",
                number);
      }
      break;
    case ScriptCommand::kMove:
      Require(word == "move" || word == "click", "move from a move or click line", number);
      Require(c.x >= -32768 && c.x <= 32767 && c.y >= -32768 && c.y <= 32767,
              "position out of 16 bits", number);
      break;
    case ScriptCommand::kDown:
      Require(word == "down", "down from a down line", number);
      Require(c.buttons >= 1 && c.buttons <= 7, "button mask out of range", number);
      break;
    case ScriptCommand::kUp:
      Require(word == "up", "up from an up line", number);
      break;
    case ScriptCommand::kWait:
      Require(word == "wait" && c.amount >= 0 && c.amount <= ploterra::pc::kLongestWaitMs,
              "wait: milliseconds from 0 to a day", number);
      break;
    case ScriptCommand::kShot:
      Require(word == "shot", "shot from a shot line", number);
      Require(!c.file.empty() && c.file == Trim(rest), "shot: the trimmed rest", number);
      break;
    case ScriptCommand::kClock:
      Require(word == "clock", "clock from a clock line", number);
      Require(ClockText(c.amount) == Trim(rest), "clock: reads back as its text", number);
      break;
    case ScriptCommand::kSync:
      Require(word == "sync", "sync from a sync line", number);
      break;
    default:
      Fail("unknown command kind", number);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string_view> lines = Lines(text);

  // Commands are appended to what the caller already holds.
  std::vector<ScriptCommand> commands(1);
  commands[0].line = -7;
  std::string error;
  const bool good = ploterra::pc::ParseScript(text, &commands, &error);
  Require(commands[0].line == -7, "the caller's commands kept");

  if (!good) {
    Require(commands.size() == 1, "nothing appended on a refusal");
    int number = 0;
    int consumed = 0;
    Require(std::sscanf(error.c_str(), "line %d: %n", &number, &consumed) == 1 && consumed > 0,
            "error starts with \"line N: \"");
    Require(static_cast<std::size_t>(consumed) < error.size(), "error says what is wrong", number);
    for (char ch : error) {
      Require(ch >= 0x20 && ch < 0x7F, "the error is printable text", number);
    }
    Require(number >= 1 && static_cast<std::size_t>(number) <= lines.size() &&
                IsCommandLine(lines[number - 1]),
            "error names a command line", number);
    return 0;
  }

  // One group of commands per command line, in order.
  std::size_t i = 1;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    if (!IsCommandLine(lines[n])) continue;
    const int number = static_cast<int>(n + 1);
    Require(i < commands.size() && commands[i].line == number, "a group for every command line",
            number);
    std::size_t count = 0;
    while (i + count < commands.size() && commands[i + count].line == number) ++count;
    CheckGroup(lines[n], &commands[i], count);
    i += count;
  }
  Require(i == commands.size(), "no commands beyond the command lines");
  return 0;
}
