// Screen save and restore on the headless machine: the file's bytes decoded
// pixel by pixel on both screen modes, the round trip, files that are not a
// screen image of this screen, saves that fail (the old file stays whole),
// names outside the current directory, targets an ordinary user may not
// replace, FIFOs and devices, a signal in the middle of a save, running out
// of memory, and the
// dialogue's ways through its menu and input box. Every test works in a
// fresh temporary directory of its own.
#include "tools/screen_file.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/program_state.h"
#include "platform/files/file_safety.h"
#include "platform/graphics/image_memory.h"
#include "platform/startup/machine_setup.h"
#include "test_support.h"
#include "ui/mouse.h"
#include "ui/warning.h"

namespace ploterra {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Screen = std::vector<std::uint8_t>;

// diskFileName as the program starts with it (taken before any test runs).
const std::string initialDiskFileName = diskFileName;

// A fresh directory made the current one for the length of a test.
class TempDirectory {
 public:
  TempDirectory() {
    std::string pattern = (fs::temp_directory_path() / "screen_file_XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    old_ = fs::current_path();
    fs::current_path(path_);
  }
  ~TempDirectory() {
    fs::current_path(old_);
    fs::remove_all(path_);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
  fs::path old_;
};

// The names in the current directory.
std::set<std::string> Listing() {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(".")) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

Bytes ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& name, const Bytes& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

unsigned WordAt(const Bytes& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8;
}

// The file's layout on a 640-pixel-wide screen of `height` rows: 16 strips
// of 40 columns, 5 bytes a plane row.
struct Layout {
  int height;
  std::size_t record() const { return 6 + 4 * 5 * static_cast<std::size_t>(height); }
  // The colour of screen pixel (x, y) as the file holds it: four plane
  // sections a row, plane 3 first, leftmost pixel in the high bit.
  int Pixel(const Bytes& file, int x, int y) const {
    std::size_t row = record() * (x / 40) + 4 + 20 * static_cast<std::size_t>(y);
    int column = x % 40;
    int colour = 0;
    for (int plane = 0; plane < 4; ++plane) {
      std::uint8_t byte = file[row + (3 - plane) * 5 + column / 8];
      colour |= (byte >> (7 - column % 8) & 1) << plane;
    }
    return colour;
  }
};

void Paint(const Screen& screen) {
  const int w = gfx::getmaxx() + 1;
  const int h = gfx::getmaxy() + 1;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) gfx::putpixel(x, y, screen[y * 640 + x]);
  }
}

// Another busy picture, different from PaintNoise's in every pixel.
void PaintOtherNoise() {
  test::PaintNoise();
  const int w = gfx::getmaxx() + 1;
  const int h = gfx::getmaxy() + 1;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) gfx::putpixel(x, y, gfx::getpixel(x, y) ^ 10);
  }
}

// Runs fn until it waits for a key that never comes; the program then ends
// with status 0 and leaves its picture on the screen. The pause keeps the
// machine from counting as idle (as it does after an earlier run ran out)
// before fn has drawn anything.
int RunOut(const std::function<void()>& fn) {
  pc::AppendScriptText("wait 1000\n");
  return test::ExitStatusOf(fn);
}

class ScreenFile : public ::testing::Test {
 protected:
  void SetUp() override { Start(pc::Adapter::kVga); }
  void TearDown() override { pc::StopMachine(); }

  void Start(pc::Adapter adapter, std::size_t imageMemory = pc::kNoImageMemoryCap) {
    pc::MachineOptions options;
    options.adapter = adapter;
    options.imageMemory = imageMemory;
    options.callerCatchesExit = true;
    ResetProgramState();
    test::StartGraphics(options, false);
  }

  // fn shows the Alert `message` over the screen it found and nothing else:
  // while the box waits for its key the screen is what Warning alone shows,
  // and after the key it is the screen as it was, with the warble sounded.
  void ExpectAlertOnly(const std::function<void()>& fn, const char* message) {
    const Screen before = test::Snapshot();
    ASSERT_EQ(RunOut(fn), 0) << "ran out of input with the box up";
    const Screen shown = test::Snapshot();
    Paint(before);
    ASSERT_EQ(RunOut([&] { Warning(message, Alert); }), 0);
    EXPECT_TRUE(shown == test::Snapshot()) << "not the box of \"" << message << "\"";

    Paint(before);
    pc::ClearSpeakerLog();
    pc::AppendScriptText("key Enter\n");
    EXPECT_EQ(test::ExitStatusOf(fn), -1);
    EXPECT_TRUE(test::Snapshot() == before) << "the screen changed";
    EXPECT_FALSE(pc::SpeakerLog().empty()) << "no warble";
  }

  TempDirectory directory;
};

struct Mode {
  pc::Adapter adapter;
  int height;
  std::size_t fileSize;
};

class ScreenFileModes : public ScreenFile, public ::testing::WithParamInterface<Mode> {};

TEST_P(ScreenFileModes, FileHoldsEveryPixelInSixteenStrips) {
  const Mode mode = GetParam();
  Start(mode.adapter);
  ASSERT_EQ(gfx::getmaxy(), mode.height - 1);
  test::PaintNoise();
  const Screen before = test::Snapshot();

  EgaDisk("pic");

  const Bytes file = ReadFile("pic");
  ASSERT_EQ(file.size(), mode.fileSize);
  const Layout layout{mode.height};
  ASSERT_EQ(16 * layout.record(), mode.fileSize);
  for (int k = 0; k < 16; ++k) {
    const std::size_t at = k * layout.record();
    EXPECT_EQ(WordAt(file, at), 39u) << "strip " << k;
    EXPECT_EQ(WordAt(file, at + 2), static_cast<unsigned>(mode.height - 1)) << "strip " << k;
    EXPECT_EQ(WordAt(file, at + layout.record() - 2), 0u) << "strip " << k;  // written as zeros
  }
  int wrong = 0;
  for (int y = 0; y < mode.height; ++y) {
    for (int x = 0; x < 640; ++x) wrong += layout.Pixel(file, x, y) != before[y * 640 + x];
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_TRUE(test::Snapshot() == before);
  EXPECT_EQ(Listing(), std::set<std::string>{"pic"});  // no temporary file left
  EXPECT_EQ(pc::ImageMemoryInUse(), 0u);
}

TEST_P(ScreenFileModes, RestoreOfASaveGivesBackEveryPixel) {
  const Mode mode = GetParam();
  Start(mode.adapter);
  WriteFile("pic", Bytes(50, 7));  // an older file of another kind is replaced
  test::PaintNoise();
  const Screen saved = test::Snapshot();
  EgaDisk("pic");
  ASSERT_EQ(fs::file_size("pic"), mode.fileSize);

  PaintOtherNoise();
  ASSERT_FALSE(test::Snapshot() == saved);
  pc::ClearSpeakerLog();
  DiskEga("pic");
  EXPECT_TRUE(test::Snapshot() == saved);
  EXPECT_TRUE(pc::SpeakerLog().empty()) << "a warning was shown";
  EXPECT_EQ(pc::ImageMemoryInUse(), 0u);
}

INSTANTIATE_TEST_SUITE_P(BothScreens, ScreenFileModes,
                         ::testing::Values(Mode{pc::Adapter::kVga, 480, 153696},
                                           Mode{pc::Adapter::kEga, 350, 112096}),
                         [](const auto& info) {
                           return info.param.adapter == pc::Adapter::kVga ? "Vga640x480"
                                                                          : "Ega640x350";
                         });

// Files that are not a screen image of this screen, made from a good one.
struct Foreign {
  const char* what;
  void (*change)(Bytes*);
};

void PrintTo(const Foreign& foreign, std::ostream* os) {
  *os << foreign.what;
}

constexpr std::size_t kRecord = 9606;

const Foreign kForeign[] = {
    {"Empty", [](Bytes* b) { b->clear(); }},
    {"OneByteShort", [](Bytes* b) { b->pop_back(); }},
    {"FifteenStrips", [](Bytes* b) { b->resize(15 * kRecord); }},
    {"OneByteTooMany", [](Bytes* b) { b->push_back(0); }},
    {"SeventeenStrips", [](Bytes* b) { b->insert(b->end(), b->begin(), b->begin() + kRecord); }},
    {"LastStripNarrower", [](Bytes* b) { (*b)[15 * kRecord] = 38; }},
    {"MiddleStripOfAnotherHeight", [](Bytes* b) { (*b)[8 * kRecord + 2] = 349 & 0xFF; }},
    {"FirstStripHighByte", [](Bytes* b) { (*b)[1] = 1; }},
};

class ForeignFile : public ScreenFile, public ::testing::WithParamInterface<Foreign> {};

TEST_P(ForeignFile, IsRefusedAndTheScreenStays) {
  test::PaintNoise();
  EgaDisk("pic");
  Bytes file = ReadFile("pic");
  ASSERT_EQ(file.size(), 16 * kRecord);
  GetParam().change(&file);
  WriteFile("pic", file);

  PaintOtherNoise();
  ExpectAlertOnly([] { DiskEga("pic"); }, "File format error");
  EXPECT_EQ(pc::ImageMemoryInUse(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ForeignFile, ::testing::ValuesIn(kForeign),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ScreenFile, FileOfTheOtherScreenModeIsRefused) {
  struct Pair {
    pc::Adapter saver, restorer;
  };
  for (Pair pair :
       {Pair{pc::Adapter::kEga, pc::Adapter::kVga}, Pair{pc::Adapter::kVga, pc::Adapter::kEga}}) {
    Start(pair.saver);
    test::PaintNoise();
    EgaDisk("pic");
    Start(pair.restorer);
    PaintOtherNoise();
    ExpectAlertOnly([] { DiskEga("pic"); }, "File format error");
  }
}

// The save writes to a file that can take only part of the image: the write
// fails, the old file keeps every byte and no new file is left behind.
// (A file size limit stops root too.)
TEST_F(ScreenFile, FailedWriteLeavesTheOldFileWhole) {
  Bytes old(20000);
  for (std::size_t i = 0; i < old.size(); ++i) old[i] = static_cast<std::uint8_t>(i * 31);
  WriteFile("pic", old);
  test::PaintNoise();

  auto saveWithSizeLimit = [] {
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limited = saved;
    limited.rlim_cur = 50000;  // five strips and a bit
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limited);
    struct Restore {
      rlimit limit;
      void (*handler)(int);
      ~Restore() {
        setrlimit(RLIMIT_FSIZE, &limit);
        signal(SIGXFSZ, handler);
      }
    } restore{saved, oldHandler};
    EgaDisk("pic");
  };
  ExpectAlertOnly(saveWithSizeLimit, "File write error");
  EXPECT_EQ(ReadFile("pic"), old);
  EXPECT_EQ(Listing(), std::set<std::string>{"pic"});
  EXPECT_EQ(pc::ImageMemoryInUse(), 0u);
}

// A file under the first temporary name (left by an earlier save that never
// finished) is neither overwritten nor taken for the new file.
TEST_F(ScreenFile, SaveLeavesAnOtherFileUnderItsTemporaryNameAlone) {
  WriteFile("pic~0", Bytes(5, 9));
  test::PaintNoise();
  EgaDisk("pic");
  EXPECT_EQ(fs::file_size("pic"), 153696u);
  EXPECT_EQ(ReadFile("pic~0"), Bytes(5, 9));
  EXPECT_EQ(Listing(), (std::set<std::string>{"pic", "pic~0"}));
}

// Temporary names are random and made without following a link: neither
// a hundred files under the numbered names nor a dangling link blocks a
// save, and none of them is touched.
TEST_F(ScreenFile, SaveIsNotBlockedByWhatIsUnderOtherTemporaryNames) {
  for (int n = 0; n < 100; ++n) WriteFile("pic~" + std::to_string(n), Bytes(3, 1));
  fs::create_symlink("nowhere", "pic~100");
  const std::set<std::string> before = Listing();
  test::PaintNoise();
  EgaDisk("pic");
  EXPECT_EQ(fs::file_size("pic"), 153696u);
  std::set<std::string> after = Listing();
  after.erase("pic");
  EXPECT_EQ(after, before);
  EXPECT_FALSE(fs::exists("nowhere"));
  EXPECT_EQ(ReadFile("pic~99"), Bytes(3, 1));
}

// A target that is a directory cannot be replaced by a file.
TEST_F(ScreenFile, SaveOverADirectoryIsRefused) {
  fs::create_directory("pic");
  WriteFile("pic/inside", Bytes(3, 1));
  test::PaintNoise();
  ExpectAlertOnly([] { EgaDisk("pic"); }, "File open error");
  EXPECT_TRUE(fs::is_directory("pic"));
  EXPECT_EQ(ReadFile("pic/inside"), Bytes(3, 1));
  EXPECT_EQ(Listing(), std::set<std::string>{"pic"});
}

// A directory where no file can be made, not even by root: /proc.
TEST_F(ScreenFile, SaveInADirectoryThatTakesNoFilesIsRefused) {
  if (!fs::exists("/proc/self")) GTEST_SKIP() << "no /proc here";
  test::PaintNoise();
  fs::current_path("/proc");
  ExpectAlertOnly([] { EgaDisk("pic"); }, "File open error");
  fs::current_path(directory.path());
  EXPECT_FALSE(fs::exists("/proc/pic"));
}

TEST_F(ScreenFile, RestoreOfWhatIsNoFileIsRefused) {
  fs::create_directory("dir");
  test::PaintNoise();
  ExpectAlertOnly([] { DiskEga("missing"); }, "File open error");
  ExpectAlertOnly([] { DiskEga("dir"); }, "File open error");
}

// Names reach the file system only as names in the current directory: a
// path to a good image elsewhere is refused, and a save makes nothing there.
TEST_F(ScreenFile, NamesOutsideTheCurrentDirectoryAreRefused) {
  test::PaintNoise();
  EgaDisk("pic");
  fs::create_directory("sub");
  fs::current_path("sub");
  PaintOtherNoise();
  for (const char* name : {"../pic", "./../pic", "..", ".", ""}) {
    SCOPED_TRACE(name);
    ExpectAlertOnly([&] { DiskEga(name); }, "File open error");
  }
  for (const char* name : {"../saved", "..\\saved", "..", ".", ""}) {
    SCOPED_TRACE(name);
    ExpectAlertOnly([&] { EgaDisk(name); }, "File open error");
  }
  EXPECT_TRUE(Listing().empty());
  fs::current_path(directory.path());
  EXPECT_EQ(Listing(), (std::set<std::string>{"pic", "sub"}));
}

// What a save ended with, seen from the screen: no box, the "File open
// error" box, or another one.
enum class SaveOutcome { kSaved = 10, kOpenError = 11, kOtherAlert = 12, kBroken = 13 };

// Runs EgaDisk(name) in a child process, as user and group 65534 when
// `ordinary` (the tests run as root, whom no permission stops), and tells
// how it ended. The child's screen tells the box apart as ExpectAlertOnly
// does.
SaveOutcome SaveInChild(const char* name, bool ordinary) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    if (ordinary && (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 ||
                     setresuid(65534, 65534, 65534) != 0)) {
      _exit(static_cast<int>(SaveOutcome::kBroken));
    }
    alarm(20);  // a save that blocks (on a FIFO) ends the child
    test::PaintNoise();
    const Screen before = test::Snapshot();
    if (RunOut([&] { EgaDisk(name); }) != 0) _exit(static_cast<int>(SaveOutcome::kSaved));
    const Screen shown = test::Snapshot();
    Paint(before);
    RunOut([] { Warning("File open error", Alert); });
    _exit(static_cast<int>(shown == test::Snapshot() ? SaveOutcome::kOpenError
                                                     : SaveOutcome::kOtherAlert));
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? static_cast<SaveOutcome>(WEXITSTATUS(status)) : SaveOutcome::kBroken;
}

struct stat StatOf(const char* name) {
  struct stat status {};
  lstat(name, &status);
  return status;
}

// The save against what an ordinary user meets: a file the user may not
// write stays untouched under "File open error"; a file the user may write
// is replaced keeping its permission bits (a private file stays private)
// and, where allowed, its owner and group; links and FIFOs are refused.
TEST_F(ScreenFile, SaveRespectsTheTargetAsAnOrdinaryUserFindsIt) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to become the ordinary user 65534";
  struct Case {
    const char* what;
    bool ordinary;                  // run as user 65534
    std::function<void()> prepare;  // makes "pic" (and whatever else)
    SaveOutcome outcome;
    mode_t mode;  // of "pic" afterwards (0: not a regular file)
    uid_t uid;
    gid_t gid;
  };
  const Bytes old(777, 0x42);
  auto own = [&](const char* name, mode_t mode, uid_t uid, gid_t gid) {
    WriteFile(name, old);
    ASSERT_EQ(chown(name, uid, gid), 0);
    ASSERT_EQ(chmod(name, mode), 0);
  };
  const Case cases[] = {
      {"read-only file of the user's", true, [&] { own("pic", 0444, 65534, 65534); },
       SaveOutcome::kOpenError, 0444, 65534, 65534},
      {"another user's file", true, [&] { own("pic", 0644, 0, 0); }, SaveOutcome::kOpenError, 0644,
       0, 0},
      {"private file", true, [&] { own("pic", 0600, 65534, 65534); }, SaveOutcome::kSaved, 0600,
       65534, 65534},
      {"group-writable file of another group", true, [&] { own("pic", 0664, 65534, 0); },
       SaveOutcome::kSaved, 0664, 65534, 65534},
      {"file shared with a group, saved by root", false, [&] { own("pic", 0640, 65534, 100); },
       SaveOutcome::kSaved, 0640, 65534, 100},
      // Changing a file's owner clears its set-id bits: they are put back
      // after the owner.
      {"set-user-id file, saved by root", false, [&] { own("pic", 04755, 65534, 100); },
       SaveOutcome::kSaved, 04755, 65534, 100},
      {"set-group-id file, saved by root", false, [&] { own("pic", 02775, 65534, 100); },
       SaveOutcome::kSaved, 02775, 65534, 100},
      {"new file", true, [] {}, SaveOutcome::kSaved, 0644, 65534, 65534},
      {"hard link", true,
       [&] {
         own("pic", 0644, 65534, 65534);
         ASSERT_EQ(link("pic", "other"), 0);
       },
       SaveOutcome::kOpenError, 0644, 65534, 65534},
      {"symbolic link", true,
       [&] {
         own("real", 0644, 65534, 65534);
         ASSERT_EQ(symlink("real", "pic"), 0);
       },
       SaveOutcome::kOpenError, 0, 0, 0},
      {"FIFO", true, [] { ASSERT_EQ(mkfifo("pic", 0666), 0); }, SaveOutcome::kOpenError, 0, 0, 0},
  };
  ASSERT_EQ(chmod(".", 0777), 0);
  const mode_t oldMask = umask(022);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
    c.prepare();
    std::set<std::string> names = Listing();
    if (c.outcome == SaveOutcome::kSaved) names.insert("pic");
    EXPECT_EQ(SaveInChild("pic", c.ordinary), c.outcome);
    EXPECT_EQ(Listing(), names) << "a file was left behind or went missing";
    const struct stat after = StatOf("pic");
    if (c.mode != 0) {
      ASSERT_TRUE(S_ISREG(after.st_mode));
      EXPECT_EQ(after.st_mode & 07777, c.mode);
      EXPECT_EQ(after.st_uid, c.uid);
      EXPECT_EQ(after.st_gid, c.gid);
      EXPECT_EQ(fs::file_size("pic"), c.outcome == SaveOutcome::kSaved ? 153696u : old.size());
    }
    if (fs::exists("other")) {
      EXPECT_EQ(ReadFile("other"), old);
    }
    if (fs::exists("real")) {
      EXPECT_EQ(ReadFile("real"), old);
      EXPECT_TRUE(S_ISLNK(after.st_mode));
    }
    if (std::string(c.what) == "FIFO") {
      EXPECT_TRUE(S_ISFIFO(after.st_mode));
    }
  }
  umask(oldMask);
}

// A signal that ends the program while a save is under way removes the
// temporary file: the old file stays whole and nothing else is left. The
// hook stops the save with its temporary file complete, the moment before
// the rename.
TEST_F(ScreenFile, SignalDuringASaveLeavesOnlyTheOldFile) {
  const Bytes old(1234, 7);
  for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1}) {
    SCOPED_TRACE(signal);
    WriteFile("pic", old);
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      static int chosen;
      chosen = signal;
      pc::SetReplacementHook([](const char* temporary) {
        if (access(temporary, F_OK) != 0 || fs::file_size(temporary) != 153696u) _exit(90);
        raise(chosen);
      });
      test::PaintNoise();
      EgaDisk("pic");
      _exit(91);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_EQ(Listing(), std::set<std::string>{"pic"});
    EXPECT_EQ(ReadFile("pic"), old);
  }
}

// A restore opens without waiting and takes nothing but a regular file: a
// FIFO (under the name the box offers, too) or a device is "File open
// error" at once, and the screen stays.
TEST_F(ScreenFile, RestoreRefusesFifosAndDevices) {
  struct Case {
    const char* name;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"ff", [] { ASSERT_EQ(mkfifo("ff", 0666), 0); }},
      {"Filename ?", [] { ASSERT_EQ(mkfifo("Filename ?", 0666), 0); }},
      {"zero", [] { ASSERT_EQ(symlink("/dev/zero", "zero"), 0); }},
      {"null", [] { ASSERT_EQ(symlink("/dev/null", "null"), 0); }},
  };
  test::PaintNoise();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make();
    ExpectAlertOnly([&] { DiskEga(c.name); }, "File open error");
    EXPECT_EQ(pc::ImageMemoryInUse(), 0u);
  }
}

// With no memory for the strip the report names the procedure, the program
// ends, and neither the old file nor a temporary one is left changed.
TEST_F(ScreenFile, NoMemoryForTheStripEndsTheProgram) {
  struct Case {
    const char* name;
    void (*run)(const char*);
  };
  for (Case c : {Case{"EgaDisk", EgaDisk}, Case{"DiskEga", DiskEga}}) {
    SCOPED_TRACE(c.name);
    Start(pc::Adapter::kVga);
    test::PaintNoise();
    EgaDisk("pic");
    const Bytes old = ReadFile("pic");
    Start(pc::Adapter::kVga, kRecord - 1);
    test::PaintNoise();
    const Screen before = test::Snapshot();

    ASSERT_EQ(RunOut([&] { c.run("pic"); }), 1);  // the report waits for its key
    const Screen shown = test::Snapshot();
    Paint(before);
    ASSERT_EQ(RunOut([&] { OutOfMemory(c.name); }), 1);
    EXPECT_TRUE(shown == test::Snapshot());

    pc::AppendScriptText("key Enter\n");
    EXPECT_EQ(test::ExitStatusOf([&] { c.run("pic"); }), 1);
    EXPECT_EQ(ReadFile("pic"), old);
    EXPECT_EQ(Listing(), std::set<std::string>{"pic"});
  }
}

TEST_F(ScreenFile, NameStartsAsThePrompt) {
  EXPECT_EQ(initialDiskFileName, "Filename ?");
}

// Enter at once in the first box saves under the prompt itself; the menu
// and the box are off the screen before the save.
TEST_F(ScreenFile, EnterAtOnceSavesUnderThePrompt) {
  test::PaintNoise();
  const Screen before = test::Snapshot();
  pc::AppendScriptText("key F1\nkey Enter\n");
  DiskAccess(100, 100);
  EXPECT_TRUE(test::Snapshot() == before);
  EXPECT_STREQ(diskFileName, "Filename ?");
  const Bytes file = ReadFile("Filename ?");
  ASSERT_EQ(file.size(), 153696u);
  const Layout layout{480};
  int wrong = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) wrong += layout.Pixel(file, x, y) != before[y * 640 + x];
  }
  EXPECT_EQ(wrong, 0);
}

// Leaving the box (Escape or the right button) goes back to the Disk access
// menu, and the next box offers the text typed so far: Enter saves under it.
TEST_F(ScreenFile, CancelledNameGoesBackToTheMenuAndIsKept) {
  for (const char* cancel : {"key Esc\n", "click 320 400 right\n"}) {
    SCOPED_TRACE(cancel);
    Start(pc::Adapter::kVga);
    std::int16_t buttons = 0;
    MouseReset(&buttons);
    fs::remove_all("abc");
    test::PaintNoise();
    const Screen before = test::Snapshot();
    pc::AppendScriptText(
        test::Synced(std::string("key F2\ntype abc\n") + cancel + "key F1\nkey Enter\n"));
    DiskAccess(100, 100);
    EXPECT_STREQ(diskFileName, "abc");
    EXPECT_EQ(fs::file_size("abc"), 153696u);
    EXPECT_TRUE(test::Snapshot() == before);
  }
}

TEST_F(ScreenFile, RestoreThroughTheMenu) {
  test::PaintNoise();
  const Screen saved = test::Snapshot();
  EgaDisk("pic2");
  PaintOtherNoise();
  pc::AppendScriptText("key F2\ntype pic2\nkey Enter\n");
  DiskAccess(300, 50);
  EXPECT_TRUE(test::Snapshot() == saved);
}

TEST_F(ScreenFile, CancelLeavesEverythingAsItWas) {
  test::PaintNoise();
  const Screen before = test::Snapshot();
  pc::AppendScriptText("key Esc\n");
  DiskAccess(100, 100);
  EXPECT_TRUE(test::Snapshot() == before);
  EXPECT_TRUE(Listing().empty());
}

}  // namespace
}  // namespace ploterra
