// The text screen: its cells as the console writes them, their pixels
// against the screen font, and the text screen in a headless shot.
#include "platform/graphics/text_screen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/backends/headless/headless.h"
#include "platform/graphics/font8x8.h"
#include "platform/graphics/framebuffer.h"
#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"
#include "platform/startup/machine_setup.h"
#include "png_reader.h"
#include "test_support.h"

namespace ploterra::pc {
namespace {

// StopMachine in TearDown pairs with StartHeadless in SetUp, so each test starts on a fresh
// machine.
class TextScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadless();
    AppendScriptText("wait 1000000\n");
  }
  void TearDown() override { StopMachine(); }
};

// Trailing spaces are trimmed, so a blank row equals "" and expected text need not be padded to 80
// columns.
std::string Row(int row) {
  std::string text;
  for (int column = 0; column < kTextColumns; ++column) {
    text += static_cast<char>(TextScreenCell(row, column));
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Every cell's 8 x 16 pixels are its glyph's rows, each twice, light grey
// on black; the cursor's cell has its two lowest rows lit.
void ExpectPixelsMatchCells() {
  // A 640 x 400 text screen holds cells of 8 x 16 pixels. The font's 8 rows are each drawn twice
  // (y / 2). Bit 0x80 >> x is the cell's leftmost pixel for x = 0. Only rows 14 and 15 of the
  // cursor cell are forced lit.
  const gfx::Framebuffer& fb = gfx::framebuffer();
  ASSERT_FALSE(fb.graphics);
  ASSERT_EQ(fb.width, 640);
  ASSERT_EQ(fb.height, 400);
  int cursorRow = 0, cursorColumn = 0;
  TextScreenCursor(&cursorRow, &cursorColumn);
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      const std::uint8_t* glyph = gfx::kFont8x8[TextScreenCell(row, column)];
      for (int y = 0; y < 16; ++y) {
        const bool cursor = row == cursorRow && column == cursorColumn && y >= 14;
        for (int x = 0; x < 8; ++x) {
          const bool lit = cursor || (glyph[y / 2] & (0x80 >> x)) != 0;
          const int pixel = fb.pixels[(row * 16 + y) * 640 + column * 8 + x];
          ASSERT_EQ(pixel, lit ? 7 : 0)
              << "cell " << row << "," << column << " pixel " << x << "," << y;
        }
      }
    }
  }
}

// The leading newline leaves row 0 blank. The trailing one leaves the cursor at row 3, column 0.
TEST_F(TextScreenTest, ConsoleTextLandsInCellsDrawnInTheFont) {
  ConsoleWrite("\n = Ploterra =\n");
  ConsolePrintf("Enter number of curve [%d]...[%d]\n", 1, 6);
  EXPECT_EQ(Row(0), "");
  EXPECT_EQ(Row(1), " = Ploterra =");
  EXPECT_EQ(Row(2), "Enter number of curve [1]...[6]");
  int row = 0, column = 0;
  TextScreenCursor(&row, &column);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(column, 0);
  ConsoleWrite("\x01\xB0\xDB\xFE~");  // glyphs outside plain ASCII too
  ExpectPixelsMatchCells();
}

// Expected results per case: three backspaces after two letters stop at column 0. The tab moves
// from column 1 to 8, so b sits at 8 and the cursor at 9. Eighty w's fill row 0, so x wraps.
// Twenty-five newlines push "last" past row 24, and the screen scrolls once, removing "first".
TEST_F(TextScreenTest, ControlCodesWrappingAndScrolling) {
  struct Case {
    const char* name;
    std::string text;
    int row;  // cursor afterwards
    int column;
    std::string firstRow;
  };
  const Case cases[] = {
      {"carriage return overwrites", "abcd\rX", 0, 1, "Xbcd"},
      {"backspace stops at the margin", "ab\b\b\bZ", 0, 1, "Zb"},
      {"tab to the next eighth column", "a\tb", 0, 9, "a       b"},
      {"bell draws nothing", "a\ab", 0, 2, "ab"},
      {"a full row wraps", std::string(80, 'w') + "x", 1, 1, std::string(80, 'w')},
      {"26 lines scroll one up", "first\n" + std::string(24, '\n') + "last", 24, 4, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearTextScreen();
    TextScreenWrite(c.text);
    int row = 0, column = 0;
    TextScreenCursor(&row, &column);
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(column, c.column);
    EXPECT_EQ(Row(0), c.firstRow);
  }
  // The last case leaves "last" on the bottom row, 24.
  EXPECT_EQ(Row(24), "last");
  ExpectPixelsMatchCells();
}

// Graphics mode is 480 rows tall. closegraph must bring back a text screen with "before" gone.
TEST_F(TextScreenTest, LeavingGraphicsModeShowsAClearedTextScreen) {
  ConsoleWrite("before");
  int driver = gfx::kDetect, mode = 0;
  gfx::initgraph(&driver, &mode, "");
  ASSERT_TRUE(gfx::framebuffer().graphics);
  EXPECT_EQ(gfx::framebuffer().height, 480);
  gfx::closegraph();
  EXPECT_EQ(Row(0), "");
  ConsoleWrite("after");
  EXPECT_EQ(Row(0), "after");
  ExpectPixelsMatchCells();
}

TEST(TextScreenShot, AHeadlessShotInTextModeIsTheTextScreen) {
  const std::string path = ::testing::TempDir() + "text_screen_shot.png";
  // Removing any earlier file keeps a stale shot from satisfying the read below.
  std::remove(path.c_str());
  StartHeadless();
  ConsoleWrite("Enter number of curve [1]...[6]\n");
  AppendScriptText("shot " + path + "\n");
  // The endless KeyWaiting loop does not return by itself. The test relies on the machine exiting
  // after the script's shot, with the status 0 that ExitStatusOf reports.
  EXPECT_EQ(test::ExitStatusOf([] {
              for (;;) KeyWaiting();
            }),
            0);
  test::IndexedImage png;
  ASSERT_TRUE(test::ReadIndexedPng(path, &png));
  const gfx::Framebuffer& fb = gfx::framebuffer();
  ASSERT_EQ(png.width, 640);
  ASSERT_EQ(png.height, 400);
  // The picture must equal the framebuffer's colour indices pixel for pixel.
  for (int i = 0; i < 640 * 400; ++i) ASSERT_EQ(png.pixels[i], fb.pixels[i]) << i;
  int lit = 0;
  // The first 16 pixel rows are text row 0, where the prompt was written in colour 7.
  for (int i = 0; i < 640 * 16; ++i) lit += png.pixels[i] == 7;
  EXPECT_GT(lit, 100) << "the prompt's row is on the picture";
  StopMachine();
  std::remove(path.c_str());
}

}  // namespace
}  // namespace ploterra::pc
