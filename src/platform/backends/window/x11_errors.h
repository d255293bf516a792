// Keeps a harmless X error from ending the program on an X11 display (see
// x11_errors.cpp).
#pragma once

namespace ploterra::pc {

// Installs the error handler; call before SDL starts its video. Idempotent.
void IgnoreLateWakeupErrors();

}  // namespace ploterra::pc
