// The headless script: what each line becomes, the refusal of bad lines
// with the script's name, their number and what is wrong, a text read in
// pieces as it comes, and the packed store the commands are kept in.
#include "platform/machine/script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ploterra::pc {
namespace {

using namespace std::string_literals;

constexpr char kName[] = "s.txt";

std::vector<ScriptCommand> Parsed(std::string_view text) {
  Script script;
  std::string error;
  EXPECT_TRUE(ParseScript(text, kName, &script, &error)) << error;
  return ScriptCommands(script);
}

TEST(Script, LinesBecomeCommands) {
  const std::vector<ScriptCommand> commands = Parsed(
      "# a comment\n"
      "\n"
      "type  a b \r\n"
      "key PgDn\n"
      "  key enter\n"
      "click 3 4 left+middle\n"
      "click 5 6\n"
      "wait 250\n"
      "shot out dir/a.png  \n"
      "clock 1970-01-02 00:00:01\n"
      "up");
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
  EXPECT_EQ(commands[10].scriptName, kName);
  EXPECT_EQ(commands[10].line, 9);
  EXPECT_EQ(commands[11].kind, ScriptCommand::kClock);
  EXPECT_EQ(commands[11].amount, 86401);
  EXPECT_EQ(commands.back().kind, ScriptCommand::kUp);
}

// A type line is UTF-8 and types each character as its code in the screen
// font, as the window's and the page's keyboards do (é is 130 there).
TEST(Script, TypeTakesUtf8ThroughTheScreenFont) {
  const struct {
    const char* text;
    std::vector<int> codes;
  } cases[] = {
      {"type caf\xC3\xA9", {'c', 'a', 'f', 130}},
      {"type \xC3\x87\xC3\xBF\xC2\xA0", {128, 152, 255}},      // Ç ÿ and the no-break space
      {"type \xC2\xB1\xC2\xBD\xE2\x88\x9A", {241, 171, 251}},  // ± ½ √
      {"type \xE2\x96\x91\xE2\x94\x80", {176, 196}},           // ░ ─
      {"type \xCE\xB2\xCE\xBC", {225, 230}},  // Greek beta and mu share sharp s and micro
      {"type ~ ", {'~', ' '}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<ScriptCommand> commands = Parsed(c.text);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].codes, c.codes);
  }
}

// Lines at the edges of what each command takes.
TEST(Script, GoodLinesAtTheEdges) {
  const struct {
    const char* text;
    ScriptCommand::Kind kind;
    int x, y;
    std::string file;
  } cases[] = {
      {"move 0 0", ScriptCommand::kMove, 0, 0, ""},
      {"move 639 479", ScriptCommand::kMove, 639, 479, ""},
      {"click 639 0 right", ScriptCommand::kMove, 639, 0, ""},
      {"shot A.PNG", ScriptCommand::kShot, 0, 0, "A.PNG"},
      {"shot .a.png", ScriptCommand::kShot, 0, 0, ".a.png"},
      {"shot dir/x.Png", ScriptCommand::kShot, 0, 0, "dir/x.Png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<ScriptCommand> commands = Parsed(c.text);
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands[0].kind, c.kind);
    EXPECT_EQ(commands[0].x, c.x);
    EXPECT_EQ(commands[0].y, c.y);
    EXPECT_EQ(commands[0].file, c.file);
  }
}

TEST(Script, BadLinesAreRefusedWithTheScriptAndTheirNumber) {
  const struct {
    std::string text;
    const char* error;
  } cases[] = {
      {"jump 1 2", "s.txt:1: unknown command 'jump'"},
      {"key Enter\n\nkey Foo", "s.txt:3: unknown key 'Foo'"},
      {"key -1", "s.txt:1: unknown key '-1'"},
      {"key 256", "s.txt:1: unknown key '256'"},
      {"key", "s.txt:1: key needs one key name or code"},
      {"key Up Down", "s.txt:1: key needs one key name or code"},
      {"type", "s.txt:1: type needs a text"},
      {"move 1", "s.txt:1: move needs X Y"},
      {"move 1 2 3", "s.txt:1: move needs X Y"},
      {"move 1 y", "s.txt:1: bad position '1 y'"},
      {"move 1 99999999999", "s.txt:1: bad position '1 99999999999'"},
      {"click 1 2 left+thumb", "s.txt:1: unknown buttons 'left+thumb'"},
      {"click 1 2 left+", "s.txt:1: unknown buttons 'left+'"},
      {"down", "s.txt:1: down needs buttons (left, right, middle, joined with +)"},
      {"up left", "s.txt:1: up takes nothing"},
      {"sync now", "s.txt:1: sync takes nothing"},
      {"wait -5", "s.txt:1: wait needs milliseconds"},
      {"wait 1.5", "s.txt:1: wait needs milliseconds"},
      {"wait 86400001", "s.txt:1: wait of more than a day (86400000 ms)"},
      {"wait 4611686018427387903", "s.txt:1: wait of more than a day (86400000 ms)"},
      {"wait 99999999999999999999", "s.txt:1: wait needs milliseconds"},
      {"shot", "s.txt:1: shot needs a file name"},
      // A time of the right form says which part is out of range.
      {"clock 2024-02-30 00:00:00", "s.txt:1: clock: 2024-02 has no day 30"},
      {"clock 1969-12-31 23:59:59", "s.txt:1: clock: the year 1969 is before 1970"},
      {"clock 12:00", "s.txt:1: clock needs YYYY-MM-DD HH:MM:SS"},
      // Off the screen: no adapter's screen is larger than 640 x 480.
      {"move 700 500", "s.txt:1: position '700 500' is off the 640 x 480 screen"},
      {"move -1 5", "s.txt:1: position '-1 5' is off the 640 x 480 screen"},
      {"move 640 0", "s.txt:1: position '640 0' is off the 640 x 480 screen"},
      {"click 0 480", "s.txt:1: position '0 480' is off the 640 x 480 screen"},
      {"move 1 99999", "s.txt:1: position '1 99999' is off the 640 x 480 screen"},
      // A shot is a PNG, and its name says so.
      {"shot out.jpg", "s.txt:1: shot needs a file name ending in .png, not 'out.jpg'"},
      {"shot a.png.txt", "s.txt:1: shot needs a file name ending in .png, not 'a.png.txt'"},
      {"shot .png", "s.txt:1: shot needs a file name ending in .png, not '.png'"},
      {"shot dir/.png", "s.txt:1: shot needs a file name ending in .png, not 'dir/.png'"},
      // A type line's characters: UTF-8, each in the screen font.
      {"type caf\xC3", "s.txt:1: bad UTF-8 in 'caf\\xc3'"},
      {"type \xFF", "s.txt:1: bad UTF-8 in '\\xff'"},
      {"type \xC0\xAF", "s.txt:1: bad UTF-8 in '\\xc0\\xaf'"},           // overlong /
      {"type \xED\xA0\x80", "s.txt:1: bad UTF-8 in '\\xed\\xa0\\x80'"},  // a surrogate half
      {"type \xE2\x82", "s.txt:1: bad UTF-8 in '\\xe2\\x82'"},
      {"type 5 \xE2\x82\xAC",
       "s.txt:1: '\\xe2\\x82\\xac' (U+20AC) is not in the screen font (code page 437)"},
      {"type \xF0\x9F\x98\x80",
       "s.txt:1: '\\xf0\\x9f\\x98\\x80' (U+1F600) is not in the screen font (code page 437)"},
      {"type \xEF\xBF\xBD",
       "s.txt:1: '\\xef\\xbf\\xbd' (U+FFFD) is not in the screen font (code page 437)"},
      {"type a\tb", "s.txt:1: '\\x09' (U+0009) is a control character: give it with key"},
      {"type \x7F", "s.txt:1: '\\x7f' (U+007F) is a control character: give it with key"},
      {"type \xC2\x85", "s.txt:1: '\\xc2\\x85' (U+0085) is a control character: give it with key"},
      // A NUL refuses its line, whatever the line, with the line shown.
      {"shot nul4\0.png"s, "s.txt:1: NUL byte in 'shot nul4\\x00.png'"},
      {"type a\0b"s, "s.txt:1: NUL byte in 'type a\\x00b'"},
      {"type 1\nwait 100\0"s, "s.txt:2: NUL byte in 'wait 100\\x00'"},
      {"# a note\0"s, "s.txt:1: NUL byte in '# a note\\x00'"},
      {"\0"s, "s.txt:1: NUL byte in '\\x00'"},
      // The bad line's bytes come back escaped: no escape sequence, no raw
      // byte above 127 reaches the terminal the message is printed on.
      {"\x1b[2Jrm", "s.txt:1: unknown command '\\x1b[2Jrm'"},
      {"key caf\xc3\xa9\\", "s.txt:1: unknown key 'caf\\xc3\\xa9\\\\'"},
      {"type a\nbeep\x07", "s.txt:2: unknown command 'beep\\x07'"},
      // However long the line, the message shows its start.
      {"jump" + std::string(500, 'p'), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    Script script;
    ScriptCommand kept;
    kept.line = 77;
    AppendCommand(&script, kept);
    const Script before = script;
    std::string error;
    EXPECT_FALSE(ParseScript(c.text, kName, &script, &error));
    if (c.error) {
      EXPECT_EQ(error, c.error);
    } else {
      EXPECT_EQ(error, "s.txt:1: unknown command 'jump" + std::string(116, 'p') + "'...");
    }
    EXPECT_EQ(script.bytes, before.bytes) << "nothing is appended from a refused script";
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
    const std::vector<ScriptCommand> commands = Parsed(text);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].codes, (std::vector<int>{'a', 'b'}));
    EXPECT_EQ(commands[0].line, 1);
    EXPECT_EQ(commands[1].kind, ScriptCommand::kWait);
    EXPECT_EQ(commands[1].amount, 5);
    EXPECT_EQ(commands[1].line, 2);
  }
  // Line numbers count every kind of line end, a blank CRLF line included;
  // a mark anywhere but the start is no mark.
  Script script;
  std::string error;
  EXPECT_FALSE(ParseScript("wait 1\r\rwait 2\r\n\r\njump", kName, &script, &error));
  EXPECT_EQ(error, "s.txt:5: unknown command 'jump'");
  EXPECT_FALSE(ParseScript("wait 1\n\xEF\xBB\xBFwait 2", kName, &script, &error));
  EXPECT_EQ(error, "s.txt:2: unknown command '\\xef\\xbb\\xbfwait'");
  // The longest wait is a day.
  EXPECT_EQ(Parsed("wait 86400000").back().amount, kLongestWaitMs);
}

// A file is read in pieces as they come: wherever the pieces break (in a
// line, between CR and LF, in the byte-order mark or a UTF-8 character),
// the commands and the refusals are those of the whole text.
TEST(Script, PiecesReadAsTheWholeText) {
  const std::string texts[] = {
      "\xEF\xBB\xBFtype caf\xC3\xA9\r\nclick 10 20\r\rwait 5\nshot a.png",
      "# note\r\nmove 1 2\r\n\r\nkey Esc\r",
      "type 1\nwait 2\r\nfly\n",
      "type 1\r\nshot x\0.png\r\n"s,
  };
  for (const std::string& text : texts) {
    Script whole;
    std::string wholeError;
    const bool good = ParseScript(text, kName, &whole, &wholeError);
    for (std::size_t cut1 = 0; cut1 <= text.size(); ++cut1) {
      for (std::size_t cut2 = cut1; cut2 <= text.size(); ++cut2) {
        SCOPED_TRACE(::testing::PrintToString(text) + " cut at " + std::to_string(cut1) + " and " +
                     std::to_string(cut2));
        ScriptReader reader;
        reader.name = kName;
        std::string error;
        const bool read = ReadScriptPiece(&reader, text.substr(0, cut1), &error) &&
                          ReadScriptPiece(&reader, text.substr(cut1, cut2 - cut1), &error) &&
                          ReadScriptPiece(&reader, text.substr(cut2), &error) &&
                          EndScriptText(&reader, &error);
        ASSERT_EQ(read, good);
        EXPECT_EQ(error, wholeError);
        if (good) {
          EXPECT_EQ(reader.script.bytes, whole.bytes);
        }
      }
    }
  }
}

// A second text appended to a script keeps its own line numbers and name.
TEST(Script, TextsAppendedToOneScript) {
  Script script;
  std::string error;
  ASSERT_TRUE(ParseScript("\n\n\nshot a.png\nwait 3", "first", &script, &error)) << error;
  ASSERT_TRUE(ParseScript("shot b.png", "second", &script, &error)) << error;
  const std::vector<ScriptCommand> commands = ScriptCommands(script);
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(ScriptPlace(commands[0].scriptName, commands[0].line), "first:4");
  EXPECT_EQ(commands[1].line, 5);
  EXPECT_EQ(ScriptPlace(commands[2].scriptName, commands[2].line), "second:1");
}

// Commands come out of the store as they went in, values at the edges of
// what each holds included (commands built in code may go off the screen
// and back in line numbers).
TEST(ScriptStore, CommandsComeOutAsTheyWentIn) {
  std::vector<ScriptCommand> commands;
  auto add = [&](ScriptCommand::Kind kind, std::int64_t line) -> ScriptCommand& {
    ScriptCommand& c = commands.emplace_back();
    c.kind = kind;
    c.line = line;
    return c;
  };
  add(ScriptCommand::kKeys, 1).codes = {0, 255, 13, 130};
  add(ScriptCommand::kKeys, 1).codes = std::vector<int>(300, 'x');
  ScriptCommand& corner = add(ScriptCommand::kMove, 16);
  corner.x = 639;
  corner.y = 479;
  ScriptCommand& far = add(ScriptCommand::kMove, 17);
  far.x = -32768;
  far.y = 32767;
  ScriptCommand& right = add(ScriptCommand::kMove, 2);
  right.x = 640;
  add(ScriptCommand::kDown, INT64_MAX).buttons = 7;
  add(ScriptCommand::kUp, 0);
  add(ScriptCommand::kWait, -3).amount = kLongestWaitMs;
  add(ScriptCommand::kWait, INT64_MIN).amount = -1;
  add(ScriptCommand::kClock, 5).amount = -86400;
  add(ScriptCommand::kClock, 5).amount = INT64_MAX;
  ScriptCommand& shot = add(ScriptCommand::kShot, 1'000'000'000'000);
  shot.file = std::string(200, 'f') + ".png";
  shot.scriptName = "a/b c.txt";
  add(ScriptCommand::kShot, 3);

  Script script;
  for (const ScriptCommand& c : commands) AppendCommand(&script, c);
  EXPECT_EQ(ScriptCommands(script), commands);
}

// Reading while appending, as the tests' service hook feeds a long run: the
// commands already read are dropped, the rest come out in order.
TEST(ScriptStore, ReadCommandsAreDroppedAsTheScriptGoesOn) {
  Script script;
  ScriptCursor cursor;
  std::int64_t appended = 0, read = 0;
  std::size_t largest = 0;
  for (int round = 0; round < 200; ++round) {
    for (int i = 0; i < 500; ++i) {
      ScriptCommand wait;
      wait.kind = ScriptCommand::kWait;
      wait.line = ++appended;
      wait.amount = appended;
      AppendCommand(&script, wait);
    }
    ScriptCommand command;
    for (int i = 0; i < 500; ++i) {
      DropReadCommands(&script, &cursor);
      ASSERT_TRUE(NextCommand(script, &cursor, &command));
      ++read;
      ASSERT_EQ(command.line, read);
      ASSERT_EQ(command.amount, read);
    }
    largest = std::max(largest, script.bytes.size());
  }
  ScriptCommand command;
  EXPECT_FALSE(NextCommand(script, &cursor, &command));
  EXPECT_LT(largest, 20'000u) << "100 000 waits went through; the store kept them all";
}

// The figure that lets a long recorded session replay in little memory: a
// recorder's move and wait (a pointer move every 20 ms) take six bytes.
TEST(ScriptStore, ARecordedSessionPacksIntoSixBytesAMoveAndWait) {
  std::string text = "clock 2024-05-01 12:00:00\n";
  constexpr int kMoves = 10'000;
  for (int i = 0; i < kMoves; ++i) {
    text += "wait 20\nmove " + std::to_string(i % 640) + " " + std::to_string(i % 480) + "\n";
  }
  Script script;
  std::string error;
  ASSERT_TRUE(ParseScript(text, kName, &script, &error)) << error;
  EXPECT_LE(script.bytes.size(), 6u * kMoves + 16);
  EXPECT_LT(script.bytes.size() * 3, text.size()) << "under a third of the text";
}

}  // namespace
}  // namespace ploterra::pc
