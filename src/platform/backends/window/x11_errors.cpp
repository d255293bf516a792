// An X error handler that drops one harmless error and leaves every other
// to Xlib's own handler (which reports it and ends the process).
//
// SDL wakes its event wait by sending a message to the window over a second
// connection to the X server. The server may take that message after the
// window has been destroyed on the first connection, when the program ends;
// the "BadWindow" error for it is then read back when SDL closes the second
// connection, and Xlib's default handler ends the process from inside
// SDL_Quit, so that the program's own exit status is lost. Nothing of the
// program's is at stake in that message, so its error is dropped. Limits:
// any "BadWindow" error of a sent event is dropped, whoever sent it; the
// program sends none of its own.
#include "platform/backends/window/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace ploterra::pc {
namespace {

XErrorHandler xlibHandler = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return xlibHandler != nullptr ? xlibHandler(display, error) : 0;
}

}  // namespace

void IgnoreLateWakeupErrors() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  // SDL keeps the handler it finds and hands it every error; it puts it
  // back before it closes its connections, where the error shows up.
  xlibHandler = XSetErrorHandler(&OnXError);
}

}  // namespace ploterra::pc
