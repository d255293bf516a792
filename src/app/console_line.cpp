// A line typed on the text screen, for the next formula after "New curve":
// the field is redrawn whole after each key, through carriage returns, so
// it works alike on the emulated text screen and on a terminal. A line
// wider than the screen scrolls sideways to keep the cursor in view.
#include <string>
#include <vector>

#include "ploterra/families.h"

namespace ploterra {
namespace {

constexpr int kScreenColumns = 80;
constexpr std::size_t kMostCharacters = 1000;

// Extended keys arrive as 0 and then the scan code.
constexpr int kHome = 71, kUp = 72, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80, kDelete = 83;

struct LineField {
  std::string prompt;
  std::string text;
  std::size_t cursor = 0;
  std::size_t first = 0;  // the first character shown
};

void Show(LineField& f) {
  const std::size_t width = static_cast<std::size_t>(kScreenColumns) - 1 - f.prompt.size();
  if (f.cursor < f.first) f.first = f.cursor;
  if (f.cursor >= f.first + width) f.first = f.cursor - width + 1;
  std::string shown = f.text.substr(f.first, width);
  shown.resize(width, ' ');
  const std::string upToCursor = f.text.substr(f.first, f.cursor - f.first);
  ConsoleWrite(("\r" + f.prompt + shown + "\r" + f.prompt + upToCursor).c_str());
}

}  // namespace

std::string ReadConsoleLine(const char* prompt, const std::string& text,
                            const std::vector<std::string>& history) {
  LineField f{prompt, text.substr(0, kMostCharacters), 0, 0};
  f.cursor = f.text.size();
  std::size_t recalled = history.size();  // history.size(): the line being typed
  std::string typed = f.text;
  Show(f);
  for (;;) {
    const int key = ConsoleReadKey();
    if (key == 13) break;  // Enter
    if (key == 0) {
      switch (ConsoleReadKey()) {
        case kLeft:
          if (f.cursor > 0) --f.cursor;
          break;
        case kRight:
          if (f.cursor < f.text.size()) ++f.cursor;
          break;
        case kHome:
          f.cursor = 0;
          break;
        case kEnd:
          f.cursor = f.text.size();
          break;
        case kDelete:
          if (f.cursor < f.text.size()) f.text.erase(f.cursor, 1);
          break;
        case kUp:
          // The line being typed is kept while the older ones are looked at.
          if (recalled == 0) break;
          if (recalled == history.size()) typed = f.text;
          f.text = history[--recalled].substr(0, kMostCharacters);
          f.cursor = f.text.size();
          break;
        case kDown:
          if (recalled == history.size()) break;
          ++recalled;
          f.text =
              recalled == history.size() ? typed : history[recalled].substr(0, kMostCharacters);
          f.cursor = f.text.size();
          break;
        default:
          break;
      }
    } else if (key == 8) {  // Backspace
      if (f.cursor > 0) f.text.erase(--f.cursor, 1);
    } else if (key == 27) {  // Esc
      f.text.clear();
      f.cursor = 0;
    } else if (key >= 32 && key < 127 && f.text.size() < kMostCharacters) {
      f.text.insert(f.cursor++, 1, static_cast<char>(key));
    }
    Show(f);
  }
  ConsoleWrite("\n");
  return f.text;
}

}  // namespace ploterra
