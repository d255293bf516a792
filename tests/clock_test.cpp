// The on-screen clock on the headless machine with a fixed wall clock: the
// dial's marks and the hands where the geometry puts them, the date fields,
// the tick each second, moves and resizes with their limits and cues, the
// greeting once per program run, the menu at the pointer, a fixed clock
// under a later one, and the out-of-memory report.
#include "tools/clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/program_state.h"
#include "platform/backends/headless/headless.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/image_memory.h"
#include "platform/machine/backend.h"
#include "platform/machine/machine.h"
#include "platform/startup/machine_setup.h"
#include "plot/axes.h"
#include "test_support.h"
#include "ui/mouse.h"
#include "ui/warning.h"

namespace ploterra {
namespace {

using Screen = std::vector<std::uint8_t>;
constexpr int kReturned = -1;
constexpr int kTickHz = 16969;
// "key Esc" opens the clock's menu; Esc there takes the clock away.
constexpr char kTakeAway[] = "key Esc\nkey Esc\n";
constexpr char kFix[] = "key Esc\nkey F1\n";

// The tones of each cue, switch-offs included.
const std::vector<int> kBeepShort = {1300, 1400, 1500, 0};
const std::vector<int> kTuneA = {660, 0, 698, 0, 660, 0, 330, 0, 416, 0, 494, 0,
                                 588, 0, 524, 0, 494, 0, 440, 0, 524, 0, 660, 0};
const std::vector<int> kTuneB = {524, 0, 524, 0, 784, 0, 784, 0, 880, 0, 880, 0, 784, 0, 784, 0,
                                 698, 0, 698, 0, 660, 0, 660, 0, 588, 0, 588, 0, 660, 0, 524, 0};

// How often the cue's tones follow one another in the speaker log.
int Plays(const std::vector<int>& cue) {
  std::vector<int> tones;
  for (const pc::SpeakerEvent& event : pc::SpeakerLog()) tones.push_back(event.hz);
  int count = 0;
  for (std::size_t i = 0; i + cue.size() <= tones.size(); ++i) {
    count += std::equal(cue.begin(), cue.end(), tones.begin() + static_cast<long>(i));
  }
  return count;
}

class ClockTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }
  void TearDown() override { pc::StopMachine(); }

  // A 640 x 480 screen of noise, the wall clock at `time`, the clock of the
  // main menu's first plot run, and (when greeted) the greeting already
  // heard.
  void Start(const char* time = "2024-03-14 15:30:20", pc::MachineOptions options = {},
             bool greeted = true) {
    options.callerCatchesExit = true;
    options.clockSet = true;
    ASSERT_TRUE(pc::ParseClockText(time, &options.clock));
    ResetProgramState();
    if (greeted) HearGreeting();
    test::StartGraphics(options, false);
    std::int16_t buttons;
    MouseReset(&buttons);
    test::PaintNoise();
    before = test::Snapshot();
    x = 597;
    y = 42;
    size = 80;
    pc::ClearSpeakerLog();
  }

  // An earlier plot run of the same program showed a clock and took it away
  // at once, so the greeting has been heard.
  static void HearGreeting() {
    pc::MachineOptions options;
    options.callerCatchesExit = true;
    test::StartGraphics(options, false);
    std::int16_t buttons;
    MouseReset(&buttons);
    std::int16_t cx = 597, cy = 42, cs = 80;
    pc::AppendScriptText(kTakeAway);
    EXPECT_EQ(test::ExitStatusOf([&] { Clock(&cx, &cy, &cs); }), kReturned);
    EXPECT_EQ(Plays(kTuneA), 1);
    pc::StopMachine();
  }

  int Run(const std::string& script) {
    pc::AppendScriptText(script);
    return test::ExitStatusOf([&] { Clock(&x, &y, &size); });
  }

  int Pixel(int px, int py) const { return gfx::getpixel(px, py); }

  void ExpectScreenRestored() {
    EXPECT_TRUE(test::Snapshot() == before) << "the screen under the clock was not put back";
    EXPECT_EQ(pc::ImageMemoryInUse(), 0u);
    EXPECT_FALSE(pc::MousePointerVisible());
    EXPECT_EQ(gfx::getwritemode(), gfx::kCopyPut);
  }

  std::int16_t x = 0, y = 0, size = 0;
  Screen before;
};

// W = 80 centred at (597, 42): R1 = 32, R2 = 38, R3 = 40. The dial is drawn
// in exclusive-or, so where a minute tick meets its hour mark the shared
// pixel goes black again.
TEST_F(ClockTest, DialMarksAtTheirPlaces) {
  ASSERT_EQ(Run(""), 0);  // the clock is still up when the input runs out
  // The black face (557, 2)-(637, 82) over the noise.
  EXPECT_EQ(Pixel(557, 2), gfx::kBlack);
  EXPECT_EQ(Pixel(637, 82), gfx::kBlack);
  EXPECT_EQ(Pixel(556, 42), before[42 * 640 + 556]);
  EXPECT_EQ(Pixel(638, 42), before[42 * 640 + 638]);
  EXPECT_EQ(Pixel(597, 1), before[1 * 640 + 597]);
  EXPECT_EQ(Pixel(597, 83), before[83 * 640 + 597]);

  // 3 o'clock: the thick hour mark (629, 42)-(635, 42), the tick on to
  // (637, 42).
  for (int px = 629; px <= 635; ++px) {
    for (int py = 41; py <= 43; ++py) {
      if (px == 635 && py == 42) continue;
      EXPECT_EQ(Pixel(px, py), gfx::kLightBlue) << px << ", " << py;
    }
  }
  EXPECT_EQ(Pixel(635, 42), gfx::kBlack);
  EXPECT_EQ(Pixel(636, 42), gfx::kLightBlue);
  EXPECT_EQ(Pixel(637, 42), gfx::kLightBlue);
  EXPECT_EQ(Pixel(628, 42), gfx::kBlack);
  EXPECT_EQ(Pixel(636, 41), gfx::kBlack);

  // 12 o'clock, a pixel nearer the centre: (597, 11)-(597, 5), the tick on
  // to (597, 3).
  for (int py = 5; py <= 11; ++py) {
    for (int px = 596; px <= 598; ++px) {
      if (px == 597 && py == 5) continue;
      EXPECT_EQ(Pixel(px, py), gfx::kLightBlue) << px << ", " << py;
    }
  }
  EXPECT_EQ(Pixel(597, 5), gfx::kBlack);
  EXPECT_EQ(Pixel(597, 4), gfx::kLightBlue);
  EXPECT_EQ(Pixel(597, 3), gfx::kLightBlue);
  EXPECT_EQ(Pixel(597, 2), gfx::kBlack);
  EXPECT_EQ(Pixel(597, 12), gfx::kBlack);
}

// At 15:30 the hour hand points at entry 17 of the shortened table (29
// pixels): (625, 48), as at 3:30 in the morning. Entry 15 (the hour alone)
// would run along row 42, entry 18 end at (624, 50).
TEST_F(ClockTest, HourHandAtHalfPastThree) {
  ASSERT_EQ(Run(""), 0);
  const Screen afternoon = test::Snapshot();
  EXPECT_EQ(Pixel(625, 48), gfx::kBlue);
  EXPECT_EQ(Pixel(625, 47), gfx::kBlue);
  EXPECT_EQ(Pixel(626, 48), gfx::kBlack);
  EXPECT_EQ(Pixel(620, 42), gfx::kBlack);
  // The minute hand straight down to (597, 76), over the 6 o'clock mark
  // (73 to 79) in exclusive-or; the second hand's tip lies on its minute
  // tick (4 o'clock, (629, 60)-(631, 61)) the same way.
  EXPECT_EQ(Pixel(597, 72), gfx::kBlue);
  EXPECT_EQ(Pixel(597, 76), gfx::kLightBlue ^ gfx::kBlue);
  EXPECT_EQ(Pixel(597, 77), gfx::kLightBlue);
  EXPECT_EQ(Pixel(631, 61), gfx::kLightBlue ^ gfx::kBrown);
  EXPECT_EQ(shownHour, 15);
  EXPECT_EQ(shownMinute, 30);
  EXPECT_EQ(shownSecond, 20);

  Start("2024-03-14 03:30:20");
  ASSERT_EQ(Run(""), 0);
  EXPECT_TRUE(test::Snapshot() == afternoon);
}

// The date appears at the first change of second: weekday and day above
// the centre, month and year below, each on a strip cleared just before.
// At 14:59:45 no hand crosses a strip, so drawing the fields again over the
// clock changes nothing when the clock drew them right.
TEST_F(ClockTest, DateFieldsAfterTheFirstTick) {
  Start("2024-03-14 14:59:44");
  ASSERT_EQ(Run(""), 0);
  int lightBlue = 0;
  for (int py = 29; py <= 57; ++py) {
    for (int px = 576; px <= 620; ++px) lightBlue += Pixel(px, py) == gfx::kLightBlue;
  }
  EXPECT_EQ(lightBlue, 0) << "no date before the first tick";

  Start("2024-03-14 14:59:44");
  ASSERT_EQ(Run("wait 1500\n"), 0);
  EXPECT_EQ(shownSecond, 45);
  const Screen shown = test::Snapshot();
  gfx::setfillstyle(gfx::kSolidFill, gfx::kBlack);
  gfx::setcolor(gfx::kLightBlue);
  const struct {
    std::int16_t x, y;
    int strip;
    const char* text;
  } fields[] = {{577, 30, 16, "Th"}, {601, 30, 16, "14"}, {577, 50, 32, "3"}, {601, 50, 16, "124"}};
  for (const auto& f : fields) {
    gfx::bar(f.x - 1, f.y - 1, f.x + f.strip - 1, f.y + 7);
    gfx::outtextxy(f.x, f.y, f.text);
  }
  EXPECT_TRUE(test::Snapshot() == shown);
  // The year's third digit stands right of its cleared strip.
  int third = 0;
  for (int px = 617; px <= 624; ++px) third += Pixel(px, 50) == gfx::kLightBlue;
  EXPECT_GT(third, 0);
}

// One click a second: a 16969 Hz tone switched off again at once.
TEST_F(ClockTest, TicksOnceASecond) {
  ASSERT_EQ(Run("wait 3500\n"), 0);
  std::vector<std::int64_t> ticks;
  const std::vector<pc::SpeakerEvent>& log = pc::SpeakerLog();
  for (std::size_t i = 0; i < log.size(); ++i) {
    if (log[i].hz != kTickHz) continue;
    ticks.push_back(log[i].ms);
    ASSERT_LT(i + 1, log.size());
    EXPECT_EQ(log[i + 1], (pc::SpeakerEvent{log[i].ms, 0}));
  }
  ASSERT_EQ(ticks.size(), 3u);
  EXPECT_EQ(ticks[1] - ticks[0], 1000);
  EXPECT_EQ(ticks[2] - ticks[1], 1000);
  EXPECT_EQ(shownSecond, 23);
}

struct LimitCase {
  const char* name;
  pc::Adapter adapter;
  std::int16_t x, y, size;
  const char* keys;
  std::int16_t wantX, wantY, wantSize;
  int beepShort, tuneB;
};

// Each case ends with the menu's "Do not fix clock", which must give back
// the screen whatever moves came before.
const LimitCase kLimits[] = {
    {"page down on the smallest", pc::Adapter::kVga, 597, 42, 40, "key PgDn", 597, 42, 40, 1, 0},
    {"page up on the largest", pc::Adapter::kVga, 320, 240, 239, "key PgUp", 320, 240, 239, 0, 1},
    {"page up on the largest, EGA", pc::Adapter::kEga, 320, 175, 224, "key PgUp", 320, 175, 224, 0,
     1},
    {"too small on entry", pc::Adapter::kVga, 597, 42, 30, "", 597, 42, 40, 1, 0},
    {"up past the top", pc::Adapter::kVga, 597, 42, 80, "key Up", 597, 41, 80, 0, 0},
    {"right past the edge", pc::Adapter::kVga, 597, 42, 80, "key Right", 598, 42, 80, 0, 0},
    // A larger clock no longer fits there: its centre moves in silently.
    {"page up near the edge", pc::Adapter::kVga, 597, 42, 80, "key PgUp", 594, 45, 88, 0, 0},
    {"down by a tenth", pc::Adapter::kVga, 300, 200, 80, "key Down", 300, 220, 80, 0, 0},
    {"left by a tenth", pc::Adapter::kVga, 300, 200, 80, "key Left", 270, 200, 80, 0, 0},
    {"page down by a tenth", pc::Adapter::kVga, 300, 200, 80, "key PgDn", 300, 200, 72, 0, 0},
    {"other keys", pc::Adapter::kVga, 300, 200, 80, "key Home\ntype a", 300, 200, 80, 0, 0},
};

TEST_F(ClockTest, MovesAndSizesWithTheirLimitsAndCues) {
  for (const LimitCase& c : kLimits) {
    SCOPED_TRACE(c.name);
    pc::MachineOptions options;
    options.adapter = c.adapter;
    Start("2024-03-14 15:30:20", options);
    x = c.x;
    y = c.y;
    size = c.size;
    ASSERT_EQ(Run(std::string(c.keys) + "\n" + kTakeAway), kReturned);
    EXPECT_EQ(x, c.wantX);
    EXPECT_EQ(y, c.wantY);
    EXPECT_EQ(size, c.wantSize);
    EXPECT_EQ(Plays(kBeepShort), c.beepShort);
    EXPECT_EQ(Plays(kTuneB), c.tuneB);
    ExpectScreenRestored();
  }
}

// A small clock's date reaches past its square: the one-pixel margin of the
// strips on the left and the year's third and fourth digits on the right.
// Once the date has been drawn, taking the clock away, moving it or
// resizing it still gives the screen back pixel for pixel, at the screen's
// edges too.
TEST_F(ClockTest, ASmallClockGivesBackWhereItsDateReached) {
  struct SmallCase {
    const char* name;
    const char* time;
    std::int16_t x, y, size;
    const char* keys;
  };
  const SmallCase cases[] = {
      {"three-digit year", "2026-12-12 10:00:00", 597, 42, 40, ""},
      {"four-digit year", "2900-01-01 10:00:00", 597, 42, 40, ""},
      {"against the right edge", "2026-12-12 10:00:00", 618, 42, 40, "key Right\nwait 1100"},
      {"against the left edge", "2026-12-12 10:00:00", 21, 300, 40, "key Left\nwait 1100"},
      {"moved after the date", "2026-12-12 10:00:00", 300, 200, 40, "key Down\nwait 1100"},
      {"made larger after the date", "2026-12-12 10:00:00", 300, 200, 40, "key PgUp\nwait 1100"},
      {"made smaller after the date", "2026-12-12 10:00:00", 300, 200, 48, "key PgDn\nwait 1100"},
  };
  for (const SmallCase& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.time);
    x = c.x;
    y = c.y;
    size = c.size;
    ASSERT_EQ(Run("wait 1100\n" + std::string(c.keys) + "\n" + kTakeAway), kReturned);
    ExpectScreenRestored();
  }
}

// With the left button down the clock follows the pointer, clicking at
// 777 Hz each time it is rebuilt.
TEST_F(ClockTest, FollowsTheMouseWhileTheLeftButtonIsDown) {
  ASSERT_EQ(Run("move 300 200\ndown left\nmove 320 220\nwait 20\nmove 100 30\nwait 20\nup\n" +
                std::string(kTakeAway)),
            kReturned);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 41);  // moved in from 30
  EXPECT_GT(Plays({777, 0}), 1);
  ExpectScreenRestored();
}

// The greeting sounds once in a program run: not again after a move, nor
// for the next clock.
TEST_F(ClockTest, GreetingOncePerProgramRun) {
  Start("2024-03-14 15:30:20", {}, false);
  ASSERT_EQ(Run("key Right\n" + std::string(kTakeAway)), kReturned);
  EXPECT_EQ(Plays(kTuneA), 1);
  EXPECT_TRUE(clockTunePlayed);
  ASSERT_EQ(Run(kTakeAway), kReturned);
  EXPECT_EQ(Plays(kTuneA), 1);
}

// The right button opens the menu where the pointer was; rows "Do not fix
// clock" and "Fix clock on screen" make it 200 x 28. Its frame is drawn in
// copy mode although the clock's lines are exclusive-or.
TEST_F(ClockTest, MenuAtThePointer) {
  ASSERT_EQ(Run("move 300 200\ndown right\nwait 20\nup\n"), 0);  // input ends at the menu
  for (int px = 301; px < 500; ++px) ASSERT_EQ(Pixel(px, 200), gfx::kWhite) << px;
  for (int px = 300; px <= 500; ++px) ASSERT_EQ(Pixel(px, 228), gfx::kDarkGray) << px;
  EXPECT_EQ(Pixel(300, 214), gfx::kLightGray);
}

// A fixed clock stays as a still picture; the next clock starts at the same
// place, draws over it, and "Do not fix clock" brings the picture back.
TEST_F(ClockTest, FixedClockUnderTheNextOne) {
  ASSERT_EQ(Run(kFix), kReturned);
  const Screen fixed = test::Snapshot();
  EXPECT_FALSE(fixed == before);
  EXPECT_EQ(Pixel(557, 2), gfx::kBlack);
  EXPECT_EQ(pc::ImageMemoryInUse(), 0u);
  EXPECT_EQ(gfx::getwritemode(), gfx::kCopyPut);

  ASSERT_EQ(Run("clock 2024-03-14 18:47:05\nwait 1500\n" + std::string(kTakeAway)), kReturned);
  EXPECT_EQ(shownHour, 18);  // it drew its own hands
  EXPECT_EQ(shownMinute, 47);
  EXPECT_TRUE(test::Snapshot() == fixed);
}

// No memory for the background: the report names the clock, and the
// program ends with status 1 once a key is pressed.
TEST_F(ClockTest, OutOfMemoryNamesClock) {
  pc::MachineOptions options;
  options.imageMemory = gfx::imagesize(557, 2, 637, 82) - 1;
  Start("2024-03-14 15:30:20", options);
  ASSERT_EQ(Run(""), 1);  // stopped at the report's key
  const Screen reported = test::Snapshot();

  Start();
  ASSERT_EQ(test::ExitStatusOf([] { OutOfMemory("Clock"); }), 1);
  EXPECT_TRUE(test::Snapshot() == reported);

  Start("2024-03-14 15:30:20", options);
  EXPECT_EQ(Run("wait 1000\nkey Esc\nkey Enter\n"), 1);
}

}  // namespace
}  // namespace ploterra
