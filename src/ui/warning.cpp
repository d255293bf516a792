// The warning box: a one-line message in a raised box in the middle of the
// screen, held for a moment or until a key, with the screen under it given
// back pixel for pixel. And the out-of-memory report, the end of the road
// for a pop-up that cannot save the screen under itself.
#include "ui/warning.h"

#include <cstring>
#include <string>

#include "platform/graphics/graphics.h"
#include "platform/graphics/image_memory.h"
#include "platform/machine/machine.h"
#include "ui/fatal_exit.h"
#include "ui/glyphs.h"
#include "ui/raised_frame.h"
#include "ui/screen_metrics.h"
#include "ui/sound.h"

namespace ploterra {

namespace {

int FillColour(WarningKind kind) {
  switch (kind) {
    case Timed:
      return gfx::kLightBlue;
    case Notice:
      return gfx::kBlue;
    default:
      return gfx::kLightRed;
  }
}

}  // namespace

void Warning(const char* message, WarningKind kind) {
  const ScreenMetrics& m = screenMetrics;
  gfx::settextstyle(gfx::kDefaultFont, gfx::kHorizDir, 1);
  const int colour = gfx::getcolor();

  const int n = static_cast<int>(std::strlen(message)) + 2;
  int w = n * m.charWidth;
  if (w > m.maxX) w = m.maxX - m.charWidth;
  const int h = static_cast<int>(1.7 * m.charHeight);
  const int left = m.maxX / 2 - w / 2;
  const int top = m.maxY / 2 - h / 2;
  const int right = left + w;
  const int bottom = top + h;

  pc::ImageBuffer background = SaveScreenUnder(left, top, right, bottom, "Warning");

  gfx::setfillstyle(gfx::kSolidFill, FillColour(kind));
  gfx::bar(left + 3, top + 2, right - 3, bottom - 2);
  // The gaps between this frame and the fill keep what the screen showed.
  DrawRaisedFrame(left, top, right, bottom);

  gfx::settextjustify(gfx::kJustCentre, gfx::kJustTop);
  gfx::setcolor(gfx::kWhite);
  gfx::outtextxy(left + w / 2, top + m.charHeight / 4 + 1, message);

  switch (kind) {
    case Alert:
      BeepWarble();
      pc::ReadKey();
      break;
    case Timed:
      pc::Delay(n * 80);
      break;
    case Notice:
      BeepShort();
      pc::ReadKey();
      break;
    default:
      pc::Delay(n);
      break;
  }

  gfx::putimage(left, top, background.data(), gfx::kCopyPut);
  background.Release();
  gfx::settextjustify(gfx::kJustLeft, gfx::kJustTop);
  gfx::setcolor(colour);
}

pc::ImageBuffer SaveScreenUnder(int left, int top, int right, int bottom, const char* popUpName) {
  pc::ImageBuffer image(gfx::imagesize(left, top, right, bottom), popUpName);
  if (!image) OutOfMemory(popUpName);
  gfx::getimage(left, top, right, bottom, image.data());
  return image;
}

void OutOfMemory(const char* functionName) {
  const ScreenMetrics& m = screenMetrics;
  const int x = m.maxX / 3;
  const int y = m.maxY / 3;
  const int textX = x + m.charWidth / 2;
  char bar[27];
  std::memset(bar, kFullBlock, 26);
  bar[26] = '\0';
  const std::string why = std::string("Out of memory in function ") + functionName;
  pc::NoteEnding(why.c_str());

  BeepWarble();
  const struct {
    int colour;
    const char* text;
  } lines[3] = {{gfx::kLightRed, "Out of memory in function"},
                {gfx::kLightBlue, functionName},
                {gfx::kDarkGray, "Press any key ..."}};
  for (int i = 0; i < 3; ++i) {
    const int row = y + i * (m.charHeight + 2);
    gfx::setcolor(gfx::kWhite);
    gfx::outtextxy(x, row, bar);
    gfx::setcolor(lines[i].colour);
    gfx::outtextxy(textX, row, lines[i].text);
  }
  pc::ReadKey();
  FatalExit();
}

}  // namespace ploterra
