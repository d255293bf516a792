// The screenshot key's file: its name from the local time, the emulated
// screen in it (text mode included), and never a file replaced.
#include "platform/files/screenshot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/backends/headless/headless.h"
#include "platform/graphics/framebuffer.h"
#include "platform/machine/machine.h"
#include "platform/machine/machine_internal.h"
#include "platform/startup/machine_setup.h"
#include "png_reader.h"

namespace ploterra::pc {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh directory under the system temporary path, made its current directory,
// with a headless machine started in it. TearDown undoes this in reverse order: it stops the
// machine, returns to the old directory, then removes the test directory.
class Screenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's directories.
    dir_ = fs::temp_directory_path() / ("ploterra-shot-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    old_ = fs::current_path();
    fs::current_path(dir_);
    StartHeadless();
  }
  void TearDown() override {
    StopMachine();
    fs::current_path(old_);
    fs::remove_all(dir_);
  }
  fs::path dir_, old_;
};

TEST_F(Screenshot, NamedForTheTimeHoldingTheScreenAndNeverReplacingAFile) {
  // Writing to the console leaves the emulated screen in text mode, so the shot below is the 640 x
  // 400 text screen, not a graphics one.
  ConsoleWrite("Enter number of curve [1]...[6]\n");
  // The name is built from the fields of this time: 2026-12-12 09:05:07 gives "20261212-090507".
  const std::int64_t time = LocalSeconds(2026, 12, 12, 9, 5, 7);
  std::string name, error;
  ASSERT_TRUE(SaveScreenshot(time, &name, &error)) << error;
  EXPECT_EQ(name, "ploterra-20261212-090507.png");
  test::IndexedImage png;
  ASSERT_TRUE(test::ReadIndexedPng(name, &png));
  const gfx::Framebuffer& fb = gfx::framebuffer();
  ASSERT_EQ(png.width, 640);
  ASSERT_EQ(png.height, 400);  // the text screen
  // The PNG's palette indices must equal the framebuffer's pixels one for one.
  EXPECT_TRUE(std::equal(png.pixels.begin(), png.pixels.end(), fb.pixels));

  // The same second again finds the first name taken and adds "-2". The user's file at "-3" is
  // then skipped, so the third shot is "-4".
  ASSERT_TRUE(SaveScreenshot(time, &name, &error)) << error;
  EXPECT_EQ(name, "ploterra-20261212-090507-2.png");
  std::ofstream("ploterra-20261212-090507-3.png") << "the user's own";
  ASSERT_TRUE(SaveScreenshot(time, &name, &error)) << error;
  EXPECT_EQ(name, "ploterra-20261212-090507-4.png");
  std::ifstream kept("ploterra-20261212-090507-3.png");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the user's own");
  // Three shots plus the user's file make four. Any leftover temporary file would raise the count.
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 4)
      << "no temporary file left";
}

// The current directory removed from under the program: no file can be
// made there, whoever runs the test.
TEST_F(Screenshot, ADirectoryThatTakesNoFileGivesAMessage) {
  // Removing the directory the process stands in makes file creation fail even for a user who
  // could write anywhere.
  fs::create_directory("gone");
  fs::current_path("gone");
  fs::remove(dir_ / "gone");
  std::string name, error;
  // Time 0 gives "19700101-000000", which the failure message must name.
  EXPECT_FALSE(SaveScreenshot(0, &name, &error));
  EXPECT_NE(error.find("ploterra-19700101-000000.png"), std::string::npos) << error;
  // Stepping back into the test directory shows that only the removed directory was there and
  // nothing else was written.
  fs::current_path(dir_);
  EXPECT_TRUE(fs::is_empty("."));
}

}  // namespace
}  // namespace ploterra::pc
