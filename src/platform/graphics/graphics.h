// The graphics library of the emulated PC: a 16-colour screen of palette
// indices with the drawing operations the plotter uses.
//
// The graphics room (platform/graphics): this library, the framebuffer it
// draws into, the font, image memory and the text screen. It is the bottom
// of the platform and includes only its own room; what it needs of the
// machine (the adapter, a word on a change of mode) is declared in
// adapter.h and defined by the machine.
//
// Coordinates are pixels, x to the right and y downwards, relative to the
// viewport's top left corner; every end point and corner is inclusive. With
// clipping on (the plotter always sets it) nothing is drawn outside the
// viewport; nothing is ever drawn outside the screen.
//
// Write modes (copy, exclusive-or) apply to line() and rectangle() only;
// bar(), putpixel() and text always replace pixels. putimage() has its own
// operation argument.
//
// Text uses one 8 x 8 bitmap font of all 256 characters (code page 437:
// 219 is the full block, 188 the double-line lower right corner). Only the
// glyph's set pixels are drawn. Horizontal text runs left to right; vertical
// text is turned a quarter turn anticlockwise and reads bottom to top. The
// justification places the drawn text block (w x h pixels: 8n x 8
// horizontally, 8 x 8n vertically, times the size) around the point: left
// puts its left column at x, centre at x - w/2, right ends it at x - 1; top
// puts its top row at y, middle at y - h/2, bottom ends it at y - 1.
//
// Images (imagesize/getimage/putimage) use this byte layout, little-endian:
//   u16 width - 1, u16 height - 1,
//   height rows, each four plane sections of B = ceil(width / 8) bytes,
//   plane 3 first; plane p holds bit p of each pixel's colour, 8 pixels a
//   byte, the leftmost pixel in the high bit, unused low bits zero;
//   then 2 trailing bytes (zero).
// So an image of w x h pixels takes 6 + 4 * ceil(w / 8) * h bytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ploterra::gfx {

// Colours of the standard 16-colour palette.
enum : int {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLightGray = 7,
  kDarkGray = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kWhite = 15,
};

// Drivers and modes. Detection picks the VGA driver unless the machine's
// adapter is set to EGA (or to none, when initialisation fails).
inline constexpr int kDetect = 0;
inline constexpr int kEgaDriver = 3;
inline constexpr int kVgaDriver = 9;
inline constexpr int kEgaHiMode = 1;  // 640 x 350, aspect 7750 / 10000
inline constexpr int kVgaHiMode = 2;  // 640 x 480, aspect 10000 / 10000

// Result codes.
inline constexpr int kGrOk = 0;
inline constexpr int kGrNoInitGraph = -1;
inline constexpr int kGrNotDetected = -2;
inline constexpr int kGrInvalidDriver = -4;
inline constexpr int kGrInvalidMode = -10;

// Line styles and thickness.
inline constexpr int kSolidLine = 0;
inline constexpr int kDottedLine = 1;
inline constexpr int kNormWidth = 1;
inline constexpr int kThickWidth = 3;

// Write modes, also the operations of putimage().
inline constexpr int kCopyPut = 0;
inline constexpr int kXorPut = 1;

// Fill patterns.
inline constexpr int kEmptyFill = 0;  // fills with the background index 0
inline constexpr int kSolidFill = 1;

// Text.
inline constexpr int kDefaultFont = 0;
inline constexpr int kHorizDir = 0;
inline constexpr int kVertDir = 1;
inline constexpr int kJustLeft = 0;
inline constexpr int kJustCentre = 1;
inline constexpr int kJustRight = 2;
inline constexpr int kJustTop = 0;
inline constexpr int kJustMiddle = 1;
inline constexpr int kJustBottom = 2;

struct ViewPort {
  int left, top, right, bottom;
  bool clip;
};

// --- start-up and modes -------------------------------------------------
// Makes the built-in EGA/VGA driver available: its number, or a negative
// code when refused.
int installbuiltindriver();
// driver kDetect detects; on return *driver and *mode hold what was chosen.
// The result is read with graphresult(). After success: full-screen
// viewport with clipping, colour 15, background 0 (black), solid thin
// lines, copy mode, solid fill in colour 15, default font horizontal size 1,
// left/top justification, screen cleared.
void initgraph(int* driver, int* mode, const char* path);
int graphresult();  // the last result code; reading it resets it to kGrOk
const char* grapherrormsg(int code);
void closegraph();      // leaves graphics: the screen shows text mode again
void restorecrtmode();  // back to text mode (also when already there)
void cleardevice();     // whole screen to index 0
bool graphicsactive();
int getmaxx();
int getmaxy();
void getaspectratio(int* xAspect, int* yAspect);
int getgraphmode();

// --- state ----------------------------------------------------------------
void setviewport(int left, int top, int right, int bottom, bool clip);
void getviewsettings(ViewPort* viewport);
void setbkcolor(int colour);  // index 0 then shows this palette colour
int getbkcolor();
void setcolor(int colour);
int getcolor();
void setlinestyle(int style, unsigned pattern, int thickness);
void setwritemode(int mode);
int getwritemode();
void setfillstyle(int pattern, int colour);

// --- drawing ----------------------------------------------------------------
void line(int x1, int y1, int x2, int y2);
void rectangle(int left, int top, int right, int bottom);  // four line() calls
void bar(int left, int top, int right, int bottom);        // fill, no outline
void putpixel(int x, int y, int colour);
int getpixel(int x, int y);  // 0 outside the screen

// --- text -------------------------------------------------------------------
void settextstyle(int font, int direction, int size);
void settextjustify(int horizontal, int vertical);
void outtextxy(int x, int y, const char* text);
int textheight(const char* text);  // 8 x size
int textwidth(const char* text);   // 8 x size x length

// --- images -----------------------------------------------------------------
std::size_t imagesize(int left, int top, int right, int bottom);
void getimage(int left, int top, int right, int bottom, void* bitmap);
void putimage(int left, int top, const void* bitmap, int op);

}  // namespace ploterra::gfx
