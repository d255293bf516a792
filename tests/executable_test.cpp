// Runs the built demonstration headless, as a user's batch run would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "png_reader.h"

namespace ploterra {
namespace {

namespace fs = std::filesystem;

struct ExeRun {
  int status = -1;
  std::string out;
  std::string err;
};

class Executable : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("ploterra-exe-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& text) {
    const fs::path path = dir_ / name;
    std::ofstream(path) << text;
    return path.string();
  }
  static std::string Slurp(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  ExeRun Start(const std::string& args) {
    const std::string cmd = "cd '" + dir_.string() + "' && '" PLOTERRA_EXE "' " + args +
                            " </dev/null >out.txt 2>err.txt";
    const int raw = std::system(cmd.c_str());
    ExeRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = Slurp(dir_ / "out.txt");
    run.err = Slurp(dir_ / "err.txt");
    return run;
  }
  fs::path dir_;
};

// The first family: banner and prompt, the plot screen laid out, the mouse's
// flash gone by the time the screen is idle, and a clean end of the script.
TEST_F(Executable, HeadlessRunOfTheFirstFamily) {
  const std::string script = Write("first.txt", "type 1\nshot screen.png\n");
  const ExeRun run = Start("--headless --script " + script);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find(" = Ploterra =\n"), std::string::npos);
  EXPECT_NE(run.out.find("Enter number of curve [1]...[6]\n"), std::string::npos);

  test::IndexedImage png;
  ASSERT_TRUE(test::ReadIndexedPng((dir_ / "screen.png").string(), &png));
  ASSERT_EQ(png.width, 640);
  ASSERT_EQ(png.height, 480);
  EXPECT_EQ(png.palette[0], 0x00AAAAu);  // index 0 shows the cyan background
  EXPECT_EQ(png.At(639, 0), 15);         // the main menu covers the top left corner
  EXPECT_EQ(png.At(639, 479), 15);
  EXPECT_EQ(png.At(320, 240), 0);  // the flash has gone
}

TEST_F(Executable, EgaScreenIs640By350) {
  const std::string script = Write("ega.txt", "type 1\nshot ega.png\n");
  ASSERT_EQ(Start("--headless --adapter ega --script " + script).status, 0);
  test::IndexedImage png;
  ASSERT_TRUE(test::ReadIndexedPng((dir_ / "ega.png").string(), &png));
  EXPECT_EQ(png.height, 350);
  EXPECT_EQ(png.At(639, 349), 15);
}

TEST_F(Executable, RefusesBadCommandLinesAndScriptsBeforeRunning) {
  const struct {
    std::string args;
    int status;
    std::string err;
  } cases[] = {
      {"--bogus", 2, ""},
      {"--adapter cga", 2, ""},
      {"--headless --script " + Write("bad.txt", "type 1\nfly 3\n"), 2, "line 2"},
      {"--headless --script missing.txt", 2, ""},
  };
  for (const auto& c : cases) {
    const ExeRun run = Start(c.args);
    EXPECT_EQ(run.status, c.status) << c.args;
    EXPECT_EQ(run.out, "") << c.args;
    EXPECT_NE(run.err, "") << c.args;
    EXPECT_NE(run.err.find(c.err), std::string::npos) << c.args << ": " << run.err;
  }
}

TEST_F(Executable, NoAdapterPrintsTheErrorLineAndEndsWithOne) {
  const std::string script = Write("none.txt", "type 1\n");
  const ExeRun run = Start("--headless --adapter none --script " + script);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("\n Graphics System Error: "), std::string::npos) << run.out;
}

}  // namespace
}  // namespace ploterra
