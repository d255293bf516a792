// Fuzz target for the headless script parser: any bytes either are refused
// as a whole with "NAME:N: what is wrong" (N a command line of the text or
// a line with a NUL, and nothing appended), or become commands that match
// their lines: one group per command line, in order, each of the kind its
// command word names and with values in range (a type line's codes those
// of its UTF-8 characters in the screen font, key codes 0-255, button masks
// 1-7, positions on the 640 x 480 screen, waits from 0 to a day, a clock
// time that reads back as its text, a shot's name ending in .png). The
// text read in two pieces, cut anywhere, gives the same commands or error.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/machine/script.h"
#include "platform/machine/typed_text.h"

namespace {

using ploterra::pc::ScriptCommand;

constexpr char kName[] = "fuzz.txt";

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

std::string Lower(std::string text) {
  for (char& c : text) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return text;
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
        std::size_t at = 0;
        for (int code : c.codes) {
          Require(at < rest.size(), "type: no more codes than characters", number);
          char32_t character = 0;
          at += static_cast<std::size_t>(ploterra::pc::DecodeUtf8(rest.substr(at), &character));
          Require(code >= 32 && code != 127, "type: a printable code", number);
          Require(ploterra::pc::Cp437ForCodePoint(character) == code,
                  "type: the character's code in the screen font", number);
        }
        Require(at == rest.size(), "type: a code for every character", number);
      } else if (c.codes.size() == 2) {
        Require(c.codes[0] == 0 && IsScanCode(c.codes[1]), "key: 0 and a scan code", number);
      } else {
        Require(c.codes.size() == 1 && c.codes[0] >= 0 && c.codes[0] <= 255, "key: one code 0-255",
                number);
      }
      break;
    case ScriptCommand::kMove:
      Require(word == "move" || word == "click", "move from a move or click line", number);
      Require(c.x >= 0 && c.x < ploterra::pc::kScriptWidth && c.y >= 0 &&
                  c.y < ploterra::pc::kScriptHeight,
              "position off the screen", number);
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
      Require(c.file.size() > 4 && Lower(c.file.substr(c.file.size() - 4)) == ".png",
              "shot: a .png name", number);
      Require(c.scriptName == kName, "shot: the script's name", number);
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
  ploterra::pc::Script script;
  ScriptCommand kept;
  kept.line = -7;
  ploterra::pc::AppendCommand(&script, kept);
  const std::string before = script.bytes;
  std::string error;
  const bool good = ploterra::pc::ParseScript(text, kName, &script, &error);
  Require(script.bytes.starts_with(before), "the caller's commands kept");

  // Read in two pieces, cut where the first byte says.
  ploterra::pc::ScriptReader reader;
  reader.name = kName;
  const std::size_t cut = size > 0 ? data[0] % (size + 1) : 0;
  std::string pieceError;
  const bool piecesGood =
      ploterra::pc::ReadScriptPiece(&reader, text.substr(0, cut), &pieceError) &&
      ploterra::pc::ReadScriptPiece(&reader, text.substr(cut), &pieceError) &&
      ploterra::pc::EndScriptText(&reader, &pieceError);
  Require(piecesGood == good && pieceError == error, "pieces read as the whole text");

  if (!good) {
    Require(script.bytes == before, "nothing appended on a refusal");
    int number = 0;
    int consumed = 0;
    Require(std::sscanf(error.c_str(), "fuzz.txt:%d: %n", &number, &consumed) == 1 && consumed > 0,
            "error starts with \"NAME:N: \"");
    Require(static_cast<std::size_t>(consumed) < error.size(), "error says what is wrong", number);
    for (char ch : error) {
      Require(ch >= 0x20 && ch < 0x7F, "the error is printable text", number);
    }
    Require(number >= 1 && static_cast<std::size_t>(number) <= lines.size() &&
                (IsCommandLine(lines[number - 1]) ||
                 lines[number - 1].find('\0') != std::string_view::npos),
            "error names a command line or a line with a NUL", number);
    return 0;
  }
  const std::vector<ScriptCommand> commands = ploterra::pc::ScriptCommands(script);
  Require(commands[0] == kept, "the caller's command reads back");
  const std::vector<ScriptCommand> fromPieces = ploterra::pc::ScriptCommands(reader.script);
  Require(std::equal(fromPieces.begin(), fromPieces.end(), commands.begin() + 1, commands.end()),
          "pieces give the same commands");
  for (std::string_view line : lines) {
    Require(line.find('\0') == std::string_view::npos, "no line with a NUL is taken");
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
