// The five sound cues. Each plays its whole sound, leaves the speaker off
// and returns.
#pragma once

namespace ploterra {

void PlayTuneA();   // 12 notes, 661 ms
void PlayTuneB();   // 16 notes, 992 ms
void BeepRising();  // 76 ms
void BeepShort();   // 31 ms
void BeepWarble();  // 191 ms

}  // namespace ploterra
