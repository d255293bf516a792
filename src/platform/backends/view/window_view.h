// How the window shows the screen: where the picture sits in the window,
// window pixels to screen pixels and back, the palette-index framebuffer as
// ARGB pixels, the arrow pointer drawn over them, and which part of the
// window a change of the screen touches. Pure functions, no SDL.
//
// The picture always has the 4:3 shape of a 640 x 480 monitor (the 640 x 350
// mode is stretched to it, as its monitor did) and is enlarged by the
// largest whole factor that fits the window, centred; a window smaller than
// 640 x 480 gets the picture shrunk to fit instead. Screens whose rows do
// not divide the picture's height evenly (the 350-row graphics mode, the
// 400-row text mode) are enlarged smoothly in height, so that every row is
// as thick as every other.
//
// A room of the backends (platform/backends/*): the picture as a window or a
// canvas shows it. Backends include the graphics, machine and files rooms
// and the backends' view and terminal; never the start-up, which chooses
// among them.
#pragma once

#include <cstdint>

#include "platform/graphics/framebuffer.h"

namespace ploterra::pc {

inline constexpr int kPictureWidth = 640;  // the picture's shape, in logical pixels
inline constexpr int kPictureHeight = 480;

// The window scale: `requested` (0: the largest that fits, at most 4)
// lowered to the largest whole scale whose 640 x 480 multiple fits the
// display's usable area, at least 1. *lowered tells whether a requested
// scale was lowered. A display of unknown size (0 x 0) fits any scale.
int ChooseWindowScale(int requested, int usableWidth, int usableHeight, bool* lowered);

// The picture's rectangle in window pixels.
struct Placement {
  int x = 0;
  int y = 0;
  int width = kPictureWidth;
  int height = kPictureHeight;
};
Placement PlacePicture(int windowWidth, int windowHeight);

// A rectangle of pixels; empty when width or height is 0.
struct Area {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
};
// The smallest area holding both.
Area Union(const Area& a, const Area& b);
// The area where two screens of width x height palette indices differ.
Area ChangedArea(const std::uint8_t* before, const std::uint8_t* after, int width, int height);
// The pixels the arrow pointer with its tip at (x, y) covers on the screen.
Area PointerArrowArea(int x, int y, int width, int height);

// The screen pixel under a window position, clamped to the screen.
void WindowToScreen(const Placement& placement, int screenWidth, int screenHeight, int windowX,
                    int windowY, int* x, int* y);
// The first window pixel that WindowToScreen maps to screen pixel (x, y).
void ScreenToWindow(const Placement& placement, int screenWidth, int screenHeight, int x, int y,
                    int* windowX, int* windowY);

// The window pixels that show screen pixels of `screenArea`: those that
// WindowToScreen maps into it (none, when the picture is shrunk so far that
// the area falls between window pixels).
Area WindowArea(const Placement& placement, int screenWidth, int screenHeight,
                const Area& screenArea);

// The framebuffer's rows as opaque ARGB; index 0 shows the background
// colour. pitch counts pixels.
void ConvertToArgb(const gfx::Framebuffer& framebuffer, std::uint32_t* pixels, int pitch);
// The same for `area` only; pixels holds the whole screen.
void ConvertToArgb(const gfx::Framebuffer& framebuffer, const Area& area, std::uint32_t* pixels,
                   int pitch);

// The window pixels of `windowArea`, each the pixel of `screen` (the screen's
// ARGB picture) that WindowToScreen maps it to, into out: out[0] is window
// pixel (windowArea.x, windowArea.y), rows outPitch pixels apart.
void ScaleToWindow(const Placement& placement, int screenWidth, int screenHeight,
                   const std::uint32_t* screen, int screenPitch, const Area& windowArea,
                   std::uint32_t* out, int outPitch);

// How window row `pictureRow` of a picture `pictureHeight` rows high shows
// a screen of `screenHeight` rows: screen row `first`, and, where the
// window row straddles two screen rows, the share (out of 256) of row
// first + 1. Nearest rows when the picture is a whole multiple of the
// screen or smaller than it; otherwise each screen row covers exactly
// pictureHeight / screenHeight window rows in all.
struct RowBlend {
  int first = 0;
  int nextShare = 0;
};
RowBlend BlendRow(int screenHeight, int pictureHeight, int pictureRow);

// The arrow pointer (white, black outline) with its tip at (x, y), clipped
// to width x height.
void DrawPointerArrow(std::uint32_t* pixels, int pitch, int width, int height, int x, int y);

}  // namespace ploterra::pc
