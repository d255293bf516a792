// The scale-marking dialog through the headless machine: its rows after
// each change (read back from shots of the screen), markerAxis kept from
// visit to visit and the settings rebuilt, "Execute" and its refusals, the
// axes redrawn around a change of scale kind, the end of the program when a
// switch makes the scale unusable, moves of the menu and of the input box,
// and a whole visit from a script file checked by its PNG.
#include "plot/marker_dialog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/graphics/font8x8.h"
#include "plot/axes.h"
#include "plot/axis_scale.h"
#include "png_reader.h"
#include "test_support.h"
#include "ui/mouse.h"

namespace ploterra {
namespace {

namespace fs = std::filesystem;
using test::Cues;
using test::ExitStatusOf;
using test::Screen;
using test::Snapshot;

constexpr int kReturned = -1;

// --- Reading the 8 x 8 font back from the screen ----------------------------

using PixelAt = std::function<int(int, int)>;

// The characters of `cells` cells from (x, y) drawn in `colour`, trailing
// blanks dropped; '?' for a cell that is no printable character.
std::string ReadText(const PixelAt& at, int x, int y, int cells, int colour) {
  std::string text;
  for (int i = 0; i < cells; ++i) {
    std::uint8_t rows[8];
    for (int r = 0; r < 8; ++r) {
      rows[r] = 0;
      for (int b = 0; b < 8; ++b) {
        if (at(x + i * 8 + b, y + r) == colour) rows[r] |= 0x80 >> b;
      }
    }
    char c = '?';
    for (int g = 32; g < 127; ++g) {
      if (std::equal(rows, rows + 8, gfx::kFont8x8[g])) {
        c = static_cast<char>(g);
        break;
      }
    }
    text += c;
  }
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Whether `text` stands anywhere in `colour`, horizontally.
bool FindText(const PixelAt& at, const std::string& text, int colour) {
  const int cells = static_cast<int>(text.size());
  for (int y = 0; y + 8 <= 480; ++y) {
    for (int x = 0; x + 8 * cells <= 640; ++x) {
      if (at(x, y) != colour && at(x + 1, y + 1) != colour && at(x + 2, y + 2) != colour &&
          at(x + 3, y + 3) != colour && at(x + 4, y + 4) != colour && at(x + 5, y + 5) != colour &&
          at(x + 6, y + 6) != colour)
        continue;  // the first glyph of a printable text sets some pixel near its diagonal
      if (ReadText(at, x, y, cells, colour) == text) return true;
    }
  }
  return false;
}

PixelAt InImage(const test::IndexedImage& image) {
  return [&image](int x, int y) {
    return x < 0 || y < 0 || x >= image.width || y >= image.height ? -1 : image.At(x, y);
  };
}

// Rows 1 to 8 of the dialog's menu with its corner at (x, y): yellow text
// after the four-cell key label (row 0 stands highlighted).
std::vector<std::string> DialogRows(const test::IndexedImage& image, int x, int y) {
  std::vector<std::string> rows;
  for (int i = 1; i <= 8; ++i) {
    rows.push_back(ReadText(InImage(image), x + 40, y + i * 12 + 4, 29, gfx::kYellow));
  }
  return rows;
}

using Rows = std::vector<std::string>;

Rows FirstFamilyX() {
  return {"Execute",  "by X axis",  "Linear scale", "3.1 begin",
          "13.6 end", "1.05 shift", "Addition",     "Grid on"};
}
Rows FirstFamilyY() {
  return {"Execute",  "by Y axis",  "Linear scale", "-1.1 begin",
          "16.1 end", "1.72 shift", "Addition",     "Grid on"};
}

// --- Fixture -----------------------------------------------------------------

// A plot run's screen for the first demonstration family, scaled as the plot
// driver scales it before the main menu; shots go to a fresh directory.
class MarkerDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Start();
    markerAxis = 0;
    dir_ = fs::temp_directory_path() /
           ("ploterra-markers-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  static void Start() {
    pc::MachineOptions options;
    options.callerCatchesExit = true;
    test::StartGraphics(options, true);
    SetScale(3.1, -1.1, 13.6, 16.1, Linear, Linear, 5, 10);
  }

  std::string Shot(const std::string& name) const {
    return "shot " + (dir_ / (name + ".png")).string() + "\n";
  }
  test::IndexedImage Image(const std::string& name) const {
    test::IndexedImage image;
    EXPECT_TRUE(test::ReadIndexedPng((dir_ / (name + ".png")).string(), &image)) << name;
    return image;
  }
  Rows RowsOf(const std::string& name, int x = 20, int y = 20) const {
    return DialogRows(Image(name), x, y);
  }

  // One visit for the first family; kReturned or the exit status.
  int Visit(const std::string& script, double xMin = 3.1) {
    pc::AppendScriptText(script);
    return ExitStatusOf([&] {
      PutMarkers(&x_, &y_, {xMin, -1.1, 13.6, 16.1, Linear, Linear, 5, 10});
    });
  }

  // The screen a plot run shows with these kinds: axes drawn once.
  static Screen AxesAlone(ScaleKind xKind) {
    gfx::cleardevice();
    SetScale(3.1, -1.1, 13.6, 16.1, xKind, Linear, 5, 10);
    DrawAxes(3.1, -1.1, 13.6, 16.1, 5, 10, false);
    Screen screen = Snapshot();
    gfx::cleardevice();
    return screen;
  }

  fs::path dir_;
  std::int16_t x_ = 20;
  std::int16_t y_ = 20;
};

// --- Tests -------------------------------------------------------------------

TEST_F(MarkerDialogTest, FirstVisitShowsTheFirstFamilyOnBothAxes) {
  ASSERT_EQ(Visit(Shot("x") + "key F2\n" + Shot("y") + "key Esc\n"), kReturned);
  EXPECT_EQ(RowsOf("x"), FirstFamilyX());
  EXPECT_EQ(RowsOf("y"), FirstFamilyY());
  EXPECT_EQ(ReadText(InImage(Image("x")), 60, 24, 29, gfx::kDarkGray), "Back to main menu");
  EXPECT_EQ(markerAxis, 1);
  EXPECT_EQ(x_, 20);
  EXPECT_EQ(y_, 20);
}

// Each step's keys, then the rows the dialog shows after them; one visit.
TEST_F(MarkerDialogTest, RowsAfterEachChange) {
  const struct {
    const char* keys;
    std::vector<std::pair<int, std::string>> changed;  // row (1..8), text
  } steps[] = {
      {"key F7\n", {{7, "Multiplication"}}},
      {"key F8\n", {{7, "Multiplication"}, {8, "Grid off"}}},
      {"key F8\nkey F7\n", {}},
      {"key F4\ntype 2.5\nkey Enter\n", {{4, "2.5 begin"}}},
      // Cancelled: the value stays.
      {"key F5\ntype 99\nkey Esc\n", {{4, "2.5 begin"}}},
      {"key F6\ntype abc\nkey Enter\n", {{4, "2.5 begin"}, {6, "0 shift"}}},
      {"key F6\ntype 1e3\nkey Enter\n", {{4, "2.5 begin"}, {6, "1000 shift"}}},
      // The longest leading decimal number counts.
      {"key F4\ntype 12abc\nkey Enter\n", {{4, "12 begin"}, {6, "1000 shift"}}},
      {"key F4\ntype 2.5e\nkey Enter\n", {{4, "2.5 begin"}, {6, "1000 shift"}}},
      {"key F4\ntype -.5\nkey Enter\n", {{4, "-0.5 begin"}, {6, "1000 shift"}}},
      {"key F5\ntype inf\nkey Enter\n", {{4, "-0.5 begin"}, {5, "0 end"}, {6, "1000 shift"}}},
      // Ten significant digits, exponent form below 1e-4.
      {"key F5\ntype 0.000012345678912\nkey Enter\n",
       {{4, "-0.5 begin"}, {5, "1.234567891e-05 end"}, {6, "1000 shift"}}},
      {"key F5\ntype 123456789012\nkey Enter\n",
       {{4, "-0.5 begin"}, {5, "1.23456789e+11 end"}, {6, "1000 shift"}}},
      // A function key without a row, and moves there and back: the same rows.
      {"key F9\nkey F10\nkey Right\nkey Left\n",
       {{4, "-0.5 begin"}, {5, "1.23456789e+11 end"}, {6, "1000 shift"}}},
      // The scale kind leaves step mode and step alone.
      {"key F3\n",
       {{3, "Logarythm scale"}, {4, "-0.5 begin"}, {5, "1.23456789e+11 end"}, {6, "1000 shift"}}},
      {"key F2\n", {{0, "Y"}}},
      {"key F2\n",
       {{3, "Logarythm scale"}, {4, "-0.5 begin"}, {5, "1.23456789e+11 end"}, {6, "1000 shift"}}},
  };
  std::string script;
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    script += steps[i].keys + Shot("step" + std::to_string(i));
  }
  ASSERT_EQ(Visit(script + "key Esc\n"), kReturned);
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(steps[i].keys);
    Rows expected = FirstFamilyX();
    for (const auto& [row, text] : steps[i].changed) {
      if (row == 0) {
        expected = FirstFamilyY();
      } else {
        expected[row - 1] = text;
      }
    }
    EXPECT_EQ(RowsOf("step" + std::to_string(i)), expected);
  }
}

// The axis shown is kept; the settings are rebuilt from the plot values.
TEST_F(MarkerDialogTest, NextVisitOpensOnTheSameAxisWithFreshSettings) {
  ASSERT_EQ(Visit("key F2\nkey F4\ntype 7\nkey Enter\nkey F7\nkey Esc\n"), kReturned);
  EXPECT_EQ(markerAxis, 1);
  ASSERT_EQ(Visit(Shot("second") + "key Esc\n"), kReturned);
  EXPECT_EQ(RowsOf("second"), FirstFamilyY());
  ASSERT_EQ(Visit("key F2\nkey Esc\n"), kReturned);
  EXPECT_EQ(markerAxis, 0);
}

// "Execute" draws the shown axis's markers and, after "O'K", brings the
// dialog back with the same settings.
TEST_F(MarkerDialogTest, ExecuteDrawsTheShownAxisAndComesBack) {
  ASSERT_EQ(Visit("key F6\ntype 2\nkey Enter\nkey F1\n" + Shot("closing") + "key F1\n" +
                  Shot("again") + "key Esc\n"),
            kReturned);
  const Screen visited = Snapshot();
  const test::IndexedImage closing = Image("closing");
  EXPECT_EQ(ReadText(InImage(closing), 60, 24, 13, gfx::kDarkGray), "Erase markers");
  EXPECT_EQ(ReadText(InImage(closing), 60, 36, 3, gfx::kYellow), "O'K");
  Rows expected = FirstFamilyX();
  expected[5] = "2 shift";
  EXPECT_EQ(RowsOf("again"), expected);

  // The same markers drawn straight on the same axes.
  Start();
  DrawAxes(3.1, -1.1, 13.6, 16.1, 5, 10, false);
  pc::AppendScriptText("key F1\n");
  ASSERT_EQ(ExitStatusOf([] { DrawMarkers(20, 20, 3.1, -1.1, 0, Addition, 1, 3.1, 13.6, 2); }),
            kReturned);
  const Screen direct = Snapshot();
  EXPECT_EQ(test::DifferencesIn(direct, visited, 0, 0, 639, 479), 0);
}

TEST_F(MarkerDialogTest, ExecuteWithBadSettingsIsRefusedAndComesBack) {
  ASSERT_EQ(Visit("key F4\ntype 13.6\nkey Enter\nkey F1\n" + Shot("null") + "key Enter\n" +
                  "key F4\ntype 1\nkey Enter\nkey F7\nkey F6\ntype 1\nkey Enter\nkey F1\n" +
                  Shot("uncorrect") + "key Enter\n" + Shot("back") + "key Esc\n"),
            kReturned);
  EXPECT_TRUE(FindText(InImage(Image("null")), "Null range", gfx::kWhite));
  EXPECT_TRUE(FindText(InImage(Image("uncorrect")), "Uncorrect value", gfx::kWhite));
  Rows expected = FirstFamilyX();
  expected[3] = "1 begin";
  expected[5] = "1 shift";
  expected[6] = "Multiplication";
  EXPECT_EQ(RowsOf("back"), expected);
  EXPECT_EQ(Cues(), (std::vector<std::string>{"warble", "warble"}));
}

// A switch of scale kind erases the axes of the old scale and draws them on
// the new one; the new scale stays in force after the visit.
TEST_F(MarkerDialogTest, ScaleSwitchRedrawsTheAxes) {
  const Screen logAxes = AxesAlone(Logarithmic);
  const Screen linearAxes = AxesAlone(Linear);
  SetScale(3.1, -1.1, 13.6, 16.1, Linear, Linear, 5, 10);

  ASSERT_EQ(Visit("key F3\nkey Esc\n"), kReturned);
  EXPECT_EQ(Snapshot(), logAxes);
  EXPECT_DOUBLE_EQ(axisScale.xScale, 526 / std::log10(13.6 / 3.1));

  gfx::cleardevice();
  ASSERT_EQ(Visit("key F3\nkey F3\nkey Esc\n"), kReturned);
  EXPECT_EQ(Snapshot(), linearAxes);
  EXPECT_DOUBLE_EQ(axisScale.xScale, 526 / 10.5);
}

// A logarithmic Y axis cannot take a range that crosses 0, nor an X axis one
// that starts at 0: the program ends after the Alert.
TEST_F(MarkerDialogTest, UnusableScaleEndsTheProgram) {
  EXPECT_EQ(Visit("key F2\nkey F3\n" + Shot("log") + "key Enter\n"), 1);
  EXPECT_TRUE(FindText(InImage(Image("log")), "Logarythm N <= 0", gfx::kWhite));
  Start();
  EXPECT_EQ(Visit("key F2\nkey F3\n" + Shot("zero") + "key Enter\n", 0), 1);
  EXPECT_TRUE(FindText(InImage(Image("zero")), "Divide by zero", gfx::kWhite));
}

// The menu shows the same rows where it was moved to; the input box opens
// there, and the menu follows the box; the caller gets the last place back.
TEST_F(MarkerDialogTest, MovesOfTheMenuAndTheInputBox) {
  std::int16_t buttons = 0;
  MouseReset(&buttons);
  ASSERT_EQ(
      Visit("key Right\n" + Shot("right") + "move 300 200\nwait 20\ndown left\nwait 20\nup\n" +
            Shot("clicked") + "key F4\n" + Shot("box") + "key Down\n" + Shot("moved") +
            "key Esc\n" + Shot("after") + "key Esc\n"),
      kReturned);
  EXPECT_EQ(RowsOf("right", 83, 20), FirstFamilyX());
  EXPECT_EQ(RowsOf("clicked", 300, 200), FirstFamilyX());
  EXPECT_EQ(ReadText(InImage(Image("box")), 308, 230, 18, gfx::kLightGray), "Esc,right btn-quit");
  EXPECT_EQ(ReadText(InImage(Image("moved")), 308, 277, 18, gfx::kLightGray), "Esc,right btn-quit");
  EXPECT_EQ(RowsOf("after", 300, 247), FirstFamilyX());
  EXPECT_EQ(x_, 300);
  EXPECT_EQ(y_, 247);
}

// --- A whole visit from a script file, checked by its PNG --------------------

// What a shot of tests/data/put_markers_visit.txt must show: the first
// family's axes on the 640 x 480 plot frame (101, 12)-(627, 378), crossing
// at column 196 and row 142; Y markers at 0 ... 14 by 2 (10 on the axis and
// 16 at the top skipped); X markers at 4.15 ... 12.55 by 1.05 (3.1 and 13.6
// at the frame's ends skipped); the dialog open on the X axis at (378, 8), where the input box,
// which keeps clear of the screen edge, put it.
void CheckVisitShot(const test::IndexedImage& image) {
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 480);
  const PixelAt at = InImage(image);

  // Column 99 crosses the Y ticks and, besides, the frame's top and bottom
  // edges and the horizontal axis, which reach out to column 97; below row
  // 381 it runs into the X range label.
  std::vector<int> rows;
  for (int y = 0; y < 380; ++y) {
    if (at(99, y) == gfx::kDarkGray) rows.push_back(y);
  }
  EXPECT_EQ(rows, (std::vector<int>{12, 57, 100, 142, 185, 227, 270, 313, 355, 378}));
  const struct {
    int row;
    const char* text;
  } yLabels[] = {{355, "0"}, {313, "2"},  {270, "4"}, {227, "6"},
                 {185, "8"}, {100, "12"}, {57, "14"}};
  for (const auto& l : yLabels) {
    const int cells = static_cast<int>(std::strlen(l.text));
    EXPECT_EQ(ReadText(at, 97 - 8 * cells, l.row - 4, cells, gfx::kDarkGray), l.text) << l.row;
    // A dotted grid line runs along the row inside the frame.
    int dots = 0;
    for (int x = 102; x <= 626; ++x) dots += at(x, l.row) == gfx::kDarkGray;
    EXPECT_GT(dots, 100) << l.row;
  }

  // Row 380 crosses the X ticks and the frame's side edges and the vertical
  // axis, which reach down to row 382; left of column 97 it runs into the Y
  // range label. 8.35 lies exactly 263 pixels from 3.1, and the sum of five
  // steps of 1.05 lands on its far side: column 364.
  std::vector<int> columns;
  for (int x = 97; x < 640; ++x) {
    if (at(x, 380) == gfx::kDarkGray) columns.push_back(x);
  }
  EXPECT_EQ(columns,
            (std::vector<int>{101, 153, 196, 206, 258, 311, 364, 416, 469, 521, 574, 627}));

  EXPECT_EQ(DialogRows(image, 378, 8), FirstFamilyX());
}

TEST_F(MarkerDialogTest, WholeVisitFromAScriptFile) {
  std::ifstream file(PLOTERRA_TEST_DATA "/put_markers_visit.txt");
  ASSERT_TRUE(file);
  std::stringstream text;
  text << file.rdbuf();
  std::string script = text.str();
  const std::string shot = "shot put_markers.png\n";
  script.replace(script.find(shot), shot.size(), Shot("put_markers"));

  x_ = 0;
  y_ = 0;
  gfx::cleardevice();
  ASSERT_EQ(Visit(script), kReturned);
  CheckVisitShot(Image("put_markers"));
  EXPECT_EQ(x_, 378);
  EXPECT_EQ(y_, 8);  // the input box keeps a character's height from the top
}

// The same visit through the demonstration itself: the first family, "Put
// markers" from the main menu, then the script's lines.
TEST_F(MarkerDialogTest, WholeVisitThroughTheDemonstration) {
  std::ifstream file(PLOTERRA_TEST_DATA "/put_markers_visit.txt");
  ASSERT_TRUE(file);
  std::stringstream text;
  text << "type 1\nwait 50\nkey F2\n" << file.rdbuf();
  const fs::path script = dir_ / "visit.txt";
  std::ofstream(script) << text.str();
  const std::string command = "cd '" + dir_.string() +
                              "' && '" PLOTERRA_EXE
                              "' --headless --script visit.txt >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  CheckVisitShot(Image("put_markers"));
}

}  // namespace
}  // namespace ploterra
