// Whether a window manager is there to make the window full screen (see
// x11_window_manager.cpp).
#pragma once

struct SDL_Window;

namespace ploterra::pc {

// True when the window's display has a window manager that takes the
// full-screen state (or the window is not on X11, where the display server
// does it itself); false on an X display without one.
bool WindowManagerTakesFullScreen(SDL_Window* window);

}  // namespace ploterra::pc
