// Tests of the sound cues: each cue's speaker log in virtual time, sweeps,
// tunes, and a tone that was already sounding.
#include "ui/sound.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/backends/headless/headless.h"
#include "platform/machine/backend.h"
#include "platform/machine/machine.h"

namespace ploterra {
namespace {

using Log = std::vector<pc::SpeakerEvent>;

// The log of one cue played from virtual time 0 on a fresh machine.
Log Play(void (*cue)()) {
  pc::StartHeadless();
  cue();
  return pc::SpeakerLog();
}

// Sweeps glide without a switch-off between steps; every cue starts after
// the silent 1 ms opening.
TEST(SoundCues, SweepsAreExact) {
  EXPECT_EQ(Play(BeepShort), (Log{{1, 1300}, {16, 1400}, {26, 1500}, {31, 0}}));
  EXPECT_EQ(Play(BeepRising),
            (Log{{1, 600}, {26, 1200}, {46, 2400}, {61, 4800}, {71, 9600}, {76, 0}}));
  EXPECT_EQ(Play(BeepWarble), (Log{{1, 300},
                                   {41, 350},
                                   {71, 400},
                                   {91, 450},
                                   {101, 400},
                                   {121, 350},
                                   {151, 300},
                                   {191, 0}}));
}

// Tunes switch off after every note, so repeated notes stay two notes.
TEST(SoundCues, TunesSeparateEveryNote) {
  const struct {
    void (*cue)();
    int notes;
    int length;
  } tunes[] = {{PlayTuneA, 12, 661}, {PlayTuneB, 16, 992}};
  for (const auto& t : tunes) {
    const Log log = Play(t.cue);
    ASSERT_EQ(log.size(), 2u * t.notes);
    for (int i = 0; i < t.notes; ++i) {
      EXPECT_GT(log[2 * i].hz, 0);
      EXPECT_EQ(log[2 * i + 1].hz, 0);
      EXPECT_EQ(log[2 * i + 1].ms, i + 1 < t.notes ? log[2 * i + 2].ms : t.length);
    }
    EXPECT_EQ(log.front().ms, 1);
  }
  const Log b = Play(PlayTuneB);
  EXPECT_EQ(b[0], (pc::SpeakerEvent{1, 524}));
  EXPECT_EQ(b[2], (pc::SpeakerEvent{56, 524}));
  EXPECT_EQ(b[26], (pc::SpeakerEvent{716, 588}));
  EXPECT_EQ(b[30], (pc::SpeakerEvent{770, 524}));
}

// A tone that was sounding goes on through the silent opening (1 Hz is
// ignored), is replaced by the cue, and the cue leaves the speaker off.
TEST(SoundCues, ACueTakesOverASoundingToneAndEndsSilent) {
  pc::StartHeadless();
  pc::Sound(777);
  BeepShort();
  BeepShort();
  EXPECT_EQ(pc::SpeakerLog(), (Log{{0, 777},
                                   {1, 1300},
                                   {16, 1400},
                                   {26, 1500},
                                   {31, 0},
                                   {32, 1300},
                                   {47, 1400},
                                   {57, 1500},
                                   {62, 0}}));
  EXPECT_EQ(pc::SpeakerHz(), 0);
}

}  // namespace
}  // namespace ploterra
