// How the window shows the screen: where the picture sits in the window,
// window pixels to screen pixels and back, the palette-index framebuffer as
// ARGB pixels, and the arrow pointer drawn over them. Pure functions, no SDL.
//
// The picture always has the 4:3 shape of a 640 x 480 monitor (the 640 x 350
// mode is stretched to it, as its monitor did) and is enlarged by the
// largest whole factor that fits the window, centred; a window smaller than
// 640 x 480 gets the picture shrunk to fit instead.
#pragma once

#include <cstdint>

#include "platform/framebuffer.h"

namespace ploterra::pc {

inline constexpr int kPictureWidth = 640;  // the picture's shape, in logical pixels
inline constexpr int kPictureHeight = 480;

// The picture's rectangle in window pixels.
struct Placement {
  int x = 0;
  int y = 0;
  int width = kPictureWidth;
  int height = kPictureHeight;
};
Placement PlacePicture(int windowWidth, int windowHeight);

// The screen pixel under a window position, clamped to the screen.
void WindowToScreen(const Placement& placement, int screenWidth, int screenHeight, int windowX,
                    int windowY, int* x, int* y);
// The first window pixel that WindowToScreen maps to screen pixel (x, y).
void ScreenToWindow(const Placement& placement, int screenWidth, int screenHeight, int x, int y,
                    int* windowX, int* windowY);

// The framebuffer's rows as opaque ARGB; index 0 shows the background
// colour. pitch counts pixels.
void ConvertToArgb(const gfx::Framebuffer& framebuffer, std::uint32_t* pixels, int pitch);

// The arrow pointer (white, black outline) with its tip at (x, y), clipped
// to width x height.
void DrawPointerArrow(std::uint32_t* pixels, int pitch, int width, int height, int x, int y);

}  // namespace ploterra::pc
