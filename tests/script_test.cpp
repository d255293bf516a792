// The headless script's parser: what each line becomes, and the refusal of
// bad lines with their number and what is wrong.
#include "platform/script.h"

#include <gtest/gtest.h>

namespace ploterra::pc {
namespace {

TEST(Script, LinesBecomeCommands) {
  std::vector<ScriptCommand> commands;
  std::string error;
  ASSERT_TRUE(
      ParseScript("# a comment\n"
                  "\n"
                  "type  a b \r\n"
                  "key PgDn\n"
                  "  key enter\n"
                  "click 3 4 left+middle\n"
                  "click 5 6\n"
                  "wait 250\n"
                  "shot out dir/a.png  \n"
                  "clock 1970-01-02 00:00:01\n"
                  "up",
                  &commands, &error))
      << error;
  ASSERT_EQ(commands.size(), 13u);
  EXPECT_EQ(commands[0].kind, ScriptCommand::kKeys);
  EXPECT_EQ(commands[0].line, 3);
  EXPECT_EQ(commands[0].codes, (std::vector<int>{' ', 'a', ' ', 'b', ' '}));
  EXPECT_EQ(commands[1].codes, (std::vector<int>{0, 81}));
  EXPECT_EQ(commands[2].codes, (std::vector<int>{13}));
  EXPECT_EQ(commands[3].kind, ScriptCommand::kMove);
  EXPECT_EQ(commands[3].x, 3);
  EXPECT_EQ(commands[3].y, 4);
  EXPECT_EQ(commands[4].kind, ScriptCommand::kDown);
  EXPECT_EQ(commands[4].buttons, 5);
  EXPECT_EQ(commands[5].kind, ScriptCommand::kUp);
  EXPECT_EQ(commands[5].line, 6);
  EXPECT_EQ(commands[7].buttons, 1);  // a click presses the left button by default
  EXPECT_EQ(commands[9].kind, ScriptCommand::kWait);
  EXPECT_EQ(commands[9].amount, 250);
  EXPECT_EQ(commands[10].file, "out dir/a.png");
  EXPECT_EQ(commands[11].kind, ScriptCommand::kClock);
  EXPECT_EQ(commands[11].amount, 86401);
  EXPECT_EQ(commands.back().kind, ScriptCommand::kUp);
}

TEST(Script, BadLinesAreRefusedWithTheirNumber) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"jump 1 2", "line 1: unknown command 'jump'"},
      {"key Enter\n\nkey Foo", "line 3: unknown key 'Foo'"},
      {"key -1", "line 1: unknown key '-1'"},
      {"key 256", "line 1: unknown key '256'"},
      {"key", "line 1: key needs one key name or code"},
      {"key Up Down", "line 1: key needs one key name or code"},
      {"type", "line 1: type needs a text"},
      {"move 1", "line 1: move needs X Y"},
      {"move 1 2 3", "line 1: move needs X Y"},
      {"move 1 y", "line 1: bad position '1 y'"},
      {"move 1 99999", "line 1: bad position '1 99999'"},
      {"click 1 2 left+thumb", "line 1: unknown buttons 'left+thumb'"},
      {"click 1 2 left+", "line 1: unknown buttons 'left+'"},
      {"down", "line 1: down needs buttons (left, right, middle, joined with +)"},
      {"up left", "line 1: up takes nothing"},
      {"sync now", "line 1: sync takes nothing"},
      {"wait -5", "line 1: wait needs milliseconds"},
      {"wait 1.5", "line 1: wait needs milliseconds"},
      {"wait 86400001", "line 1: wait of more than a day (86400000 ms)"},
      {"wait 4611686018427387903", "line 1: wait of more than a day (86400000 ms)"},
      {"wait 99999999999999999999", "line 1: wait needs milliseconds"},
      {"shot", "line 1: shot needs a file name"},
      {"clock 2024-02-30 00:00:00", "line 1: clock needs YYYY-MM-DD HH:MM:SS"},
      {"clock 12:00", "line 1: clock needs YYYY-MM-DD HH:MM:SS"},
      // The bad line's bytes come back escaped: no escape sequence, no raw
      // byte above 127 reaches the terminal the message is printed on.
      {"\x1b[2Jrm", "line 1: unknown command '\\x1b[2Jrm'"},
      {"key caf\xc3\xa9\\", "line 1: unknown key 'caf\\xc3\\xa9\\\\'"},
      {"type a\nbeep\x07", "line 2: unknown command 'beep\\x07'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<ScriptCommand> commands{ScriptCommand{}};
    std::string error;
    EXPECT_FALSE(ParseScript(c.text, &commands, &error));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(commands.size(), 1u) << "nothing is appended from a refused script";
  }
}

// Scripts as editors write them: the same two commands whatever the line
// ends, with or without a byte-order mark; a CR alone ends a line rather
// than becoming a key of the type line before it.
TEST(Script, LineEndsAndByteOrderMark) {
  const char* texts[] = {
      "type ab\nwait 5\n",           "type ab\r\nwait 5\r\n",         "type ab\rwait 5\r",
      "\xEF\xBB\xBFtype ab\nwait 5", "\xEF\xBB\xBFtype ab\r\nwait 5", "\xEF\xBB\xBFtype ab\rwait 5",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(::testing::PrintToString(std::string(text)));
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(ParseScript(text, &commands, &error)) << error;
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].codes, (std::vector<int>{'a', 'b'}));
    EXPECT_EQ(commands[0].line, 1);
    EXPECT_EQ(commands[1].kind, ScriptCommand::kWait);
    EXPECT_EQ(commands[1].amount, 5);
    EXPECT_EQ(commands[1].line, 2);
  }
  // Line numbers count every kind of line end, a blank CRLF line included;
  // a mark anywhere but the start is no mark.
  std::vector<ScriptCommand> commands;
  std::string error;
  EXPECT_FALSE(ParseScript("wait 1\r\rwait 2\r\n\r\njump", &commands, &error));
  EXPECT_EQ(error, "line 5: unknown command 'jump'");
  EXPECT_FALSE(ParseScript("wait 1\n\xEF\xBB\xBFwait 2", &commands, &error));
  EXPECT_EQ(error, "line 2: unknown command '\\xef\\xbb\\xbfwait'");
  // The longest wait is a day.
  ASSERT_TRUE(ParseScript("wait 86400000", &commands, &error)) << error;
  EXPECT_EQ(commands.back().amount, kLongestWaitMs);
}

}  // namespace
}  // namespace ploterra::pc
