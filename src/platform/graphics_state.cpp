// Placeholder until the renderer lands.
#include "platform/framebuffer.h"
#include "platform/graphics.h"

namespace ploterra::gfx {
namespace {
// A namespace-scope object, so it starts zero-initialised; framebuffer() hands it out read-only
// and nothing here writes to it.
Framebuffer fb;
}
const Framebuffer& framebuffer() { return fb; }
const std::uint32_t kPaletteRgb[16] = {};
void ResetGraphics() {}
int installbuiltindriver() { return 0; }
void initgraph(int*, int*, const char*) {}
int graphresult() { return 0; }
const char* grapherrormsg(int) { return ""; }
void closegraph() {}
void restorecrtmode() {}
void cleardevice() {}
bool graphicsactive() { return false; }
// The screen is fixed at 640 x 480: the largest x is 639 and the largest y 479, the same bounds
// getviewsettings reports.
int getmaxx() { return 639; }
int getmaxy() { return 479; }
// Both parts are 10000, a ratio of 1, so pixels count as square.
void getaspectratio(int* x, int* y) { *x = *y = 10000; }
int getgraphmode() { return kVgaHiMode; }
void setviewport(int, int, int, int, bool) {}
void getviewsettings(ViewPort* v) { *v = {0, 0, 639, 479, true}; }
void setbkcolor(int) {}
int getbkcolor() { return 0; }
void setcolor(int) {}
int getcolor() { return 15; }
void setlinestyle(int, unsigned, int) {}
void setwritemode(int) {}
int getwritemode() { return 0; }
void setfillstyle(int, int) {}
void line(int, int, int, int) {}
void rectangle(int, int, int, int) {}
void bar(int, int, int, int) {}
void putpixel(int, int, int) {}
int getpixel(int, int) { return 0; }
void settextstyle(int, int, int) {}
void settextjustify(int, int) {}
void outtextxy(int, int, const char*) {}
int textheight(const char*) { return 8; }
// Counts bytes up to the terminating NUL at 8 pixels each, so "AB" gives 16; t must not be null.
int textwidth(const char* t) {
  int n = 0;
  while (t[n]) ++n;
  return 8 * n;
}
std::size_t imagesize(int, int, int, int) { return 0; }
void getimage(int, int, int, int, void*) {}
void putimage(int, int, const void*, int) {}
}  // namespace ploterra::gfx
