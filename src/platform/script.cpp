// The parser of the headless script. A script is refused as a whole when
// any line is bad, with the first bad line's number and what is wrong with
// it; the bad line's bytes come back in the message with anything
// unprintable escaped, so a script cannot drive the terminal it is reported
// on. Command words, key names and button names are matched without regard
// to case; the text of a type line is taken byte for byte. Scripts are read
// as text editors write them: a leading UTF-8 byte-order mark is skipped and
// a line ends at LF, CRLF or CR alike. Lines are counted in 64 bits.
#include "platform/script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

#include "platform/machine.h"
#include "platform/machine_setup.h"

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

// The bytes of a message as printable text: a control byte, DEL or any byte
// above 127 becomes \xNN, and a backslash itself \\.
std::string Escaped(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte == '\\') {
      out += "\\\\";
    } else if (byte < 0x20 || byte >= 0x7F) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Parses one command line; returns the error text, empty when good.
std::string ParseLine(std::string_view line, std::int64_t number, std::vector<ScriptCommand>* out) {
  std::vector<std::string_view> words = Words(line);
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
    for (char ch : rest) c.codes.push_back(static_cast<unsigned char>(ch));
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
      return "unknown key '" + std::string(words[1]) + "'";
    }
  } else if (command == "move" || command == "click") {
    bool click = command == "click";
    if (arguments < 2 || arguments > (click ? 3u : 2u)) {
      return click ? "click needs X Y and optional buttons" : "move needs X Y";
    }
    c.kind = ScriptCommand::kMove;
    if (!Number(words[1], -32768, 32767, &c.x) || !Number(words[2], -32768, 32767, &c.y)) {
      return "bad position '" + std::string(words[1]) + " " + std::string(words[2]) + "'";
    }
    if (!click) {
      out->push_back(c);
      return "";
    }
    ScriptCommand down = c;
    down.kind = ScriptCommand::kDown;
    down.buttons = 1;
    if (arguments == 3 && !Buttons(words[3], &down.buttons)) {
      return "unknown buttons '" + std::string(words[3]) + "'";
    }
    out->push_back(c);
    out->push_back(down);
    ScriptCommand up = c;
    up.kind = ScriptCommand::kUp;
    out->push_back(up);
    return "";
  } else if (command == "down") {
    if (arguments != 1) return "down needs buttons (left, right, middle, joined with +)";
    c.kind = ScriptCommand::kDown;
    if (!Buttons(words[1], &c.buttons)) return "unknown buttons '" + std::string(words[1]) + "'";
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
    if (c.file.empty()) return "shot needs a file name";
  } else if (command == "clock") {
    c.kind = ScriptCommand::kClock;
    if (!ParseClockText(std::string(trimmedRest), &c.amount))
      return "clock needs YYYY-MM-DD HH:MM:SS";
  } else {
    return "unknown command '" + std::string(words[0]) + "'";
  }
  out->push_back(c);
  return "";
}

}  // namespace

bool ParseScript(std::string_view text, std::vector<ScriptCommand>* commands, std::string* error) {
  std::vector<ScriptCommand> parsed;
  std::int64_t number = 0;
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  while (!text.empty()) {
    std::size_t end = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, end);
    if (end == std::string_view::npos) {
      text = std::string_view();
    } else {
      const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
      text.remove_prefix(end + (crlf ? 2 : 1));
    }
    ++number;
    std::vector<std::string_view> words = Words(line);
    if (words.empty() || words[0].front() == '#') continue;
    std::string wrong = ParseLine(line, number, &parsed);
    if (!wrong.empty()) {
      *error = "line " + std::to_string(number) + ": " + Escaped(wrong);
      return false;
    }
  }
  commands->insert(commands->end(), parsed.begin(), parsed.end());
  return true;
}

}  // namespace ploterra::pc
