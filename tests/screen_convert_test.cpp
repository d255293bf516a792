// The command line's conversions between the screen image file and PNG: a
// file the program saved goes to PNG with the screen's palette indices and
// comes back byte for byte, on both screens; anything that is not a screen
// is refused with one line and status 2, and nothing is written.
#include "tools/screen_convert.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files/png_writer.h"
#include "platform/graphics/framebuffer.h"
#include "platform/graphics/graphics.h"
#include "platform/startup/machine_setup.h"
#include "png_reader.h"
#include "test_support.h"
#include "tools/screen_file.h"

namespace ploterra {
namespace {

namespace fs = std::filesystem;

class ScreenConvert : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("ploterra-convert-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    old_ = fs::current_path();
    fs::current_path(dir_);
  }
  void TearDown() override {
    pc::StopMachine();
    fs::current_path(old_);
    fs::remove_all(dir_);
  }
  static std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The executable, in the test's directory: its status and standard error.
  int Run(const std::string& args, std::string* err) {
    const std::string cmd = "'" PLOTERRA_EXE "' " + args + " </dev/null >out.txt 2>err.txt";
    const int raw = std::system(cmd.c_str());
    *err = Slurp("err.txt");
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  // Files in the directory other than the runs' own output.
  static std::vector<std::string> Files() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) {
      const std::string name = entry.path().filename().string();
      if (name != "out.txt" && name != "err.txt") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path dir_, old_;
};

TEST_F(ScreenConvert, ASavedScreenGoesToPngAndBackByteForByte) {
  for (pc::Adapter adapter : {pc::Adapter::kVga, pc::Adapter::kEga}) {
    SCOPED_TRACE(adapter == pc::Adapter::kVga ? "640 x 480" : "640 x 350");
    pc::MachineOptions options;
    options.adapter = adapter;
    test::StartGraphics(options, false);
    test::PaintNoise();  // every colour, in every plane pattern
    gfx::setbkcolor(3);  // index 0 shows another colour: still index 0
    const std::vector<std::uint8_t> screen = test::Snapshot();
    const int height = gfx::getmaxy() + 1;
    EgaDisk("SAVED.SCR");
    std::string error;
    ASSERT_TRUE(pc::WriteScreenPng("shot.png", &error)) << error;
    pc::StopMachine();

    std::string err;
    ASSERT_EQ(Run("--screen-to-png SAVED.SCR out.png", &err), 0) << err;
    test::IndexedImage png;
    ASSERT_TRUE(test::ReadIndexedPng("out.png", &png));
    ASSERT_EQ(png.width, 640);
    ASSERT_EQ(png.height, height);
    EXPECT_TRUE(png.pixels == screen) << "the PNG holds the screen's palette indices";

    ASSERT_EQ(Run("--png-to-screen out.png BACK.SCR", &err), 0) << err;
    EXPECT_TRUE(Slurp("BACK.SCR") == Slurp("SAVED.SCR"));
    // The window's screenshot (index 0 showing the background) too.
    ASSERT_EQ(Run("--png-to-screen shot.png SHOT.SCR", &err), 0) << err;
    EXPECT_TRUE(Slurp("SHOT.SCR") == Slurp("SAVED.SCR"));
    for (const char* name : {"SAVED.SCR", "out.png", "BACK.SCR", "shot.png", "SHOT.SCR"}) {
      fs::remove(name);
    }
  }
}

// A true-colour picture of palette colours is a screen as well.
void WriteRgbPng(const std::string& path, int width, int height, std::uint32_t rgb,
                 std::uint32_t odd = 0, int oddAt = -1) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
  for (int i = 0; i < width * height; ++i) {
    const std::uint32_t c = i == oddAt ? odd : rgb;
    pixels[i * 3] = static_cast<std::uint8_t>(c >> 16);
    pixels[i * 3 + 1] = static_cast<std::uint8_t>(c >> 8);
    pixels[i * 3 + 2] = static_cast<std::uint8_t>(c);
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr));
}

TEST_F(ScreenConvert, WhatIsNoScreenIsRefusedWithOneLineAndNothingWritten) {
  WriteRgbPng("grey.png", 640, 350, 0xAAAAAA);
  WriteRgbPng("small.png", 320, 200, 0xAAAAAA);
  WriteRgbPng("text.png", 640, 400, 0x000000);
  WriteRgbPng("foreign.png", 640, 480, 0x0000AA, 0x123456, 1000);
  std::ofstream("short.scr", std::ios::binary) << std::string(153695, '\0');
  std::ofstream("notpng.png", std::ios::binary) << "not a picture";
  {
    // The right length, but strips of the other screen's height.
    std::ofstream file("wrong.scr", std::ios::binary);
    for (int k = 0; k < 16; ++k) {
      std::string strip(153696 / 16, '\0');
      strip[0] = 39;
      strip[2] = static_cast<char>(349 & 0xFF);
      strip[3] = static_cast<char>(349 >> 8);
      file << strip;
    }
  }
  const std::vector<std::string> before = Files();
  struct Case {
    const char* args;
    const char* says;
  };
  const Case cases[] = {
      {"--png-to-screen small.png OUT", "320 x 200"},
      {"--png-to-screen text.png OUT", "640 x 400"},
      {"--png-to-screen foreign.png OUT", "#123456 at 360,1"},
      {"--png-to-screen notpng.png OUT", "notpng.png"},
      {"--png-to-screen missing.png OUT", "missing.png"},
      {"--screen-to-png short.scr OUT", "not a screen image file"},
      {"--screen-to-png wrong.scr OUT", "not a screen image file"},
      {"--screen-to-png missing.scr OUT", "missing.scr"},
      {"--screen-to-png short.scr", "needs an input and an output"},
      {"--png-to-screen grey.png OUT extra", "needs an input and an output"},
      {"--png-to-screen grey.png /nonexistent-dir/OUT", "/nonexistent-dir/OUT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    std::string err;
    EXPECT_EQ(Run(c.args, &err), 2);
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(Files(), before) << "something was written";
  }
  // The grey 350-row picture is a screen.
  std::string err;
  EXPECT_EQ(Run("--png-to-screen grey.png OUT", &err), 0) << err;
  EXPECT_EQ(fs::file_size("OUT"), 112096u);
}

// An output that is the input, by any of its names, is refused before
// anything is read or written, in both directions: the input stays whole.
TEST_F(ScreenConvert, AnOutputThatIsTheInputIsRefused) {
  WriteRgbPng("in.png", 640, 350, 0xAAAAAA);
  std::string err;
  ASSERT_EQ(Run("--png-to-screen in.png in.scr", &err), 0) << err;
  fs::create_symlink("in.scr", "scr-link");
  fs::create_symlink("in.png", "png-link");
  fs::create_hard_link("in.scr", "scr-hard");
  fs::create_hard_link("in.png", "png-hard");
  fs::create_directory("sub");
  const std::string screen = Slurp("in.scr");
  const std::string picture = Slurp("in.png");
  const std::vector<std::string> before = Files();
  const char* const cases[] = {
      "--screen-to-png in.scr in.scr",   "--screen-to-png in.scr ./in.scr",
      "--screen-to-png in.scr scr-link", "--screen-to-png scr-link in.scr",
      "--screen-to-png in.scr scr-hard", "--screen-to-png in.scr sub/../in.scr",
      "--png-to-screen in.png in.png",   "--png-to-screen in.png png-link",
      "--png-to-screen png-hard in.png", "--headless --png-to-screen=in.png in.png",
  };
  for (const char* args : cases) {
    SCOPED_TRACE(args);
    EXPECT_EQ(Run(args, &err), 2);
    EXPECT_NE(err.find("is the input"), std::string::npos) << err;
    EXPECT_EQ(err.rfind("ploterra: ", 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(Files(), before) << "something was written";
    EXPECT_TRUE(Slurp("in.scr") == screen);
    EXPECT_TRUE(Slurp("in.png") == picture);
  }
  // Another file of the same bytes is no input.
  fs::copy_file("in.scr", "copy.scr");
  EXPECT_EQ(Run("--png-to-screen in.png copy.scr", &err), 0) << err;
}

}  // namespace
}  // namespace ploterra
