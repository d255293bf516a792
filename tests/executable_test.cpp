// Runs the built demonstration headless, as a user's batch run would: its
// pictures, its refusals, and where it meets the operating system (closed
// standard descriptors, files it may not or cannot write, limits).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "png_reader.h"
#include "program_folder.h"

namespace ploterra {
namespace {

namespace fs = std::filesystem;

using ExeRun = test::ProgramRun;

class Executable : public test::ProgramFolder {
 protected:
  std::set<std::string> Listing() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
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
  using namespace std::string_literals;
  // A script's message names it as given and the bad line: "FILE:LINE: ...".
  const auto refused = [&](const std::string& name, const std::string& text,
                           const std::string& line) {
    const std::string path = Write(name, text);
    return std::pair("--headless --script " + path, "ploterra: " + path + ":" + line + "\n");
  };
  const std::pair<std::string, std::string> scripts[] = {
      refused("bad.txt", "type 1\nfly 3\n", "2: unknown command 'fly'"),
      // A wait the run would sit out for centuries is refused at once.
      refused("long.txt", "type 1\nwait 4611686018427387903\n",
              "2: wait of more than a day (86400000 ms)"),
      // A bad line's bytes reach the terminal escaped.
      refused("escape.txt", "\xEF\xBB\xBFtype 1\r\n\x1b]0;x\x07\r\n",
              "2: unknown command '\\x1b]0;x\\x07'"),
      // A NUL does not cut the line short: no file "nul4" is written.
      refused("nul.txt", "type 1\nshot nul4\0.png\n"s, "2: NUL byte in 'shot nul4\\x00.png'"),
      refused("off.txt", "type 1\nmove 700 500\n",
              "2: position '700 500' is off the 640 x 480 screen"),
      refused("jpeg.txt", "type 1\nshot out.jpg\n",
              "2: shot needs a file name ending in .png, not 'out.jpg'"),
  };
  const struct {
    std::string args;
    int status;
    std::string err;
  } cases[] = {
      {"--bogus", 2, ""},
      {"--adapter cga", 2, ""},
      {"--headless --script missing.txt", 2, ""},
      // A name's bytes reach the terminal escaped.
      {"--headless --script \"$(printf '\\033]0;x\\007')\"", 2,
       "cannot read the script '\\x1b]0;x\\x07'"},
  };
  for (const auto& c : cases) {
    const ExeRun run = Start(c.args);
    EXPECT_EQ(run.status, c.status) << c.args;
    EXPECT_EQ(run.out, "") << c.args;
    EXPECT_NE(run.err, "") << c.args;
    EXPECT_NE(run.err.find(c.err), std::string::npos) << c.args << ": " << run.err;
  }
  for (const auto& [args, err] : scripts) {
    const ExeRun run = Start(args);
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_EQ(run.out, "") << args;
    EXPECT_EQ(run.err, err) << args;
  }
  EXPECT_FALSE(fs::exists(dir_ / "nul4"));
  EXPECT_FALSE(fs::exists(dir_ / "out.jpg"));
}

TEST_F(Executable, NoAdapterPrintsTheErrorLineAndEndsWithOne) {
  const std::string script = Write("none.txt", "type 1\n");
  const ExeRun run = Start("--headless --adapter none --script " + script);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("\n Graphics System Error: "), std::string::npos) << run.out;
}

// The clock's greeting gives the speaker log lines; the last line fails
// (no such directory), so its message has somewhere to go too.
constexpr char kSoundScript[] =
    "type 1\nkey F6\nwait 1500\nkey Esc\nkey Esc\nshot no/such/dir.png\n";

// With any of descriptors 0-2 closed at the start, nothing the program
// writes for the terminal lands in a file it opens later (the speaker
// log); the run goes as with all three open.
TEST_F(Executable, ClosedStandardDescriptorsTakeNoFilesPlace) {
  const std::string script = Write("sound.txt", kSoundScript);
  const std::string run = "cd '" + dir_.string() +
                          "' && '" PLOTERRA_EXE
                          "' --headless --script sound.txt --speaker-log log.txt ";
  ASSERT_EQ(std::system((run + "</dev/null >out.txt 2>err.txt").c_str()) >> 8, 2);
  const std::string expected = Slurp(dir_ / "log.txt");
  ASSERT_NE(expected.find(" 660\n"), std::string::npos) << expected;
  ASSERT_EQ(expected.find("Ploterra"), std::string::npos);
  for (const char* redirection : {"<&- >out.txt 2>err.txt", "</dev/null >&- 2>err.txt",
                                  "</dev/null >out.txt 2>&-", "<&- >&- 2>&-"}) {
    SCOPED_TRACE(redirection);
    fs::remove(dir_ / "log.txt");
    const int raw = std::system((run + redirection).c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 2) << raw;
    EXPECT_EQ(Slurp(dir_ / "log.txt"), expected);
  }
}

// Failures that used to pass for success: each is one line on standard
// error and status 2, or nothing written; no file of the user's is lost or
// left half written, and no temporary file stays behind.
TEST_F(Executable, FailuresAreToldAndLoseNoFile) {
  const std::string sound = Write("sound.txt", kSoundScript);
  const std::string shot = Write("shot.txt", "type 1\nshot pic.png\n");
  const std::string save = Write("save.txt", "type 1\nkey F5\nkey F1\ntype pic\nkey Enter\n");
  const std::string oldPicture = Write("pic.png", std::string(3000, 'p'));
  const std::string oldSave = Write("pic", std::string(2000, 's'));
  fs::create_directory(dir_ / "adir");
  fs::create_symlink("pic", dir_ / "link.png");
  const struct {
    const char* what;
    std::string args;
    std::string limits;
    int status;
    std::string err;  // expected in standard error; empty: nothing there
  } cases[] = {
      {"a directory as the script", "--headless --script adir", "", 2,
       "cannot read the script 'adir': Is a directory"},
      {"a full device as the speaker log", "--headless --script sound.txt --speaker-log /dev/full",
       "", 2, "cannot write the speaker log '/dev/full': No space left on device"},
      {"the script as the speaker log", "--headless --script sound.txt --speaker-log ./sound.txt",
       "", 2, "the speaker log './sound.txt' is the script itself"},
      {"a shot over the file size limit", "--headless --script shot.txt", "ulimit -f 1 &&", 2,
       "shot.txt:2: cannot write 'pic.png': File too large"},
      {"a shot through a link", "--headless --script " + Write("link.txt", "shot link.png\n"), "",
       2,
       dir_.string() +
           "/link.txt:1: cannot write 'link.png': a symbolic link is not written through"},
      // The save's own "File write error" box waits for a key when the
      // script has run out: the run ends with 0, the old file whole.
      {"a save over the file size limit", "--headless --script save.txt", "ulimit -f 20 &&", 0, ""},
  };
  const std::set<std::string> names = Listing();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ExeRun run = Start(c.args, c.limits);
    EXPECT_EQ(run.status, c.status) << run.err;
    if (c.err.empty()) {
      EXPECT_EQ(run.err, "");
    } else {
      EXPECT_EQ(run.err, "ploterra: " + c.err + "\n");
    }
    std::set<std::string> now = Listing();
    now.erase("out.txt");
    now.erase("err.txt");
    EXPECT_EQ(now, names);
    EXPECT_EQ(Slurp(dir_ / "sound.txt"), kSoundScript);
    EXPECT_EQ(Slurp(dir_ / "pic.png"), std::string(3000, 'p'));
    EXPECT_EQ(Slurp(dir_ / "pic"), std::string(2000, 's'));
  }
}

// A save is on the disk before its name is: the temporary file is synced,
// then renamed over the target, then the directory is synced, as the system
// calls of a real run show.
TEST_F(Executable, SaveSyncsTheFileBeforeTheRenameAndTheDirectoryAfter) {
  if (std::system("command -v strace >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "strace is not installed (scripts/setup.sh installs it)";
  }
  Write("save.txt", "type 1\nkey F5\nkey F1\ntype pic\nkey Enter\n");
  const ExeRun run = Start("--headless --script save.txt",
                           // LeakSanitizer cannot work under a tracer.
                           "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
                           "strace -f -y -o trace.txt -e trace=fsync,fdatasync,rename,renameat,"
                           "renameat2");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(fs::exists(dir_ / "pic"));

  // Each call's name and the paths in it, in order.
  std::vector<std::string> calls;
  std::ifstream trace(dir_ / "trace.txt");
  const std::string here = fs::canonical(dir_).string();
  for (std::string line; std::getline(trace, line);) {
    for (const char* name : {"fsync(", "fdatasync(", "rename(", "renameat(", "renameat2("}) {
      const std::size_t at = line.find(name);
      if (at != std::string::npos && (at == 0 || line[at - 1] == ' ')) {
        calls.push_back(line.substr(at, line.find(") =", at) - at + 1));
        break;
      }
    }
  }
  std::size_t synced = calls.size(), renamed = calls.size(), dirSynced = calls.size();
  std::string temp;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const std::string& c = calls[i];
    const std::size_t tilde = c.find(here + "/pic~");
    if (synced == calls.size() && c.rfind("fsync(", 0) == 0 && tilde != std::string::npos) {
      synced = i;
      temp = c.substr(tilde + here.size() + 1, 4 + 16);
    } else if (synced < i && renamed == calls.size() && c.find("rename") == 0 &&
               c.find("\"" + temp + "\"") != std::string::npos &&
               c.find("\"pic\"") != std::string::npos) {
      renamed = i;
    } else if (renamed < i && c.rfind("fsync(", 0) == 0 &&
               c.find("<" + here + ">") != std::string::npos) {
      dirSynced = i;
      break;
    }
  }
  std::string all;
  for (const std::string& c : calls) all += c + "\n";
  EXPECT_LT(synced, calls.size()) << "no fsync of the temporary file:\n" << all;
  EXPECT_LT(renamed, calls.size()) << "no rename after it:\n" << all;
  EXPECT_LT(dirSynced, calls.size()) << "no fsync of the directory after the rename:\n" << all;
}

// The program's own ends, headless: one line on standard error says why
// (what the screen shows), and a script that runs out while such an end
// waits for its key has failed (status 1), not passed.
TEST_F(Executable, TheProgramsOwnEndsSayWhy) {
  const struct {
    const char* what;
    std::string args;
    std::string script;
    std::string err;
  } cases[] = {
      {"Exit to DOS, then Quit", "", "type 1\nkey Esc\nkey Esc\n", "Exit to DOS"},
      {"a refused scale, its key pressed", "",
       "type 1\nkey F2\nkey F2\nkey F3\nwait 500\nkey Enter\n", "Logarythm N <= 0"},
      {"a refused scale, the script run out at its key", "", "type 1\nkey F2\nkey F2\nkey F3\n",
       "Logarythm N <= 0"},
      {"out of memory, its key pressed", "--image-memory 0", "type 1\nwait 500\nkey Enter\n",
       "Out of memory in function "},
      {"out of memory, the script run out at its key", "--image-memory 0", "type 1\n",
       "Out of memory in function "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ExeRun run = Start("--headless " + c.args + " --script " + Write("end.txt", c.script));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("ploterra: " + c.err, 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
  // An alert that is no end (a file error) leaves a run that runs out at
  // its key a success.
  const ExeRun run = Start("--headless --script " +
                           Write("alert.txt", "type 1\nkey F5\nkey F2\ntype missing\nkey Enter\n"));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
}

// The script from standard input, as a pipe or a file.
TEST_F(Executable, ScriptFromStandardInput) {
  Write("first.txt", "type 1\nshot screen.png\n");
  const std::string exe = "cd '" + dir_.string() + "' && '" PLOTERRA_EXE "' --headless --script - ";
  ASSERT_EQ(std::system((exe + "<first.txt >out.txt 2>err.txt").c_str()), 0)
      << Slurp(dir_ / "err.txt");
  EXPECT_TRUE(fs::exists(dir_ / "screen.png"));
  fs::remove(dir_ / "screen.png");
  const std::string piped = "cd '" + dir_.string() +
                            "' && cat first.txt | '" PLOTERRA_EXE
                            "' --headless --script - >out.txt 2>err.txt";
  ASSERT_EQ(std::system(piped.c_str()), 0) << Slurp(dir_ / "err.txt");
  EXPECT_TRUE(fs::exists(dir_ / "screen.png"));
  // The script's own file is not the speaker log, by whatever name it came.
  const int raw =
      std::system((exe + "--speaker-log first.txt <first.txt >out.txt 2>err.txt").c_str());
  EXPECT_EQ(WEXITSTATUS(raw), 2);
  EXPECT_EQ(Slurp(dir_ / "err.txt"),
            "ploterra: the speaker log 'first.txt' is the script itself\n");
  EXPECT_EQ(Slurp(dir_ / "first.txt"), "type 1\nshot screen.png\n");
}

// Out of memory while the script is read: one line and status 2, not an
// abort. The address space is capped below a (sparse) script's size;
// AddressSanitizer's shadow memory cannot live under such a cap.
TEST_F(Executable, OutOfMemoryReadingTheScriptIsOneLine) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer needs more address space than the cap leaves";
#else
  const fs::path big = dir_ / "big.txt";
  std::ofstream(big).close();
  fs::resize_file(big, std::uintmax_t{2} << 30);
  const ExeRun run = Start("--headless --script big.txt", "ulimit -v 300000 &&");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "ploterra: out of memory reading the script 'big.txt'\n");
#endif
}

}  // namespace
}  // namespace ploterra
