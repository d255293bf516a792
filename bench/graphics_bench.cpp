// Speed of the graphics library's drawing: lines, bars, text, and the save
// and put of a full-screen image (goal: save + put under 1 ms).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/graphics/framebuffer.h"
#include "platform/graphics/graphics.h"

namespace {

using namespace ploterra::gfx;

// Every benchmark calls this first, so the viewport, write mode and styles set by one benchmark do
// not carry into the next.
void StartScreen() {
  ResetGraphics();
  int driver = kDetect, mode = 0;
  initgraph(&driver, &mode, "");
}

// 64 lines of every slope across the whole screen.
void BM_Lines(benchmark::State& state) {
  StartScreen();
  // range(0) is the line style and range(1) is the thickness, as the Args pairs below list them.
  setlinestyle(static_cast<int>(state.range(0)), 0, static_cast<int>(state.range(1)));
  int colour = 1;
  for (auto _ : state) {
    for (int i = 0; i < 32; ++i) {
      // The colour cycles through 1 to 15 and never reaches 0: 14 goes to 15, and 15 goes to 15 %
      // 15 + 1 = 1.
      setcolor(colour = colour % 15 + 1);
      line(i * 20, 0, 639 - i * 20, 479);
      line(0, i * 15, 639, 479 - i * 15);
    }
  }
  state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_Lines)->Args({kSolidLine, kNormWidth})->Args({kDottedLine, kThickWidth});

void BM_XorLinesClipped(benchmark::State& state) {
  StartScreen();
  // Clipping is on and the lines run from -10000 to 10000, so most of each line lies outside the
  // viewport and the clipping is part of the cost.
  setviewport(101, 12, 627, 378, true);
  setwritemode(kXorPut);
  for (auto _ : state) {
    for (int i = 0; i < 32; ++i) line(-10000, i * 30, 10000, 400 - i * 10);
  }
  state.SetItemsProcessed(state.iterations() * 32);
}
BENCHMARK(BM_XorLinesClipped);

void BM_FullScreenBar(benchmark::State& state) {
  StartScreen();
  int colour = 0;
  for (auto _ : state) {
    // The colour changes on every pass through 0 to 15, so each bar overwrites a different colour.
    setfillstyle(kSolidFill, colour = (colour + 1) & 15);
    bar(0, 0, 639, 479);
  }
}
BENCHMARK(BM_FullScreenBar);

// One screen line of 80 characters.
void BM_Text(benchmark::State& state) {
  StartScreen();
  settextstyle(kDefaultFont, static_cast<int>(state.range(0)), 1);
  const char* text =
      "The quick brown fox jumps over the lazy dog 0123456789 y = sin(x) + 1e-05 ****";
  for (auto _ : state) {
    // Horizontal text starts at y = 100, and vertical text starts at x = 100 from the top.
    if (state.range(0) == kHorizDir)
      outtextxy(0, 100, text);
    else
      outtextxy(100, 0, text);
  }
  state.SetItemsProcessed(state.iterations() * 80);
}
BENCHMARK(BM_Text)->Arg(kHorizDir)->Arg(kVertDir);

// Neighbouring pixels differ and all 16 colours appear: (1,0) is 7, (0,1) is 3 and (1,1) is 10.
void FillScreen() {
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) putpixel(x, y, (x * 7 + y * 3) & 15);
  }
}

void BM_GetImageFullScreen(benchmark::State& state) {
  StartScreen();
  FillScreen();
  // The buffer is sized once by imagesize for the whole screen and reused by every iteration.
  std::vector<unsigned char> image(imagesize(0, 0, 639, 479));
  for (auto _ : state) {
    getimage(0, 0, 639, 479, image.data());
    benchmark::DoNotOptimize(image.data());
  }
}
BENCHMARK(BM_GetImageFullScreen);

void BM_PutImageFullScreen(benchmark::State& state) {
  StartScreen();
  FillScreen();
  std::vector<unsigned char> image(imagesize(0, 0, 639, 479));
  getimage(0, 0, 639, 479, image.data());
  const int op = static_cast<int>(state.range(0));
  for (auto _ : state) {
    putimage(0, 0, image.data(), op);
    // ClobberMemory keeps the framebuffer writes from being treated as unused.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PutImageFullScreen)->Arg(kCopyPut)->Arg(kXorPut);

// What a pop-up does: save the screen in 16 strips, then put them back.
void BM_SaveAndPutFullScreen(benchmark::State& state) {
  StartScreen();
  FillScreen();
  // Argument 0 copies the screen as one 640-pixel piece, and argument 1 copies it as 640 / 40 = 16
  // strips.
  const bool strips = state.range(0) != 0;
  const int width = strips ? 40 : 640;
  std::vector<unsigned char> image(imagesize(0, 0, width - 1, 479));
  for (auto _ : state) {
    for (int x = 0; x < 640; x += width) {
      // Each strip is put back before the next getimage, because the one buffer holds a single
      // strip.
      getimage(x, 0, x + width - 1, 479, image.data());
      putimage(x, 0, image.data(), kCopyPut);
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SaveAndPutFullScreen)->Arg(0)->Arg(1);

}  // namespace
