// Screen image file <-> PNG on the graphics library (see screen_convert.h);
// the file's layout is the one screen_file.h states.
#include "tools/screen_convert.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/files/file_safety.h"
#include "platform/files/png_reader.h"
#include "platform/files/png_writer.h"
#include "platform/graphics/framebuffer.h"
#include "platform/graphics/graphics.h"

namespace ploterra {
namespace {

// The screen is stored as 16 vertical strips side by side, left to right; with the 640-pixel width
// each strip is 40 pixels wide.
constexpr int kStrips = 16;
constexpr int kStripWidth = gfx::kMaxWidth / kStrips;

// Bytes of one strip's image record at that height, as the graphics library sizes it; a whole file
// is 16 of them, so 153696 bytes for 480 rows makes 9606 per strip.
std::size_t StripSize(int height) {
  return gfx::imagesize(0, 0, kStripWidth - 1, height - 1);
}

// Graphics mode with a screen of that height (480 or 350).
bool StartScreen(int height, std::string* error) {
  int driver = height == 350 ? gfx::kEgaDriver : gfx::kVgaDriver;
  int mode = height == 350 ? gfx::kEgaHiMode : gfx::kVgaHiMode;
  gfx::initgraph(&driver, &mode, "");
  // A mode that comes up with another number of rows is refused, since the strip records would
  // then not fit its screen.
  if (gfx::graphresult() != gfx::kGrOk || gfx::getmaxy() + 1 != height) {
    *error = "cannot start the graphics screen";
    return false;
  }
  return true;
}

unsigned Word(const unsigned char* bytes) {
  // Little-endian 16-bit value, the byte order of a record's width and height fields.
  return bytes[0] | bytes[1] << 8;
}

// An output that is the input (the same name, a link to it, another hard
// link of the same file) would be replaced by its own conversion: refused
// before anything is read or written.
bool OutputIsInput(const std::string& input, const std::string& output, std::string* error) {
  if (!pc::SameFile(input, output)) return false;
  *error = "the output '" + output + "' is the input '" + input + "' itself; nothing written";
  return true;
}

}  // namespace

bool ScreenFileToPng(const std::string& screenFile, const std::string& png, std::string* error) {
  if (OutputIsInput(screenFile, png, error)) return false;
  std::ifstream in(screenFile, std::ios::binary);
  if (!in) {
    *error = "cannot read '" + screenFile + "'";
    return false;
  }
  // One byte more than the largest screen tells a longer file apart.
  std::vector<unsigned char> bytes;
  const std::size_t largest = kStrips * StripSize(gfx::kMaxHeight);
  bytes.resize(largest + 1);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) {
    *error = "cannot read '" + screenFile + "'";
    return false;
  }
  // Only the bytes actually read count; a file longer than the largest screen keeps its extra byte
  // and so matches no size below.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  int height = 0;
  // The height is chosen by exact file length alone; a length that matches neither candidate
  // leaves it 0 and the file is refused.
  for (int candidate : {gfx::kMaxHeight, 350}) {
    if (bytes.size() == kStrips * StripSize(candidate)) height = candidate;
  }
  bool strips = height != 0;
  const std::size_t size = strips ? StripSize(height) : 0;
  // Each strip must begin with the width less one and the height less one, 39 and 479 on the
  // larger screen; the loop stops at the first strip that differs.
  for (int k = 0; k < kStrips && strips; ++k) {
    const unsigned char* strip = &bytes[k * size];
    strips = Word(strip) == kStripWidth - 1 && Word(strip + 2) == static_cast<unsigned>(height - 1);
  }
  if (!strips) {
    *error = "'" + screenFile + "' is not a screen image file (" +
             std::to_string(kStrips * StripSize(gfx::kMaxHeight)) + " or " +
             std::to_string(kStrips * StripSize(350)) + " bytes of 16 strips)";
    return false;
  }
  // Graphics start only once the whole file has passed its checks, so a refused file never reaches
  // the screen.
  if (!StartScreen(height, error)) return false;
  for (int k = 0; k < kStrips; ++k) {
    // Strip k goes to its own left edge, k times 40 pixels, in copy mode.
    gfx::putimage(k * kStripWidth, 0, &bytes[k * size], gfx::kCopyPut);
  }
  // The PNG is taken from what now stands on the screen.
  return pc::WriteScreenPng(png, error);
}

bool PngToScreenFile(const std::string& png, const std::string& screenFile, std::string* error) {
  if (OutputIsInput(png, screenFile, error)) return false;
  int width = 0, height = 0;
  std::vector<std::uint8_t> indices;
  if (!pc::ReadScreenPng(png, &width, &height, &indices, error)) return false;
  if (width != gfx::kMaxWidth || (height != gfx::kMaxHeight && height != 350)) {
    *error = "'" + png + "' is " + std::to_string(width) + " x " + std::to_string(height) +
             " pixels, not a 640 x 480 or 640 x 350 screen";
    return false;
  }
  if (!StartScreen(height, error)) return false;
  for (int y = 0; y < height; ++y) {
    // Each PNG pixel goes on the screen as its palette index, read from indices[y * width + x].
    for (int x = 0; x < width; ++x) gfx::putpixel(x, y, indices[y * width + x]);
  }
  const std::size_t size = StripSize(height);
  std::vector<unsigned char> bytes(kStrips * size);
  for (int k = 0; k < kStrips; ++k) {
    // The file's records come from the screen itself, so they are exactly what getimage makes for
    // each strip.
    gfx::getimage(k * kStripWidth, 0, (k + 1) * kStripWidth - 1, height - 1, &bytes[k * size]);
  }
  pc::ReplacementFile file;
  // A failure in open, write or commit gives the same message.
  if (file.Open(screenFile) != pc::ReplacementFile::Result::kDone ||
      !file.Write(bytes.data(), bytes.size()) ||
      file.Commit() != pc::ReplacementFile::Result::kDone) {
    *error = "cannot write '" + screenFile + "': " + pc::FileErrorText(errno);
    return false;
  }
  return true;
}

}  // namespace ploterra
