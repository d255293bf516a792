// On X11 a window is made full screen by asking the window manager
// (_NET_WM_STATE_FULLSCREEN); on a display without one nobody answers,
// while SDL takes the display's size for the window's, so that the picture
// would be placed for a window the user does not have. The window backend
// asks here first and, without a window manager that takes the state, moves
// and sizes the window over the display itself.
//
// A window manager that follows the desktop conventions names itself on
// the root window (_NET_SUPPORTING_WM_CHECK) and lists the states it takes
// (_NET_SUPPORTED). Limits: a window manager that has ended without taking
// its name off the root window still counts; one that takes the state
// without listing it does not, and gets the window sized by hand.
#include "platform/backends/window/x11_window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <vector>

namespace ploterra::pc {
namespace {

// The root window's property `name` as a list of 32-bit items of `type`;
// empty when it is not there.
std::vector<unsigned long> ReadRootList(Display* display, const char* name, Atom type) {
  std::vector<unsigned long> list;
  const Atom property = XInternAtom(display, name, True);
  if (property == None) return list;  // nobody has ever named it
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 4096, False, type,
                         &actualType, &format, &count, &after, &data) != Success) {
    return list;
  }
  if (actualType == type && format == 32 && data != nullptr) {
    // Xlib hands 32-bit items over as longs.
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    list.assign(items, items + count);
  }
  if (data != nullptr) XFree(data);
  return list;
}

}  // namespace

bool WindowManagerTakesFullScreen(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return true;
  }
  Display* display = info.info.x11.display;
  const std::vector<unsigned long> named =
      ReadRootList(display, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  if (named.empty() || named.front() == None) return false;
  const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
  if (fullScreen == None) return false;
  const std::vector<unsigned long> states = ReadRootList(display, "_NET_SUPPORTED", XA_ATOM);
  return std::find(states.begin(), states.end(), fullScreen) != states.end();
}

}  // namespace ploterra::pc
