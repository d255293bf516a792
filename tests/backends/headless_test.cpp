// Starting the headless machine from its options (script files and their
// errors) and the screen shots it writes.
#include "platform/backends/headless/headless.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/files/png_writer.h"
#include "platform/graphics/framebuffer.h"
#include "platform/machine/machine.h"
#include "platform/startup/machine_setup.h"

namespace ploterra::pc {
namespace {

// Writes the text into gtest's temporary directory and returns the full path; the unnamed ofstream
// is closed at the end of the statement, so the file is complete before any test reads it.
std::string WriteTemp(const std::string& name, const std::string& text) {
  std::string path = ::testing::TempDir() + name;
  std::ofstream(path) << text;
  return path;
}

// The script's keys must come out of ReadKey in order, '4' then Esc, and by then its wait must
// have moved the virtual clock by at least 10 ms.
TEST(HeadlessStart, RunsTheScriptFile) {
  MachineOptions options;
  options.headless = true;
  options.scriptPath = WriteTemp("headless_test_good.txt", "type 4\nwait 10\nkey Esc\n");
  std::string error;
  ASSERT_TRUE(StartMachine(options, &error)) << error;
  EXPECT_EQ(ReadKey(), '4');
  EXPECT_EQ(ReadKey(), kEsc);
  EXPECT_GE(VirtualMilliseconds(), 10);
  StopMachine();
  std::remove(options.scriptPath.c_str());
}

TEST(HeadlessStart, ABadScriptIsRefusedBeforeAnythingRuns) {
  MachineOptions options;
  options.headless = true;
  options.scriptPath = WriteTemp("headless_test_bad.txt", "type 4\n\nkey Foo\n");
  std::string error;
  EXPECT_FALSE(StartMachine(options, &error));
  EXPECT_EQ(error, options.scriptPath + ":3: unknown key 'Foo'");
  EXPECT_FALSE(MachineRunning());
  std::remove(options.scriptPath.c_str());

  // This file is never written, so StartMachine must fail and the error must name it.
  options.scriptPath = ::testing::TempDir() + "headless_test_missing.txt";
  EXPECT_FALSE(StartMachine(options, &error));
  EXPECT_NE(error.find("headless_test_missing.txt"), std::string::npos);
}

TEST(HeadlessStart, WithoutAScriptTheRunEndsAtItsFirstWaitForInput) {
  MachineOptions options;
  options.headless = true;
  std::string error;
  // With no script, the first ReadKey after Delay(40) ends the run by throwing ProgramExit with
  // status 0; status starts at -1, so a ReadKey that returns instead fails the check.
  ASSERT_TRUE(StartMachine(options, &error));
  Delay(40);
  int status = -1;
  try {
    ReadKey();
  } catch (const ProgramExit& exit) {
    status = exit.status;
  }
  EXPECT_EQ(status, 0);
  StopMachine();
}

// Header fields plus one palette index per byte, rows stored one after another, width bytes each.
struct Png {
  png_uint_32 width = 0, height = 0;
  int bitDepth = 0, colorType = 0;
  std::vector<png_color> palette;
  std::vector<std::uint8_t> indices;
};

Png ReadPng(const std::string& path) {
  Png png;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  // An unopenable file gives an empty Png with zero sizes, so the size checks fail instead of
  // crashing.
  if (!file) return png;
  png_structp reader = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(reader);
  // libpng longjmps back here on a read error, which skips the rest of the reading; the struct is
  // still destroyed and the file closed below.
  if (setjmp(png_jmpbuf(reader)) == 0) {
    png_init_io(reader, file);
    png_read_info(reader, info);
    png_get_IHDR(reader, info, &png.width, &png.height, &png.bitDepth, &png.colorType, nullptr,
                 nullptr, nullptr);
    png_colorp colours = nullptr;
    int count = 0;
    if (png_get_PLTE(reader, info, &colours, &count)) png.palette.assign(colours, colours + count);
    // This unpacks the 4-bit indices to one per byte, so each row pointer can aim straight into
    // indices at y * width.
    png_set_packing(reader);  // one index a byte
    png.indices.resize(png.width * png.height);
    std::vector<png_bytep> rows(png.height);
    for (png_uint_32 y = 0; y < png.height; ++y) rows[y] = &png.indices[y * png.width];
    png_read_image(reader, rows.data());
  }
  png_destroy_read_struct(&reader, &info, nullptr);
  std::fclose(file);
  return png;
}

TEST(ScreenPng, IndexedScreenWithTheBackgroundAsEntryZero) {
  StartHeadless();
  std::string path = ::testing::TempDir() + "headless_test_screen.png";
  std::string error;
  ASSERT_TRUE(WriteScreenPng(path, &error)) << error;
  const gfx::Framebuffer& fb = gfx::framebuffer();
  Png png = ReadPng(path);
  EXPECT_EQ(png.width, static_cast<png_uint_32>(fb.width));
  EXPECT_EQ(png.height, static_cast<png_uint_32>(fb.height));
  EXPECT_EQ(png.colorType, PNG_COLOR_TYPE_PALETTE);
  EXPECT_EQ(png.bitDepth, 4);
  ASSERT_EQ(png.palette.size(), 16u);
  for (int i = 0; i < 16; ++i) {
    // Entry 0 takes the background's colour, e.g. a background of 3 makes entry 0 kPaletteRgb[3];
    // each 0xRRGGBB value is split into its three channel bytes.
    std::uint32_t rgb = gfx::kPaletteRgb[i == 0 ? fb.background : i];
    EXPECT_EQ(png.palette[i].red, (rgb >> 16) & 0xFF) << i;
    EXPECT_EQ(png.palette[i].green, (rgb >> 8) & 0xFF) << i;
    EXPECT_EQ(png.palette[i].blue, rgb & 0xFF) << i;
  }
  ASSERT_EQ(png.indices.size(), static_cast<std::size_t>(fb.width * fb.height));
  EXPECT_EQ(std::memcmp(png.indices.data(), fb.pixels, png.indices.size()), 0);
  std::remove(path.c_str());

  // A directory that does not exist must fail, with the path in the error.
  EXPECT_FALSE(WriteScreenPng("/nonexistent-dir/x.png", &error));
  EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
  StopMachine();
}

}  // namespace
}  // namespace ploterra::pc
