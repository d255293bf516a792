// Fuzz target for the screen image file reader: any bytes, written to a file
// and restored with DiskEga on a headless screen covered with noise, end in
// one of two ways. A file that is exactly 16 records of this screen's strip
// size, each beginning with the strip's width and height less one, is put on
// the screen: every pixel as the file's plane bits give it. Any other file
// leaves the screen as it was, with the "File format error" alert shown over
// it (compared pixel for pixel with that alert on the untouched screen).
// Either way no image stays allocated, and the sanitizers see every read.
//
// A file shorter than 130000 bytes is restored on the 640 x 350 screen, a
// longer one on the 640 x 480 screen, so that the whole files of both (112096
// and 153696 bytes) and foreign files of either size reach both readers.
//
// With PLOTERRA_FUZZ_SEEDS set to a directory the program instead saves two
// screens there with EgaDisk, "vga_screen" and "ega_screen", and ends: the
// whole-file seeds, made by the program itself rather than kept in the
// repository.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics/image_memory.h"
#include "platform/startup/machine_setup.h"
#include "test_support.h"
#include "tools/screen_file.h"
#include "ui/warning.h"

namespace {

using namespace ploterra;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "screen_file_fuzz: %s\n", what);
  std::abort();
}

void Require(bool condition, const char* what) {
  if (!condition) Fail(what);
}

constexpr std::size_t kEgaBelow = 130000;  // files shorter go to the 640 x 350 screen

struct Mode {
  pc::Adapter adapter;
  int height;
  std::vector<std::uint8_t> noise;  // a full-screen image of noise
  std::vector<std::uint8_t> alert;  // the noise with the format error alert over it
};

void StartScreen(const Mode& mode) {
  pc::MachineOptions options;
  options.adapter = mode.adapter;
  test::StartGraphics(options);
}

// The noise, straight in the image format: any plane bytes are a picture.
std::vector<std::uint8_t> Noise(int height, std::uint32_t seed) {
  std::vector<std::uint8_t> image = {639 & 0xFF, 639 >> 8, static_cast<std::uint8_t>(height - 1),
                                     static_cast<std::uint8_t>((height - 1) >> 8)};
  for (int i = 0; i < 4 * 80 * height; ++i) {
    seed = seed * 1103515245u + 12345u;
    image.push_back(static_cast<std::uint8_t>(seed >> 16));
  }
  image.push_back(0);
  image.push_back(0);
  return image;
}

Mode MakeMode(pc::Adapter adapter, int height) {
  Mode mode{adapter, height, Noise(height, 2024u + height), {}};
  StartScreen(mode);
  gfx::putimage(0, 0, mode.noise.data(), gfx::kCopyPut);
  // With no key to come the alert stays up and the run ends there.
  Require(test::ExitStatusOf([] { Warning("File format error", Alert); }) == 0,
          "the alert waits for a key");
  mode.alert = test::Snapshot();
  return mode;
}

const Mode& ModeFor(std::size_t size) {
  static const Mode vga = MakeMode(pc::Adapter::kVga, 480);
  static const Mode ega = MakeMode(pc::Adapter::kEga, 350);
  return size < kEgaBelow ? ega : vga;
}

unsigned Word(const std::uint8_t* bytes) {
  return bytes[0] | bytes[1] << 8;
}

// Whether the bytes are a screen image file of a 640-pixel-wide screen of
// that height, worked out from the layout alone.
bool WholeFile(const std::uint8_t* data, std::size_t size, int height) {
  const std::size_t record = 6 + 4 * 5 * static_cast<std::size_t>(height);
  if (size != 16 * record) return false;
  for (int k = 0; k < 16; ++k) {
    const std::uint8_t* r = data + k * record;
    if (Word(r) != 39 || Word(r + 2) != static_cast<unsigned>(height - 1)) return false;
  }
  return true;
}

// The screen must show the file: strip k at column 40k, row by row four
// plane sections of five bytes, plane 3 first, leftmost pixel in the high bit.
void RequirePicture(const std::uint8_t* data, int height) {
  const std::size_t record = 6 + 4 * 5 * static_cast<std::size_t>(height);
  const gfx::Framebuffer& fb = gfx::framebuffer();
  for (int k = 0; k < 16; ++k) {
    for (int y = 0; y < height; ++y) {
      const std::uint8_t* row = data + k * record + 4 + 20 * static_cast<std::size_t>(y);
      for (int i = 0; i < 40; ++i) {
        int colour = 0;
        for (int p = 0; p < 4; ++p) colour |= (row[(3 - p) * 5 + i / 8] >> (7 - i % 8) & 1) << p;
        if (fb.pixels[static_cast<std::size_t>(y) * fb.width + k * 40 + i] != colour) {
          Fail("the screen shows the file");
        }
      }
    }
  }
}

void MakeSeeds(const char* directory) {
  if (chdir(directory) != 0) Fail("the seed directory can be entered");
  const Mode modes[] = {{pc::Adapter::kVga, 480, {}, {}}, {pc::Adapter::kEga, 350, {}, {}}};
  for (const Mode& mode : modes) {
    StartScreen(mode);
    // Something of every colour inside the plot frame.
    for (int c = 0; c < 16; ++c) {
      gfx::setfillstyle(gfx::kSolidFill, c);
      gfx::bar(110 + c * 32, 20 + c * 9, 140 + c * 32, mode.height - 120);
      gfx::setcolor(15 - c);
      gfx::outtextxy(110 + c * 32, mode.height - 110, "Ab");
    }
    const bool vga = mode.adapter == pc::Adapter::kVga;
    Require(test::ExitStatusOf([&] { EgaDisk(vga ? "vga_screen" : "ega_screen"); }) == -1,
            "the seed is saved");
  }
  pc::StopMachine();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* seeds = std::getenv("PLOTERRA_FUZZ_SEEDS")) {
    MakeSeeds(seeds);
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Mode& mode = ModeFor(size);
  // A name in the current directory, as the reader takes only those.
  static const std::string name = "screen_file_fuzz-" + std::to_string(getpid());

  std::FILE* file = std::fopen(name.c_str(), "wb");
  Require(file != nullptr, "the input can be written to a file");
  Require(std::fwrite(data, 1, size, file) == size && std::fclose(file) == 0,
          "the input can be written to a file");

  StartScreen(mode);
  gfx::putimage(0, 0, mode.noise.data(), gfx::kCopyPut);
  const int status = test::ExitStatusOf([] { DiskEga(name.c_str()); });
  std::remove(name.c_str());
  Require(pc::ImageMemoryInUse() == 0, "every image given back");

  if (WholeFile(data, size, mode.height)) {
    Require(status == -1, "a whole file is restored without a word");
    RequirePicture(data, mode.height);
  } else {
    // The alert waits for a key that never comes; the run ends under it.
    Require(status == 0, "a foreign file is refused with an alert");
    Require(test::Snapshot() == mode.alert, "the format error alert over the unchanged screen");
  }
  return 0;
}
