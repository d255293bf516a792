// The line typed on the text screen after "New curve": the editing keys,
// the session's formulas under Up and Down, and a line wider than the
// screen kept in view around the cursor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backends/headless/headless.h"
#include "platform/graphics/text_screen.h"
#include "platform/machine/machine.h"
#include "platform/startup/machine_setup.h"
#include "ploterra/families.h"

namespace ploterra {
namespace {

std::string Typed(const std::string& initial, const std::vector<std::string>& history,
                  const std::string& script) {
  pc::MachineOptions options;
  options.callerCatchesExit = true;
  pc::StartHeadless(options);
  pc::AppendScriptText(script);
  const std::string line = ReadConsoleLine("> ", initial, history);
  return line;
}

TEST(ConsoleLine, EditsWithTheKeysUsersExpect) {
  const std::vector<std::string> history{"one", "two"};
  const struct {
    std::string initial;
    std::string script;
    std::string line;
  } cases[] = {
      {"abc", "key Enter\n", "abc"},
      {"abc", "key Left\nkey Left\ntype Z\nkey End\ntype !\nkey Home\nkey Del\nkey Enter\n",
       "Zbc!"},
      {"abc", "key Backspace\nkey Right\nkey Right\ntype d\nkey Enter\n", "abd"},
      {"abc", "key Home\nkey Backspace\nkey Left\nkey Enter\n", "abc"},  // nothing at the start
      {"abc", "key Esc\ntype x\nkey Enter\n", "x"},
      {"cur", "key Up\nkey Enter\n", "two"},
      {"cur", "key Up\nkey Up\nkey Up\nkey Enter\n", "one"},  // the oldest stays
      {"cur", "key Up\nkey Up\nkey Down\nkey Enter\n", "two"},
      {"cur", "type s\nkey Up\nkey Down\nkey Enter\n", "curs"},  // the line being typed comes back
      {"cur", "key Down\nkey Enter\n", "cur"},
      {"", "key F1\nkey Tab\nkey 200\ntype a\nkey Enter\n", "a"},  // other keys are not taken
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Typed(c.initial, history, c.script), c.line) << c.script;
    pc::StopMachine();
  }
}

TEST(ConsoleLine, AWideLineKeepsTheCursorInView) {
  std::string initial;
  for (int i = 0; i < 120; ++i) initial += static_cast<char>('a' + i % 26);
  // The cursor at the end; then Home shows the start again.
  EXPECT_EQ(Typed(initial, {}, "key Enter\n"), initial);
  int row = 0, column = 0;
  pc::TextScreenCursor(&row, &column);
  ASSERT_GT(row, 0);
  // The line shown last, the row above the cursor: "> " and the last 76
  // characters, the cursor's cell after them; 79 columns in all, so that
  // the cursor never wraps to the next row.
  std::string shown;
  for (int c = 0; c < pc::kTextColumns; ++c)
    shown += static_cast<char>(pc::TextScreenCell(row - 1, c));
  EXPECT_EQ(shown.substr(0, 79), "> " + initial.substr(120 - 76) + " ");
  pc::StopMachine();

  EXPECT_EQ(Typed(initial, {}, "key Home\nkey Enter\n"), initial);
  pc::TextScreenCursor(&row, &column);
  shown.clear();
  for (int c = 0; c < pc::kTextColumns; ++c)
    shown += static_cast<char>(pc::TextScreenCell(row - 1, c));
  EXPECT_EQ(shown.substr(0, 79), "> " + initial.substr(0, 77));
  pc::StopMachine();
}

}  // namespace
}  // namespace ploterra
