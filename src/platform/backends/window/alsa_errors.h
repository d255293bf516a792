// Keeps the ALSA library's own error lines off standard error (see
// alsa_errors.cpp).
#pragma once

namespace ploterra::pc {

// Gives the ALSA library, when the machine has it, an error handler that
// prints nothing; call before SDL opens its audio. Idempotent.
void QuietAlsaErrors();

}  // namespace ploterra::pc
