// The parser of the headless script. A script is refused as a whole when
// any line is bad, with the script's name, the first bad line's number and
// what is wrong with it; the bad line's bytes come back in the message with
// anything unprintable escaped, so a script cannot drive the terminal it is
// reported on. Command words, key names and button names are matched
// without regard to case. The text of a type line is UTF-8, each character
// typed as its code in the screen font, as the window's and the page's
// keyboards type it. A NUL byte refuses its line, whatever the line: a
// text with one is no script, and the C strings a name or a number meets
// further on would end there. Scripts are read as text editors write them:
// a leading UTF-8 byte-order mark is skipped and a line ends at LF, CRLF or
// CR alike. Lines are counted in 64 bits.
#include "platform/machine/script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/machine/machine_options.h"
#include "platform/machine/typed_text.h"

namespace ploterra::pc {
namespace {

struct KeyName {
  const char* name;
  int first;
  int second;  // -1: a one-code key
};
constexpr KeyName kKeyNames[] = {
    {"enter", kEnter, -1},    {"esc", kEsc, -1},      {"backspace", kBackspace, -1},
    {"tab", kTab, -1},        {"space", ' ', -1},     {"f1", 0, kScanF1},
    {"f2", 0, kScanF1 + 1},   {"f3", 0, kScanF1 + 2}, {"f4", 0, kScanF1 + 3},
    {"f5", 0, kScanF1 + 4},   {"f6", 0, kScanF1 + 5}, {"f7", 0, kScanF1 + 6},
    {"f8", 0, kScanF1 + 7},   {"f9", 0, kScanF1 + 8}, {"f10", 0, kScanF10},
    {"up", 0, kScanUp},       {"down", 0, kScanDown}, {"left", 0, kScanLeft},
    {"right", 0, kScanRight}, {"pgup", 0, kScanPgUp}, {"pgdn", 0, kScanPgDn},
    {"home", 0, kScanHome},   {"end", 0, kScanEnd},   {"ins", 0, kScanIns},
    {"del", 0, kScanDel},
};

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t';
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    std::size_t start = i;
    while (i < text.size() && !IsSpace(text[i])) ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

template <typename T>
bool Number(std::string_view text, T min, T max, T* value) {
  T v{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < min || v > max) return false;
  *value = v;
  return true;
}

bool Buttons(std::string_view text, int* mask) {
  *mask = 0;
  std::size_t start = 0;
  for (;;) {
    std::size_t plus = text.find('+', start);
    std::string name =
        Lower(text.substr(start, plus == std::string_view::npos ? plus : plus - start));
    if (name == "left") {
      *mask |= 1;
    } else if (name == "right") {
      *mask |= 2;
    } else if (name == "middle") {
      *mask |= 4;
    } else {
      return false;
    }
    if (plus == std::string_view::npos) return true;
    start = plus + 1;
  }
}

// Bytes of the script quoted in a message: at most kShownBytes of them,
// so that a message stays one readable line however long the line is.
std::string Quoted(std::string_view text) {
  constexpr std::size_t kShownBytes = 120;
  if (text.size() <= kShownBytes) return "'" + std::string(text) + "'";
  return "'" + std::string(text.substr(0, kShownBytes)) + "'...";
}

std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// The codes of a type line's text: each UTF-8 character as its code in the
// screen font. Returns what is wrong, empty when good.
std::string TypedCodes(std::string_view text, std::vector<int>* codes) {
  for (std::size_t at = 0; at < text.size();) {
    char32_t character = 0;
    const std::string_view rest = text.substr(at);
    const auto length = static_cast<std::size_t>(DecodeUtf8(rest, &character));
    const std::string_view bytes = rest.substr(0, length);
    if (character == 0xFFFD && bytes != "\xEF\xBF\xBD") {
      return "bad UTF-8 in " + Quoted(text);
    }
    const int code = Cp437ForCodePoint(character);
    if (code < 0) {
      char name[16];
      std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(character));
      const bool control = character < 0x20 || (character >= 0x7F && character < 0xA0);
      return "'" + std::string(bytes) + "' (" + name +
             (control ? ") is a control character: give it with key"
                      : ") is not in the screen font (code page 437)");
    }
    codes->push_back(code);
    at += length;
  }
  return "";
}

// A shot's file is a PNG, and its name says so: not ".png" alone nor a
// folder's name with it.
bool IsPngName(std::string_view file) {
  constexpr std::string_view kPng = ".png";
  if (file.size() <= kPng.size()) return false;
  const std::string_view end = file.substr(file.size() - kPng.size());
  return Lower(end) == kPng && file[file.size() - kPng.size() - 1] != '/';
}

// Parses one command line; returns the error text, empty when good.
std::string ParseLine(std::string_view line, const std::vector<std::string_view>& words,
                      std::int64_t number, std::string_view scriptName, Script* out) {
  std::string command = Lower(words[0]);
  std::size_t arguments = words.size() - 1;
  ScriptCommand c;
  c.line = number;

  // type, shot and clock take the rest of the line after one space; only
  // type keeps its spaces.
  std::size_t commandEnd =
      static_cast<std::size_t>(words[0].data() - line.data()) + words[0].size();
  std::string_view rest =
      commandEnd < line.size() ? line.substr(commandEnd + 1) : std::string_view();
  std::string_view trimmedRest = TrimRight(rest);
  while (!trimmedRest.empty() && IsSpace(trimmedRest.front())) trimmedRest.remove_prefix(1);

  if (command == "type") {
    if (rest.empty()) return "type needs a text";
    c.kind = ScriptCommand::kKeys;
    if (std::string wrong = TypedCodes(rest, &c.codes); !wrong.empty()) return wrong;
  } else if (command == "key") {
    if (arguments != 1) return "key needs one key name or code";
    c.kind = ScriptCommand::kKeys;
    std::string name = Lower(words[1]);
    auto known = std::find_if(std::begin(kKeyNames), std::end(kKeyNames),
                              [&](const KeyName& k) { return name == k.name; });
    int code = 0;
    if (known != std::end(kKeyNames)) {
      c.codes.push_back(known->first);
      if (known->second >= 0) c.codes.push_back(known->second);
    } else if (Number(words[1], 0, 255, &code)) {
      c.codes.push_back(code);
    } else {
      return "unknown key " + Quoted(words[1]);
    }
  } else if (command == "move" || command == "click") {
    bool click = command == "click";
    if (arguments < 2 || arguments > (click ? 3u : 2u)) {
      return click ? "click needs X Y and optional buttons" : "move needs X Y";
    }
    c.kind = ScriptCommand::kMove;
    const std::string position = std::string(words[1]) + " " + std::string(words[2]);
    if (!Number(words[1], INT_MIN, INT_MAX, &c.x) || !Number(words[2], INT_MIN, INT_MAX, &c.y)) {
      return "bad position " + Quoted(position);
    }
    if (c.x < 0 || c.x >= kScriptWidth || c.y < 0 || c.y >= kScriptHeight) {
      return "position " + Quoted(position) + " is off the " + std::to_string(kScriptWidth) +
             " x " + std::to_string(kScriptHeight) + " screen";
    }
    if (!click) {
      AppendCommand(out, c);
      return "";
    }
    ScriptCommand down;
    down.kind = ScriptCommand::kDown;
    down.line = number;
    down.buttons = 1;
    if (arguments == 3 && !Buttons(words[3], &down.buttons)) {
      return "unknown buttons " + Quoted(words[3]);
    }
    AppendCommand(out, c);
    AppendCommand(out, down);
    ScriptCommand up;
    up.kind = ScriptCommand::kUp;
    up.line = number;
    AppendCommand(out, up);
    return "";
  } else if (command == "down") {
    if (arguments != 1) return "down needs buttons (left, right, middle, joined with +)";
    c.kind = ScriptCommand::kDown;
    if (!Buttons(words[1], &c.buttons)) return "unknown buttons " + Quoted(words[1]);
  } else if (command == "up") {
    if (arguments != 0) return "up takes nothing";
    c.kind = ScriptCommand::kUp;
  } else if (command == "wait") {
    c.kind = ScriptCommand::kWait;
    if (arguments != 1 || !Number<std::int64_t>(words[1], 0, INT64_MAX, &c.amount)) {
      return "wait needs milliseconds";
    }
    // Virtual time moves a millisecond a poll while the program waits, so a
    // longer wait would take longer than anyone means to run a script.
    if (c.amount > kLongestWaitMs) return "wait of more than a day (86400000 ms)";
  } else if (command == "sync") {
    if (arguments != 0) return "sync takes nothing";
    c.kind = ScriptCommand::kSync;
  } else if (command == "shot") {
    c.kind = ScriptCommand::kShot;
    c.file = std::string(trimmedRest);
    c.scriptName = std::string(scriptName);
    if (c.file.empty()) return "shot needs a file name";
    if (!IsPngName(c.file)) return "shot needs a file name ending in .png, not " + Quoted(c.file);
  } else if (command == "clock") {
    c.kind = ScriptCommand::kClock;
    std::string why;
    if (!ParseClockText(std::string(trimmedRest), &c.amount, &why)) {
      return why.empty() ? "clock needs YYYY-MM-DD HH:MM:SS" : "clock: " + why;
    }
  } else {
    return "unknown command " + Quoted(words[0]);
  }
  AppendCommand(out, c);
  return "";
}

// A whole line: the command it holds, or none for a blank line or a
// comment.
bool TakeLine(ScriptReader* reader, std::string_view line, std::string* error) {
  const std::int64_t number = ++reader->line;
  if (number == 1 && line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
  std::string wrong;
  if (line.find('\0') != std::string_view::npos) {
    wrong = "NUL byte in " + Quoted(line);
  } else if (std::vector<std::string_view> words = Words(line);
             !words.empty() && words[0].front() != '#') {
    wrong = ParseLine(line, words, number, reader->name, &reader->script);
  }
  if (wrong.empty()) return true;
  *error = ScriptPlace(reader->name, number) + ": " + Escaped(wrong);
  reader->failed = true;
  return false;
}

}  // namespace

std::string Escaped(std::string_view text, bool keepNonAscii) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte == '\\') {
      out += "\\\\";
    } else if (byte < 0x20 || byte == 0x7F || (byte > 0x7F && !keepNonAscii)) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

std::string ScriptPlace(std::string_view scriptName, std::int64_t line) {
  return std::string(scriptName) + ":" + std::to_string(line);
}

bool ReadScriptPiece(ScriptReader* reader, std::string_view piece, std::string* error) {
  if (reader->failed) return false;
  if (reader->afterCr && !piece.empty()) {
    if (piece.front() == '\n') piece.remove_prefix(1);
    reader->afterCr = false;
  }
  for (;;) {
    std::size_t end = piece.find_first_of("\r\n");
    if (end == std::string_view::npos) {
      reader->partial.append(piece);
      return true;
    }
    bool good = false;
    if (reader->partial.empty()) {
      good = TakeLine(reader, piece.substr(0, end), error);
    } else {
      reader->partial.append(piece.substr(0, end));
      good = TakeLine(reader, reader->partial, error);
      reader->partial.clear();
    }
    if (!good) return false;
    if (piece[end] == '\r') {
      if (end + 1 == piece.size()) {
        reader->afterCr = true;
      } else if (piece[end + 1] == '\n') {
        ++end;
      }
    }
    piece.remove_prefix(end + 1);
  }
}

bool EndScriptText(ScriptReader* reader, std::string* error) {
  if (reader->failed) return false;
  if (reader->partial.empty()) return true;
  const bool good = TakeLine(reader, reader->partial, error);
  reader->partial = std::string();
  return good;
}

bool ParseScript(std::string_view text, std::string_view name, Script* script, std::string* error) {
  ScriptReader reader;
  reader.name = std::string(name);
  if (!ReadScriptPiece(&reader, text, error) || !EndScriptText(&reader, error)) return false;
  ScriptCursor cursor;
  ScriptCommand command;
  while (NextCommand(reader.script, &cursor, &command)) AppendCommand(script, command);
  return true;
}

}  // namespace ploterra::pc
