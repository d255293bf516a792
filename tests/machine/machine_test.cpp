// The devices on the headless machine: keyboard, idle polls and virtual
// time, script lines taking effect in order, speaker log, calendar clock.
#include "platform/machine/machine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/backends/headless/headless.h"
#include "platform/machine/backend.h"
#include "platform/startup/machine_setup.h"

namespace ploterra::pc {
namespace {

class MachineTest : public ::testing::Test {
 protected:
  void SetUp() override { StartHeadless(); }
  void TearDown() override { StopMachine(); }
};

int ExitStatusOf(void (*action)()) {
  try {
    action();
  } catch (const ProgramExit& exit) {
    return exit.status;
  }
  return -1;
}

TEST_F(MachineTest, KeysComeInOrderExtendedKeysAsTwoCodes) {
  AppendScriptText("type a 1\nkey F10\nkey Up\nkey Del\nkey 200\nkey Space\nkey Tab\nkey Esc\n");
  std::vector<int> codes;
  for (int i = 0; i < 13; ++i) codes.push_back(ReadKey());
  EXPECT_EQ(codes, (std::vector<int>{'a', ' ', '1', 0, 68, 0, 72, 0, 83, 200, 32, 9, 27}));
  EXPECT_EQ(ExitStatusOf([] { ReadKey(); }), 0);
}

// The keys of a type line are the screen font's codes of its characters,
// as the window and the page give them (and the recorder writes them).
TEST_F(MachineTest, TypedCharactersComeAsTheScreenFontsCodes) {
  AppendScriptText("type caf\xC3\xA9 \xC2\xB1\n");
  std::vector<int> codes;
  for (int i = 0; i < 6; ++i) codes.push_back(ReadKey());
  EXPECT_EQ(codes, (std::vector<int>{'c', 'a', 'f', 130, ' ', 241}));
}

TEST_F(MachineTest, KeyWaitingLeavesTheKeyInTheBuffer) {
  AddKey(kEnter);
  EXPECT_TRUE(KeyWaiting());
  EXPECT_TRUE(KeyWaiting());
  EXPECT_EQ(ReadKey(), kEnter);
}

TEST_F(MachineTest, IdlePollsAdvanceOneMillisecondAndEndTheRunWhenTheScriptIsOut) {
  EXPECT_FALSE(KeyWaiting());
  EXPECT_EQ(VirtualMilliseconds(), 1);
  // A wait is not a poll: it neither counts nor breaks the idle run.
  Delay(250);
  EXPECT_EQ(VirtualMilliseconds(), 251);
  EXPECT_EQ(IdlePolls(), 1);
  EXPECT_FALSE(KeyWaiting());
  EXPECT_EQ(IdlePolls(), 2);
  EXPECT_EQ(VirtualMilliseconds(), 252);
  EXPECT_EQ(ExitStatusOf([] { KeyWaiting(); }), 0);
}

TEST_F(MachineTest, AWaitLineHoldsBackTheNextLineForItsTime) {
  AppendScriptText("wait 100\nkey Enter\n");
  EXPECT_EQ(ReadKey(), kEnter);
  EXPECT_EQ(VirtualMilliseconds(), 100);
}

TEST_F(MachineTest, AShotWaitsUntilTheProgramIsIdle) {
  std::string path = ::testing::TempDir() + "machine_test_shot.png";
  std::remove(path.c_str());
  // The wait leaves the program idle just before the key arrives.
  AppendScriptText("wait 5\ntype a\nshot " + path + "\n");
  auto exists = [&] { return std::ifstream(path).good(); };
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_FALSE(KeyWaiting());
  EXPECT_FALSE(KeyWaiting());
  EXPECT_FALSE(exists()) << "taken before the program was idle";
  EXPECT_EQ(ExitStatusOf([] { KeyWaiting(); }), 0);
  EXPECT_TRUE(exists());
  EXPECT_TRUE(ScriptFinished());
  std::remove(path.c_str());
}

TEST_F(MachineTest, AShotThatCannotBeWrittenEndsTheRunWithStatus2) {
  AppendScriptText("shot /nonexistent-dir/x.png\n");
  EXPECT_EQ(ExitStatusOf([] {
              for (;;) KeyWaiting();
            }),
            2);
}

// A mouse line takes effect at its time, whether or not the program reads
// the mouse, and the lines after it keep their times.
TEST_F(MachineTest, AMouseLineTakesEffectAtItsTime) {
  MouseBlock block{0, 0, 0, 0};
  MouseInterrupt(&block);
  AppendScriptText("wait 10\nclick 10 20\nmove 30 40\nwait 5\nkey Esc\n");
  EXPECT_EQ(ReadKey(), kEsc);
  EXPECT_EQ(VirtualMilliseconds(), 15);
  int x = 0, y = 0;
  MousePointer(&x, &y);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 40);
}

// A wait counts from when the line before it was due: a program busy in a
// long wait of its own finds every line due by then when it looks again.
TEST_F(MachineTest, LinesKeepTheirTimesThroughTheProgramsOwnWaits) {
  AppendScriptText("wait 100\ntype a\nwait 50\ntype b\nwait 200\ntype c\n");
  Delay(300);
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_EQ(ReadKey(), 'b');
  EXPECT_FALSE(KeyWaiting());
  EXPECT_EQ(ReadKey(), 'c');
  EXPECT_EQ(VirtualMilliseconds(), 350);
}

// A sync holds the script until the program has read the keys before it and
// has found nothing in two polls in a row.
TEST_F(MachineTest, ASyncWaitsForTheKeysToBeReadAndTheProgramToBeIdle) {
  AppendScriptText("type ab\nsync\nkey Esc\n");
  MouseBlock block{0, 0, 0, 0};
  MouseInterrupt(&block);
  for (int i = 0; i < 5; ++i) {
    block = {3, 0, 0, 0};
    MouseInterrupt(&block);  // idle polls, but the keys wait unread
  }
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_EQ(ReadKey(), 'b');
  EXPECT_FALSE(KeyWaiting());
  EXPECT_FALSE(KeyWaiting());
  EXPECT_EQ(ReadKey(), kEsc);
}

TEST_F(MachineTest, EveryPressAndReleaseIsSeenByStatusReads) {
  MouseBlock block{0, 0, 0, 0};
  MouseInterrupt(&block);
  // The program is watching the mouse when the lines come.
  block = {3, 0, 0, 0};
  MouseInterrupt(&block);
  std::vector<int> masks{block.buttons};
  AppendScriptText("click 5 6 right\ndown left\nup\n");
  try {
    for (;;) {
      block = {3, 0, 0, 0};
      MouseInterrupt(&block);
      if (masks.back() != block.buttons) masks.push_back(block.buttons);
    }
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, 0);
  }
  EXPECT_EQ(masks, (std::vector<int>{0, 2, 0, 1, 0}));
}

TEST_F(MachineTest, SpeakerLogsOnlyChangesAndIgnoresLowFrequencies) {
  Sound(18);
  Sound(440);
  Delay(10);
  Sound(440);
  Sound(5);
  Sound(880);
  Delay(20);
  NoSound();
  NoSound();
  ASSERT_EQ(SpeakerLog().size(), 3u);
  EXPECT_EQ(SpeakerLog()[0].ms, 0);
  EXPECT_EQ(SpeakerLog()[0].hz, 440);
  EXPECT_EQ(SpeakerLog()[1].ms, 10);
  EXPECT_EQ(SpeakerLog()[1].hz, 880);
  EXPECT_EQ(SpeakerLog()[2].ms, 30);
  EXPECT_EQ(SpeakerLog()[2].hz, 0);
  EXPECT_EQ(SpeakerHz(), 0);
}

TEST(SpeakerLogFile, OneLinePerChange) {
  std::string path = ::testing::TempDir() + "machine_test_speaker.log";
  MachineOptions options;
  options.speakerLogPath = path;
  StartHeadless(options);
  Sound(1000);
  Delay(31);
  Sound(19);
  Delay(4);
  StopMachine();  // a tone still on is switched off at the stop
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_EQ(text.str(), "0 1000\n31 19\n35 off\n");
  std::remove(path.c_str());
}

TEST(MachineStop, BringsTheDevicesBackToPowerOn) {
  StartHeadless();
  AddKey('x');
  AddButtons(1);
  Sound(500);
  MouseBlock block{2, 0, 0, 0};
  MouseInterrupt(&block);
  StopMachine();
  EXPECT_FALSE(MachineRunning());
  EXPECT_EQ(SpeakerHz(), 0);
  StartHeadless();
  AppendScriptText("type y\n");
  EXPECT_EQ(ReadKey(), 'y');
  block = {3, 0, 0, 0};
  MouseInterrupt(&block);
  EXPECT_EQ(block.buttons, 0);
  StopMachine();
}

struct BrokenDown {
  const char* text;
  std::int64_t seconds;
  LocalTime time;
};

TEST(Clock, BreakDownFollowsTheCalendar) {
  const BrokenDown table[] = {
      {"1970-01-01 00:00:00", 0, {0, 0, 0, 1, 0, 70, 4}},
      {"1990-12-31 23:59:59", 662687999, {59, 59, 23, 31, 11, 90, 1}},
      {"2000-02-29 12:34:56", 951827696, {56, 34, 12, 29, 1, 100, 2}},
      {"2000-03-01 00:00:00", 951868800, {0, 0, 0, 1, 2, 100, 3}},
      {"2100-03-01 00:00:00", 4107542400, {0, 0, 0, 1, 2, 200, 1}},
  };
  for (const BrokenDown& row : table) {
    SCOPED_TRACE(row.text);
    std::int64_t parsed = -1;
    ASSERT_TRUE(ParseClockText(row.text, &parsed));
    EXPECT_EQ(parsed, row.seconds);
    LocalTime t = BreakDown(row.seconds);
    EXPECT_EQ(t.second, row.time.second);
    EXPECT_EQ(t.minute, row.time.minute);
    EXPECT_EQ(t.hour, row.time.hour);
    EXPECT_EQ(t.day, row.time.day);
    EXPECT_EQ(t.month, row.time.month);
    EXPECT_EQ(t.year, row.time.year);
    EXPECT_EQ(t.weekday, row.time.weekday);
  }
}

TEST(Clock, StartsAtTheOptionAndFollowsVirtualTimeAndClockLines) {
  MachineOptions options;
  ASSERT_TRUE(ParseClockText("2024-05-06 07:08:09", &options.clock));
  options.clockSet = true;
  StartHeadless(options);
  std::int64_t start = options.clock;
  EXPECT_EQ(CalendarTime(), start);
  Delay(999);
  EXPECT_EQ(CalendarTime(), start);
  Delay(1);
  EXPECT_EQ(CalendarTime(), start + 1);
  AppendScriptText("clock 2030-01-01 00:00:00\nkey Enter\n");
  EXPECT_EQ(ReadKey(), kEnter);
  std::int64_t later = 0;
  ASSERT_TRUE(ParseClockText("2030-01-01 00:00:00", &later));
  EXPECT_EQ(CalendarTime(), later);
  Delay(2500);
  EXPECT_EQ(CalendarTime(), later + 2);
  StopMachine();
}

TEST(Console, HeadlessKeysComeFromTheScript) {
  StartHeadless();
  AppendScriptText("type 3\n");
  ConsolePrintf("%s %d\n", "Enter number of curve", 6);
  EXPECT_EQ(ConsoleReadKey(), '3');
  EXPECT_EQ(ExitStatusOf([] { ConsoleReadKey(); }), 0);
  StopMachine();
}

}  // namespace
}  // namespace ploterra::pc
