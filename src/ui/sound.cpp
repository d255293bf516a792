#include "ui/sound.h"

namespace ploterra {
void PlayTuneA() {}
void PlayTuneB() {}
void BeepRising() {}
void BeepShort() {}
void BeepWarble() {}
}  // namespace ploterra
