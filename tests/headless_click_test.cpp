// A script's click reaches every tool of the demonstration: each case runs
// the built program headless twice, once with the click and once with a
// plain move to the same place, and the click must change what the screen
// shows. A click that only one mouse read could see, or that a tool reading
// the mouse once a blink could miss, would leave the two alike. Each click
// comes once the tool is up (`sync`), as a user's would.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "png_reader.h"

namespace ploterra {
namespace {

namespace fs = std::filesystem;

class HeadlessClick : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("ploterra-click-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The screen at the end of the script, run with a fixed clock.
  test::IndexedImage Run(const std::string& script) {
    std::ofstream(dir_ / "script.txt") << script << "wait 300\nshot end.png\n";
    const std::string cmd = "cd '" + dir_.string() +
                            "' && '" PLOTERRA_EXE
                            "' --headless --clock '2026-12-12 10:10:30' --script script.txt"
                            " </dev/null >out.txt 2>&1";
    const int raw = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << script;
    test::IndexedImage png;
    EXPECT_TRUE(test::ReadIndexedPng((dir_ / "end.png").string(), &png)) << script;
    fs::remove(dir_ / "end.png");
    return png;
  }
  fs::path dir_;
};

TEST_F(HeadlessClick, EveryToolSeesTheClick) {
  struct Case {
    const char* tool;
    const char* before;  // the lines up to the click
    const char* click;   // "X Y"
    const char* after;
  };
  const std::string start = "type 1\nwait 200\n";
  const Case cases[] = {
      {"main menu", "", "60 18", ""},
      {"input box", "key F1\nsync\n", "60 18", ""},
      {"marker menu", "key F2\nsync\n", "60 18", ""},
      {"text writer", "key F3\nsync\n", "200 300", "sync\ntype ab\nkey Enter\ntype c\nkey Esc\n"},
      {"line tool", "move 250 80\nkey F4\nsync\n", "300 100",
       "sync\nmove 400 150\nsync\nclick 400 150\nsync\nkey Esc\n"},
      {"disk menu", "key F5\nsync\n", "60 18", ""},
      {"clock", "key F6\nsync\n", "300 300", "wait 100\n"},
      {"hidden menu", "key F8\nsync\n", "300 300", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    const std::string head = start + c.before;
    const test::IndexedImage clicked = Run(head + "click " + c.click + "\n" + c.after);
    const test::IndexedImage moved = Run(head + "move " + c.click + "\n" + c.after);
    EXPECT_FALSE(clicked.pixels == moved.pixels) << "the click changed nothing";
  }
}

// The case that showed the fault: keys typed right after a click in Write
// text are the text, all of them, where the click put it.
TEST_F(HeadlessClick, TextWrittenAfterAClickKeepsItsFirstKey) {
  const std::string head = "type 1\nwait 200\nkey F3\nwait 100\nclick 200 200\nsync\n";
  const test::IndexedImage ab = Run(head + "type ab\nkey Enter\nkey Esc\n");
  const test::IndexedImage b = Run(head + "type b\nkey Enter\nkey Esc\n");
  const test::IndexedImage xb = Run(head + "type xb\nkey Enter\nkey Esc\n");
  EXPECT_FALSE(ab.pixels == b.pixels) << "the 'a' was swallowed";
  EXPECT_FALSE(ab.pixels == xb.pixels) << "the first key is not written";
}

}  // namespace
}  // namespace ploterra
