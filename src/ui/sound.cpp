// The five sound cues on the speaker. Every cue opens with a 1 Hz request,
// which the speaker ignores, and a 1 ms wait: a silent gap that keeps two
// cues played back to back apart. Tunes switch the speaker off after every
// note, so repeated notes are heard as separate notes; sweeps glide from
// step to step and switch off once at the end.
#include "ui/sound.h"

#include <initializer_list>

#include "platform/machine/machine.h"

namespace ploterra {
namespace {

struct Step {
  int hz;
  int ms;
};

void Opening() {
  pc::Sound(1);
  pc::Delay(1);
}

void PlayNotes(std::initializer_list<Step> notes) {
  Opening();
  for (const Step& note : notes) {
    pc::Sound(note.hz);
    pc::Delay(note.ms);
    pc::NoSound();
  }
}

void PlaySweep(std::initializer_list<Step> steps) {
  Opening();
  for (const Step& step : steps) {
    pc::Sound(step.hz);
    pc::Delay(step.ms);
  }
  pc::NoSound();
}

}  // namespace

void PlayTuneA() {
  PlayNotes({{660, 55},
             {698, 55},
             {660, 55},
             {330, 55},
             {416, 55},
             {494, 55},
             {588, 55},
             {524, 55},
             {494, 55},
             {440, 55},
             {524, 55},
             {660, 55}});
}

void PlayTuneB() {
  PlayNotes({{524, 55},
             {524, 55},
             {784, 55},
             {784, 55},
             {880, 55},
             {880, 55},
             {784, 55},
             {784, 55},
             {698, 55},
             {698, 55},
             {660, 55},
             {660, 55},
             {588, 55},
             {588, 27},
             {660, 27},
             {524, 222}});
}

void BeepRising() {
  PlaySweep({{600, 25}, {1200, 20}, {2400, 15}, {4800, 10}, {9600, 5}});
}

void BeepShort() {
  PlaySweep({{1300, 15}, {1400, 10}, {1500, 5}});
}

void BeepWarble() {
  PlaySweep({{300, 40}, {350, 30}, {400, 20}, {450, 10}, {400, 20}, {350, 30}, {300, 40}});
}

}  // namespace ploterra
