// The input box and its line editor: the editing rules as a table of typed
// keys against the resulting line, result and sounds; the mouse; moving
// the box; the screen given back exactly; running out of memory.
#include "ui/input_box.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "platform/graphics/image_memory.h"
#include "test_support.h"
#include "ui/mouse.h"
#include "ui/warning.h"

namespace ploterra {
namespace {

using test::Cues;
using test::ExitStatusOf;
using test::PixelOf;
using test::Screen;
using test::Snapshot;
using test::StartScreen;

void StartWithMouse() {
  StartScreen();
  std::int16_t buttons = 0;
  MouseReset(&buttons);
}

// Something to cover, so that a restore that misses a pixel shows.
void DrawPattern() {
  for (int i = 0; i < 64; ++i) {
    gfx::setfillstyle(gfx::kSolidFill, i % 16);
    gfx::bar(i * 10, (i * 37) % 480, i * 10 + 9, 479);
    gfx::setcolor((i + 5) % 16);
    gfx::line(0, i * 7, 639, 479 - i * 7);
  }
}

struct Edit {
  const char* what;
  const char* initial;
  const char* script;
  const char* line;
  int result;
  std::vector<std::string> cues;
};

// Cases are named by what they show.
void PrintTo(const Edit& c, std::ostream* os) {
  *os << c.what;
}

class EditLineRules : public ::testing::TestWithParam<Edit> {};

TEST_P(EditLineRules, TypedKeysGiveLineResultAndSounds) {
  const Edit& c = GetParam();
  StartWithMouse();
  char text[36] = {};
  std::strcpy(text, c.initial);
  pc::AppendScriptText(c.script);
  std::int16_t result = 0;
  ASSERT_EQ(ExitStatusOf([&] { result = EditLine(100, 100, 17, text); }), -1);
  EXPECT_STREQ(text, c.line);
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(Cues(), c.cues);
  EXPECT_EQ(gfx::getcolor(), gfx::kYellow);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditLineRules,
    ::testing::Values(
        Edit{"a prompt is replaced", "Filename ?", "type a\nkey Enter\n", "a", 13, {}},
        Edit{"backspace keeps the prompt",
             "Filename ?",
             "key Backspace\ntype x\nkey Enter\n",
             "Filename x",
             13,
             {}},
        Edit{"minus after a digit starts afresh", "", "type 12-\nkey Enter\n", "-", 13, {"short"}},
        Edit{"minus after a point starts afresh", "", "type 3.-\nkey Enter\n", "-", 13, {"short"}},
        Edit{
            "minus on an empty line then refused", "", "type --\nkey Enter\n", "-", 13, {"rising"}},
        // The fresh line holds a minus and no point, and the marks say so.
        Edit{"no second minus after a fresh one",
             "",
             "type 1-5-\nkey Enter\n",
             "-5",
             13,
             {"short", "rising"}},
        Edit{"a point after a fresh minus", "", "type 1.-.5\nkey Enter\n", "-.5", 13, {"short"}},
        Edit{"second point refused", "", "type 1..\nkey Enter\n", "1.", 13, {"rising"}},
        Edit{"point again after backspace",
             "",
             "type 1.\nkey Backspace\ntype .5\nkey Enter\n",
             "1.5",
             13,
             {}},
        Edit{"minus again after backspace",
             "",
             "type -\nkey Backspace\ntype -\nkey Enter\n",
             "-",
             13,
             {}},
        // Only typed signs count: the initial point does not stop a new one.
        Edit{"initial point not counted",
             "1.5",
             "key Backspace\ntype 5.\nkey Enter\n",
             "1.5.",
             13,
             {}},
        Edit{"full line drops and warbles",
             "",
             "type ABCDEFGHIJKLMNOPQR\nkey Enter\n",
             "ABCDEFGHIJKLMNOPQ",
             13,
             {"warble"}},
        Edit{"backspace on an empty line warbles",
             "",
             "key Backspace\nkey Enter\n",
             "",
             13,
             {"warble"}},
        Edit{"other keys do nothing", "", "type a ,:\\b\nkey Tab\nkey Enter\n", "ab", 13, {}},
        // Second codes 83, 59, 71 are "S", ";" and "G" as characters.
        Edit{"two-code keys do nothing",
             "",
             "type a\nkey Del\nkey F1\nkey Home\nkey Enter\n",
             "a",
             13,
             {}},
        Edit{"Up ends", "x", "type ab\nkey Up\n", "ab", 72, {}},
        Edit{"Left ends", "x", "key Left\n", "x", 75, {}},
        Edit{"Right ends", "x", "key Right\n", "x", 77, {}},
        Edit{"Down ends", "x", "key Down\n", "x", 80, {}},
        Edit{"Esc keeps the edited line", "x", "type ab\nkey Esc\n", "ab", 27, {}},
        // A starting line longer than the field's 17 cells is cut to them;
        // the keys then do what they always do, and only the editor's own
        // results come back.
        Edit{"long start, Backspace edits",
             "ABCDEFGHIJKLMNOPQRSTU",
             "key Backspace\nkey Enter\n",
             "ABCDEFGHIJKLMNOP",
             13,
             {}},
        Edit{"long start, a comma does nothing",
             "ABCDEFGHIJKLMNOPQRSTU",
             "type ,\nkey Esc\n",
             "ABCDEFGHIJKLMNOPQ",
             27,
             {}},
        Edit{"long start, full after the first character",
             "ABCDEFGHIJKLMNOPQRSTU",
             "key Backspace\ntype xy\nkey Left\n",
             "ABCDEFGHIJKLMNOPx",
             75,
             {"warble"}},
        Edit{"long start, replaced whole",
             "ABCDEFGHIJKLMNOPQRSTU",
             "type 7\nkey Enter\n",
             "7",
             13,
             {}}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

struct Buttons {
  const char* what;
  const char* script;
  int result;
};

// Cases are named by what they show.
void PrintTo(const Buttons& c, std::ostream* os) {
  *os << c.what;
}

class EditLineMouse : public ::testing::TestWithParam<Buttons> {};

TEST_P(EditLineMouse, OnlyOneButtonAloneEnds) {
  StartWithMouse();
  char text[36] = "x";
  pc::AppendScriptText(GetParam().script);
  std::int16_t result = 0;
  ASSERT_EQ(ExitStatusOf([&] { result = EditLine(100, 100, 17, text); }), -1);
  EXPECT_EQ(result, GetParam().result);
  EXPECT_STREQ(text, "ab");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditLineMouse,
    ::testing::Values(Buttons{"left", "type ab\ndown left\n", 13},
                      Buttons{"right", "type ab\ndown right\n", 27},
                      Buttons{"both_then_right", "type ab\ndown left+right\nup\ndown right\n", 27},
                      Buttons{"middle_then_left", "type ab\ndown middle\nup\ndown left\n", 13}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(EditLine, RunningOutOfInputWhileIdle) {
  StartWithMouse();
  char text[36] = "x";
  EXPECT_EQ(ExitStatusOf([&] { EditLine(100, 100, 17, text); }), 0);
}

// --- the box --------------------------------------------------------------------

struct Move {
  const char* what;
  int x, y;
  const char* keys;
  int endX, endY;
};

// Cases are named by what they show.
void PrintTo(const Move& c, std::ostream* os) {
  *os << c.what;
}

class GetStr1Moves : public ::testing::TestWithParam<Move> {};

TEST_P(GetStr1Moves, MovesByATenthAndStaysOnScreen) {
  const Move& c = GetParam();
  StartWithMouse();
  char text[36] = "1";
  std::int16_t x = static_cast<std::int16_t>(c.x), y = static_cast<std::int16_t>(c.y);
  pc::AppendScriptText(c.keys);
  std::int16_t result = 0;
  ASSERT_EQ(ExitStatusOf([&] { result = GetStr1(&x, &y, text); }), -1);
  EXPECT_EQ(result, 13);
  EXPECT_EQ(x, c.endX);
  EXPECT_EQ(y, c.endY);
}

// 640 x 480: a tenth is 63 across and 47 down; the corner stays between
// (8, 8) and (639 - 160 - 8, 479 - 48 - 8) = (471, 423).
INSTANTIATE_TEST_SUITE_P(
    Cases, GetStr1Moves,
    ::testing::Values(Move{"stays", 100, 100, "key Enter\n", 100, 100},
                      Move{"left", 100, 100, "key Left\nkey Enter\n", 37, 100},
                      Move{"left_to_the_edge", 100, 100, "key Left\nkey Left\nkey Enter\n", 8, 100},
                      Move{"right_to_the_edge", 460, 100, "key Right\nkey Enter\n", 471, 100},
                      Move{"up_to_the_edge", 100, 20, "key Up\nkey Enter\n", 100, 8},
                      Move{"down", 100, 100, "key Down\nkey Down\nkey Enter\n", 100, 194},
                      Move{"down_to_the_edge", 100, 420, "key Down\nkey Enter\n", 100, 423},
                      Move{"clamped_on_entry", -50, 1000, "key Enter\n", 8, 423}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(GetStr1, AMoveStartsTheLineAfreshAndTheScreenComesBack) {
  StartWithMouse();
  DrawPattern();
  const Screen before = Snapshot();
  char text[36] = "Horiz.shift ?";
  std::int16_t x = 200, y = 150;
  pc::AppendScriptText(
      "type ab\nkey Right\ntype c\nkey Up\nwait 500\ntype 7\nwait 300\ndown right\n");
  std::int16_t result = 0;
  ASSERT_EQ(ExitStatusOf([&] { result = GetStr1(&x, &y, text); }), -1);
  EXPECT_EQ(result, 27);
  EXPECT_STREQ(text, "7");
  EXPECT_EQ(x, 263);
  EXPECT_EQ(y, 103);
  EXPECT_TRUE(before == Snapshot());
  EXPECT_EQ(pc::ImageMemoryInUse(), 0u);
}

// The box stands on the screen while the user has not finished: here the
// input runs out while the box waits.
TEST(GetStr1, DrawsTheRaisedBoxWithItsField) {
  StartWithMouse();
  char text[36] = "Horiz";
  std::int16_t x = 100, y = 100;
  ASSERT_EQ(ExitStatusOf([&] { GetStr1(&x, &y, text); }), 0);
  const Screen s = Snapshot();
  // Box (100, 100)-(260, 148); field (108, 106)-(252, 117).
  const struct {
    int x, y, colour;
  } pixels[] = {
      {101, 100, gfx::kWhite},     {259, 100, gfx::kWhite},     {102, 101, gfx::kWhite},
      {100, 100, gfx::kLightGray}, {100, 148, gfx::kLightGray}, {101, 147, gfx::kLightGray},
      {102, 146, gfx::kLightGray}, {260, 100, gfx::kLightGray}, {258, 120, gfx::kLightGray},
      {101, 148, gfx::kDarkGray},  {259, 148, gfx::kDarkGray},  {103, 147, gfx::kDarkGray},
      {103, 102, gfx::kLightBlue}, {257, 146, gfx::kLightBlue}, {103, 101, gfx::kWhite},
      {150, 105, gfx::kWhite},     {106, 110, gfx::kLightGray}, {107, 110, gfx::kLightGray},
      {253, 110, gfx::kLightGray}, {254, 110, gfx::kLightGray}, {150, 118, gfx::kDarkGray},
      {108, 106, gfx::kLightBlue}, {252, 117, gfx::kLightBlue}, {107, 118, gfx::kDarkGray},
  };
  for (const auto& p : pixels) {
    EXPECT_EQ(PixelOf(s, p.x, p.y), p.colour) << "at (" << p.x << ", " << p.y << ")";
  }
  // The line in yellow from (112, 108); the help lines in light grey.
  auto count = [&](int colour, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int yy = y1; yy <= y2; ++yy) {
      for (int xx = x1; xx <= x2; ++xx) n += PixelOf(s, xx, yy) == colour;
    }
    return n;
  };
  EXPECT_GT(count(gfx::kYellow, 112, 108, 151, 115), 20);
  EXPECT_EQ(count(gfx::kYellow, 152, 108, 247, 115), 0);
  for (int row : {122, 130, 138}) EXPECT_GT(count(gfx::kLightGray, 108, row, 251, row + 7), 20);
}

// Out of memory for the box or for the cursor: the report names the
// procedure and the program ends once a key is pressed.
TEST(GetStr1, OutOfMemoryNamesTheProcedure) {
  struct Case {
    const char* name;
    std::size_t cap;
  };
  const std::size_t box = gfx::imagesize(100, 100, 260, 148);
  for (const Case& c : {Case{"GetStr1", box - 1}, Case{"Cursor", box}}) {
    SCOPED_TRACE(c.name);
    char text[36] = "x";
    std::int16_t x = 100, y = 100;

    StartWithMouse();
    pc::SetImageMemoryCap(c.cap);
    EXPECT_EQ(ExitStatusOf([&] { GetStr1(&x, &y, text); }), 1);  // stopped at the report's key
    const Screen reported = Snapshot();

    // The report, (maxX / 3, maxY / 3) on, as it reads for that name. The
    // box above it is left as it stood.
    StartWithMouse();
    EXPECT_EQ(ExitStatusOf([&] { OutOfMemory(c.name); }), 1);
    EXPECT_EQ(test::DifferencesIn(reported, Snapshot(), 213, 159, 420, 190), 0);

    StartWithMouse();
    pc::SetImageMemoryCap(c.cap);
    pc::AppendScriptText("wait 10\nkey Enter\n");
    EXPECT_EQ(ExitStatusOf([&] { GetStr1(&x, &y, text); }), 1);
  }
  pc::SetImageMemoryCap(pc::kNoImageMemoryCap);
}

TEST(Cursor, BlinksForTwiceTheTimeAndGivesTheCellBack) {
  StartWithMouse();
  DrawPattern();
  gfx::setcolor(gfx::kBrown);
  const Screen before = Snapshot();
  for (const auto& [x, y] : {std::pair{100, 100}, std::pair{635, 475}, std::pair{-3, -3}}) {
    const std::int64_t start = pc::VirtualMilliseconds();
    Cursor(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 50);
    EXPECT_EQ(pc::VirtualMilliseconds() - start, 100);
  }
  EXPECT_TRUE(before == Snapshot());
  EXPECT_EQ(gfx::getcolor(), gfx::kBrown);
  EXPECT_EQ(pc::ImageMemoryInUse(), 0u);
}

}  // namespace
}  // namespace ploterra
