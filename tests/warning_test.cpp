// Tests of the warning box: the screen given back, its frame and width, how
// long each kind holds and what it sounds, keys, and no memory.
#include "ui/warning.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace ploterra {
namespace {

using test::ExitStatusOf;
using test::PaintNoise;
using test::Snapshot;
using test::StartGraphics;

// A box that waits for a key which never comes is left on the screen when
// the run ends, which lets a test look at it.
void ShowAndStop(const char* message, WarningKind kind) {
  ASSERT_EQ(ExitStatusOf([&] { Warning(message, kind); }), 0);
}

TEST(WarningBox, GivesBackTheScreenPixelForPixel) {
  for (WarningKind kind : {Flash, Alert, Timed, Notice}) {
    StartGraphics();
    PaintNoise();
    const auto before = Snapshot();
    pc::AppendScriptText("key Enter\n");
    Warning("Logarythm N <= 0", kind);
    EXPECT_EQ(Snapshot(), before) << "kind " << kind;
    EXPECT_EQ(gfx::getcolor(), gfx::kWhite);
  }
}

// "Hi" on 640 x 480: n = 4, box 32 x 13 from (303, 233) to (335, 246).
TEST(WarningBox, DrawsTheRaisedFrameAndLeavesTheGaps) {
  StartGraphics();
  PaintNoise();
  const auto before = Snapshot();
  ShowAndStop("Hi", Alert);
  auto at = [](int x, int y) { return gfx::getpixel(x, y); };
  auto old = [&](int x, int y) { return before[y * 640 + x]; };
  EXPECT_EQ(at(304, 233), gfx::kWhite);
  EXPECT_EQ(at(334, 233), gfx::kWhite);
  EXPECT_EQ(at(303, 233), gfx::kLightGray);  // the sides are drawn over the top edge
  EXPECT_EQ(at(303, 245), gfx::kLightGray);
  EXPECT_EQ(at(304, 240), gfx::kLightGray);
  EXPECT_EQ(at(335, 240), gfx::kLightGray);
  EXPECT_EQ(at(334, 240), gfx::kLightGray);
  EXPECT_EQ(at(303, 246), gfx::kDarkGray);
  EXPECT_EQ(at(335, 246), gfx::kDarkGray);
  EXPECT_EQ(at(306, 235), gfx::kLightRed);
  EXPECT_EQ(at(332, 244), gfx::kLightRed);
  // The one-pixel gaps inside the frame keep the old screen.
  EXPECT_EQ(at(305, 240), old(305, 240));
  EXPECT_EQ(at(333, 240), old(333, 240));
  EXPECT_EQ(at(310, 234), old(310, 234));
  EXPECT_EQ(at(310, 245), old(310, 245));
  // Outside the box nothing changed.
  EXPECT_EQ(at(302, 240), old(302, 240));
  EXPECT_EQ(at(336, 240), old(336, 240));
  // The message is white, centred on column 319, its top at row 236.
  int white = 0;
  for (int y = 235; y <= 244; ++y) {
    for (int x = 306; x <= 332; ++x) {
      if (at(x, y) == gfx::kWhite) {
        ++white;
        EXPECT_TRUE(x >= 311 && x <= 326 && y >= 236 && y <= 243) << x << "," << y;
      }
    }
  }
  EXPECT_GT(white, 0);
}

TEST(WarningBox, WidthFollowsTheMessageAndIsCappedByTheScreen) {
  const struct {
    std::string message;
    int left, right;
  } cases[] = {{"", 311, 327}, {std::string(78, 'x'), 4, 635}, {std::string(120, 'x'), 4, 635}};
  for (const auto& c : cases) {
    StartGraphics();
    ShowAndStop(c.message.c_str(), Notice);
    EXPECT_EQ(gfx::getpixel(c.left, 240), gfx::kLightGray) << c.message.size();
    EXPECT_EQ(gfx::getpixel(c.right, 240), gfx::kLightGray) << c.message.size();
    EXPECT_EQ(gfx::getpixel(c.left - 1, 240), 0) << c.message.size();
    EXPECT_EQ(gfx::getpixel(c.right + 1, 240), 0) << c.message.size();
    EXPECT_EQ(gfx::getpixel(c.left + 3, 240), gfx::kBlue) << c.message.size();
  }
}

// How long each kind holds the box, and what it sounds. "Hello": n = 7.
TEST(WarningBox, EachKindHoldsAndSoundsAsItShould) {
  const struct {
    WarningKind kind;
    bool waitsForKey;
    std::int64_t heldMs;  // without a key wait
    int firstTone;        // 0: silent
  } cases[] = {{Flash, false, 7, 0},    {Alert, true, 0, 300}, {Timed, false, 560, 0},
               {Notice, true, 0, 1300}, {5, false, 7, 0},      {-1, false, 7, 0}};
  for (const auto& c : cases) {
    StartGraphics();
    pc::AppendScriptText("key Enter\n");
    const std::int64_t start = pc::VirtualMilliseconds();
    Warning("Hello", c.kind);
    if (!c.waitsForKey) {
      EXPECT_EQ(pc::VirtualMilliseconds() - start, c.heldMs) << c.kind;
    }
    // Only the kinds that wait take the key.
    EXPECT_EQ(pc::KeyWaiting(), !c.waitsForKey) << c.kind;
    const auto& log = pc::SpeakerLog();
    if (c.firstTone == 0) {
      EXPECT_TRUE(log.empty()) << c.kind;
    } else {
      ASSERT_FALSE(log.empty()) << c.kind;
      EXPECT_EQ(log.front().hz, c.firstTone) << c.kind;
    }
  }
}

// An extended key dismisses the box with its first code; the scan code
// stays waiting for the next reader.
TEST(WarningBox, AnExtendedKeyLeavesItsScanCodeWaiting) {
  StartGraphics();
  pc::AppendScriptText("key F1\n");
  Warning("Null range", Alert);
  ASSERT_TRUE(pc::KeyWaiting());
  EXPECT_EQ(pc::ReadKey(), pc::kScanF1);
}

// With no memory for the background, the box ends the program through the
// out-of-memory report, which names "Warning".
TEST(OutOfMemoryReport, DrawsThreeLinesWaitsForAKeyAndEndsWithStatusOne) {
  pc::MachineOptions options;
  options.imageMemory = 0;
  StartGraphics(options);
  EXPECT_EQ(ExitStatusOf([] { Warning("Hi", Flash); }), 1);  // stopped at the key wait
  // Lines at x = 213 and rows 159, 169, 179: a white bar of 26 blocks, the
  // text over it from x = 217.
  for (int row : {159, 169, 179}) {
    EXPECT_EQ(gfx::getpixel(213, row), gfx::kWhite);
    EXPECT_EQ(gfx::getpixel(420, row + 7), gfx::kWhite);
    EXPECT_EQ(gfx::getpixel(421, row), 0);
  }
  auto count = [](int row, int colour) {
    int n = 0;
    for (int y = row; y < row + 8; ++y)
      for (int x = 213; x <= 420; ++x) n += gfx::getpixel(x, y) == colour;
    return n;
  };
  EXPECT_GT(count(159, gfx::kLightRed), 0);
  EXPECT_GT(count(169, gfx::kLightBlue), 0);
  EXPECT_GT(count(179, gfx::kDarkGray), 0);
  EXPECT_EQ(pc::SpeakerLog().front().hz, 300);  // the warble

  StartGraphics(options);
  pc::AppendScriptText("key Enter\n");
  EXPECT_EQ(ExitStatusOf([] { Warning("Hi", Flash); }), 1);
  EXPECT_FALSE(gfx::framebuffer().graphics);
  EXPECT_EQ(pc::ImageMemoryInUse(), 0u);
}

}  // namespace
}  // namespace ploterra
