// A random-input soak of the whole demonstration: a long seeded stream of
// keys (alone, typed ahead, or held down), clicks, drags, pointer moves and
// waits fed into the demonstration's loop (a family digit, then RunPlot) on
// the headless machine, through every menu, dialog and tool and across plot
// runs and program runs. Digits 7 to 9 pick the user's own families: a
// formula family with a parameter (and points without a value), a
// logarithmic one, and a table with missing cells; now and then an "=" is
// typed, so that NAME=VALUE texts reach their setup.
//
// Input is fed as the program takes it: a hook at every service step hands
// the machine the next step of the stream once the last one is used up and
// the program sits waiting (two idle polls), like a user who watches the
// screen before the next key; a step of several keys at once stands in for
// typing ahead. Besides, now and then a click comes at a random service
// step, whatever the program is doing. A program run ends through the program's own exits only:
// "Quit" or the out-of-memory report (status 1), or the end of the stream
// (status 0); the next run starts a fresh machine with the stream going on.
//
// What must hold, checked while the program runs and after every run:
// - it keeps answering: no step may take more than kStepPollLimit service
//   steps or kStepMillisecondLimit virtual milliseconds before the program is
//   waiting for input again;
// - pop-ups give back what was under them: every screen image block is
//   watched from the moment it is obtained to its release, and at the release
//   the whole screen must be what it was when the block was obtained. This
//   holds for every pop-up (menus, input boxes, the text cursor, warning
//   boxes) and is not asked of the three blocks that tools hold while they
//   draw on purpose, all obtained with no other pop-up open: the text writer's
//   cell buffer (an image of one cell plus a pixel), the clock's background
//   (its square, W + 1 by trunc(W x aspect) + 1, and the date where that
//   reaches past a small square: a fixed clock stays on the screen, so of
//   the clock it is only asked that nothing changed beyond that area) and
//   the screen strips of save and restore (a restore puts a
//   file on it); nor of a block that never held an image of the screen;
// - every run ends with status 0 or 1, graphics closed after status 1, and
//   all image memory given back.
//
// The seed and the number of steps are printed; PLOTERRA_SOAK_SEED and
// PLOTERRA_SOAK_STEPS replay a failure or run longer by hand. A run that
// stops servicing the machine altogether (a loop that never polls) is caught
// by a watchdog that names the step and aborts.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/demo_families.h"
#include "app/main_menu.h"
#include "app/plot_driver.h"
#include "app/program_state.h"
#include "platform/backends/headless/headless.h"
#include "platform/graphics/framebuffer.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/image_memory.h"
#include "platform/machine/backend.h"
#include "platform/machine/machine.h"
#include "platform/startup/machine_setup.h"
#include "ploterra/families.h"
#include "ploterra/ploterra.h"
#include "ui/mouse.h"

namespace ploterra {
namespace {

constexpr std::uint64_t kDefaultSeed = 20261212;
constexpr long kDefaultSteps = 30000;
constexpr long kStepPollLimit = 2'000'000;
// One service step in this many brings a click at a random moment.
constexpr int kRandomClickOdds = 5000;
// A marker pass that skips every one of its values flashes "Search place"
// for about a minute of virtual time; that is the longest answer there is.
constexpr std::int64_t kStepMillisecondLimit = 10 * 60 * 1000;
constexpr int kWatchdogSeconds = 120;

// Thrown from the service hook to end a run that broke a rule.
struct SoakFailure {
  std::string what;
};

struct OpenBlock {
  const void* block;
  bool nested;  // obtained while another block was open
  std::vector<std::uint8_t> screen;
};

struct Soak {
  std::mt19937_64 rng;
  long stepsLeft = 0;
  long step = 0;  // steps handed to the machine so far
  long pollsInStep = 0;
  std::int64_t stepStartMs = 0;
  std::deque<std::string> recent;  // the last steps, for a failure message
  std::vector<OpenBlock> open;
  std::string failure;  // a rule broken where throwing is not possible
  // Figures for the log.
  long blocksChecked = 0, blocksExempt = 0;
  long randomClicks = 0;
  std::size_t deepest = 0;
  std::int64_t longestStepMs = 0;
  std::string longestStep;
  std::map<std::string, long> popUps;  // released blocks by what they were
};
Soak soak;
std::atomic<long> servicePolls{0};

std::uint64_t EnvironmentNumber(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  return std::strtoull(text, nullptr, 10);
}

std::string RecentSteps() {
  std::string text;
  for (const std::string& s : soak.recent) text += "    " + s + "\n";
  return text;
}

// --- the input stream -------------------------------------------------------------

int Uniform(int lo, int hi) {
  return std::uniform_int_distribution<int>(lo, hi)(soak.rng);
}

std::string Point() {
  // Mostly on the screen, now and then on its edges or beyond them.
  const int pick = Uniform(0, 19);
  if (pick == 0) return std::to_string(Uniform(-40, 700)) + " " + std::to_string(Uniform(-40, 520));
  if (pick == 1) {
    const int xs[] = {0, 639, 320};
    const int ys[] = {0, 349, 479, 240};
    return std::to_string(xs[Uniform(0, 2)]) + " " + std::to_string(ys[Uniform(0, 3)]);
  }
  return std::to_string(Uniform(0, 639)) + " " + std::to_string(Uniform(0, 479));
}

std::string Buttons() {
  const char* names[] = {"left", "left", "left", "left", "right", "right", "middle", "left+right"};
  return names[Uniform(0, 7)];
}

// The commands of one good script line.
std::vector<pc::ScriptCommand> ParsedLine(const std::string& line) {
  pc::Script script;
  std::string error;
  if (!pc::ParseScript(line, "soak", &script, &error)) throw SoakFailure{error};
  return pc::ScriptCommands(script);
}

// One key as a script line.
std::string Key() {
  static const char* const named[] = {"Esc",   "Enter", "Up",   "Down",      "Left",
                                      "Right", "PgUp",  "PgDn", "Home",      "End",
                                      "Space", "Tab",   "Ins",  "Backspace", "Del"};
  // Weights: function keys, Esc, Enter, arrows, page keys, the rest.
  const int pick = Uniform(0, 99);
  if (pick < 24) return "key F" + std::to_string(Uniform(1, 10));
  if (pick < 30) return "key Esc";
  if (pick < 38) return "key Enter";
  if (pick < 52) return std::string("key ") + named[Uniform(2, 5)];
  if (pick < 57) return std::string("key ") + named[Uniform(6, 7)];
  if (pick < 60) return std::string("key ") + named[Uniform(8, 14)];
  if (pick < 70) return "type " + std::string(1, static_cast<char>('a' + Uniform(0, 25)));
  if (pick < 85) return "type " + std::to_string(Uniform(0, 9));
  if (pick < 89) return "type -";
  if (pick < 93) return "type .";
  if (pick < 97) return "key Backspace";
  if (pick < 98) return "type " + std::string(1, static_cast<char>('A' + Uniform(0, 25)));
  return "key " + std::to_string(Uniform(1, 255));  // any code at all
}

// A click at a random moment, as a user makes one whatever the program is
// doing: straight into the machine, between two script steps, also while
// the program plays a tune, flashes a warning or builds curves.
void RandomClick() {
  const int x = Uniform(0, 639), y = Uniform(0, 479);
  const int buttons = Uniform(0, 3) == 0 ? 2 : 1;
  pc::AddPointer(x, y);
  pc::AddButtons(buttons);
  pc::AddButtons(0);
  ++soak.randomClicks;
  soak.recent.push_back("click " + std::to_string(x) + " " + std::to_string(y) + " " +
                        (buttons == 1 ? "left" : "right") + " at " +
                        std::to_string(pc::VirtualMilliseconds()) + " ms");
  if (soak.recent.size() > 12) soak.recent.pop_front();
}

// The next step of the stream, as script lines.
std::string NextStep() {
  // In text mode the demonstration waits for a family digit; give it one
  // most of the time so the stream is spent on the plotter.
  if (!gfx::graphicsactive() && Uniform(0, 9) < 8) return "type " + std::to_string(Uniform(1, 9));
  if (Uniform(0, 199) == 0) return "type =";
  const int pick = Uniform(0, 99);
  if (pick < 59) return Key();
  if (pick < 63) {
    std::string burst;
    for (int i = Uniform(2, 6); i > 0; --i) burst += Key() + "\n";
    return burst;
  }
  if (pick < 66) {
    // A key held down: the keyboard repeats it, which takes the clock to its
    // size limits, a menu to the screen's edge, a typed line past its room.
    const std::string key = Key();
    std::string repeated;
    for (int i = Uniform(3, 24); i > 0; --i) repeated += key + "\n";
    return repeated;
  }
  if (pick < 79) return "click " + Point() + " " + Buttons();
  if (pick < 85) {
    std::string drag = "move " + Point() + "\ndown " + Buttons() + "\n";
    for (int i = Uniform(1, 6); i > 0; --i) drag += "move " + Point() + "\n";
    return drag + "up";
  }
  if (pick < 93) return "move " + Point();
  // Waits: mostly short, now and then long enough for the clock to tick.
  return "wait " + std::to_string(Uniform(0, 3) == 0 ? Uniform(500, 2500) : Uniform(1, 200));
}

// Hands a step to the machine. A script's moves stay on the 640 x 480
// screen, so a move or click beyond its edges goes in as commands built
// here; the mouse driver must keep the pointer inside all the same.
void AppendStep(const std::string& step) {
  std::size_t start = 0;
  while (start < step.size()) {
    std::size_t end = step.find('\n', start);
    if (end == std::string::npos) end = step.size();
    const std::string line = step.substr(start, end - start);
    start = end + 1;
    int x = 0, y = 0, used = 0;
    const bool click = line.starts_with("click ");
    const bool mouse = (click || line.starts_with("move ")) &&
                       std::sscanf(line.c_str() + (click ? 6 : 5), "%d %d%n", &x, &y, &used) == 2;
    if (!mouse || (x >= 0 && x < 640 && y >= 0 && y < 480)) {
      pc::AppendScriptText(line);
      continue;
    }
    pc::ScriptCommand move;
    move.kind = pc::ScriptCommand::kMove;
    move.x = x;
    move.y = y;
    std::vector<pc::ScriptCommand> commands{move};
    if (click) {
      // The button names after the position, as a down line reads them.
      const std::string buttons = line.substr(6 + static_cast<std::size_t>(used));
      const bool none = buttons.find_first_not_of(' ') == std::string::npos;
      std::vector<pc::ScriptCommand> press = ParsedLine("down" + (none ? " left" : buttons));
      commands.insert(commands.end(), press.begin(), press.end());
      pc::ScriptCommand up;
      up.kind = pc::ScriptCommand::kUp;
      commands.push_back(up);
    }
    pc::AppendScript(commands);
  }
}

// --- the rules, checked as the program runs ----------------------------------------

// Screen copies are kept for reuse: pop-ups open and close thousands of
// times (the text cursor at every blink).
std::vector<std::vector<std::uint8_t>> spareScreens;

std::vector<std::uint8_t> Screen() {
  const gfx::Framebuffer& fb = gfx::framebuffer();
  std::vector<std::uint8_t> copy;
  if (!spareScreens.empty()) {
    copy = std::move(spareScreens.back());
    spareScreens.pop_back();
  }
  copy.assign(fb.pixels, fb.pixels + static_cast<std::size_t>(fb.width) * fb.height);
  return copy;
}

bool ScreenIs(const std::vector<std::uint8_t>& screen) {
  const gfx::Framebuffer& fb = gfx::framebuffer();
  return screen.size() == static_cast<std::size_t>(fb.width) * fb.height &&
         std::memcmp(screen.data(), fb.pixels, screen.size()) == 0;
}

// What a released block was, by the name its owner gave it; a menu by its
// rows too, from the image's height.
std::string Kind(const void* block, const char* owner, bool nested) {
  const std::string name = owner;
  if (name == "Text") return "text cell";
  if (name == "Cursor") return nested ? "text cursor" : "text cell";
  if (name == "Warning") return "warning box";
  if (name == "GetStr1") return "input box";
  if (name == "EgaDisk" || name == "DiskEga") return "screen strip";
  if (name == "Clock") return "clock";
  std::uint16_t header[2];
  std::memcpy(header, block, sizeof header);
  const int w = header[0] + 1, h = header[1] + 1;
  if (name == "PullDownMenu") {
    const ScreenMetrics& m = screenMetrics;
    const int rowHeight = static_cast<int>(1.5 * m.charHeight);
    return "menu of " + std::to_string((h - 1 - m.charHeight / 2) / rowHeight) + " rows";
  }
  return name + " " + std::to_string(w) + " x " + std::to_string(h);
}

// The pixels that differ from a copy of the screen, and where.
struct Changes {
  int count = 0, x1 = 1 << 30, y1 = 1 << 30, x2 = -1, y2 = -1;
  std::string Text() const {
    return std::to_string(count) + " pixels differ within (" + std::to_string(x1) + ", " +
           std::to_string(y1) + ")-(" + std::to_string(x2) + ", " + std::to_string(y2) + ")";
  }
};

Changes ChangesSince(const std::vector<std::uint8_t>& screen) {
  Changes c;
  if (ScreenIs(screen)) return c;
  const gfx::Framebuffer& fb = gfx::framebuffer();
  for (std::size_t p = 0; p < screen.size(); ++p) {
    if (fb.pixels[p] == screen[p]) continue;
    const int x = static_cast<int>(p) % fb.width, y = static_cast<int>(p) / fb.width;
    ++c.count;
    c.x1 = std::min(c.x1, x), c.y1 = std::min(c.y1, y);
    c.x2 = std::max(c.x2, x), c.y2 = std::max(c.y2, y);
  }
  return c;
}

// A block that a pop-up never filled with an image of the screen (the text
// writer leaves its cell buffer so when it goes straight to typing) has
// nothing to give back.
bool HoldsAnImage(const void* block, std::size_t bytes) {
  if (bytes < 4) return false;
  std::uint16_t header[2];
  std::memcpy(header, block, sizeof header);
  return gfx::imagesize(0, 0, header[0], header[1]) == bytes;
}

void WatchImageMemory(void* block, std::size_t bytes, bool obtained, const char* owner) {
  if (obtained) {
    soak.open.push_back({block, !soak.open.empty(), Screen()});
    if (soak.open.size() > soak.deepest) soak.deepest = soak.open.size();
    return;
  }
  std::size_t i = soak.open.size();
  while (i > 0 && soak.open[i - 1].block != block) --i;
  if (i == 0) {
    if (soak.failure.empty()) soak.failure = "an image block released that was never obtained";
    return;
  }
  OpenBlock released = std::move(soak.open[i - 1]);
  soak.open.erase(soak.open.begin() + static_cast<std::ptrdiff_t>(i - 1));
  struct GiveBack {
    std::vector<std::uint8_t>& screen;
    ~GiveBack() { spareScreens.push_back(std::move(screen)); }
  } giveBack{released.screen};
  // Blocks released while the program unwinds (its exit) give nothing back.
  if (std::uncaught_exceptions() > 0) return;
  if (!HoldsAnImage(block, bytes)) {
    ++soak.popUps["never filled"];
    return;
  }
  const std::string kind = Kind(block, owner, released.nested);
  ++soak.popUps[kind];
  if (!soak.failure.empty()) return;
  std::uint16_t header[2];
  std::memcpy(header, block, sizeof header);
  const int w = header[0] + 1, h = header[1] + 1;
  const Changes changes = ChangesSince(released.screen);
  // The blocks that tools hold while they draw on purpose (see the top).
  // A clock draws only in the area it saved: a fixed one stays there.
  if (kind == "clock") {
    ++soak.blocksExempt;
    if (changes.count > 0 && (changes.x2 - changes.x1 >= w || changes.y2 - changes.y1 >= h)) {
      soak.failure = "the clock changed the screen outside its area of " + std::to_string(w) +
                     " x " + std::to_string(h) + ": " + changes.Text();
    }
    return;
  }
  if (kind == "text cell" || kind == "screen strip") {
    ++soak.blocksExempt;
    return;
  }
  ++soak.blocksChecked;
  if (changes.count == 0) return;
  soak.failure = "a pop-up (image " + std::to_string(w) + " x " + std::to_string(h) +
                 (released.nested ? ", nested" : "") +
                 ") did not give back the screen: " + changes.Text();
}

void ServiceStep() {
  servicePolls.fetch_add(1, std::memory_order_relaxed);
  if (!soak.failure.empty()) throw SoakFailure{soak.failure};
  ++soak.pollsInStep;
  const std::int64_t stepMs = pc::VirtualMilliseconds() - soak.stepStartMs;
  if (soak.pollsInStep > kStepPollLimit || stepMs > kStepMillisecondLimit) {
    throw SoakFailure{"the program stopped answering: " + std::to_string(soak.pollsInStep) +
                      " service steps and " + std::to_string(stepMs) +
                      " virtual ms without waiting for input"};
  }
  if (soak.stepsLeft > 0 && Uniform(0, kRandomClickOdds - 1) == 0) RandomClick();
  // The next step once the last one is used up and the program waits.
  if (soak.stepsLeft == 0 || !pc::ScriptFinished() || pc::IdlePolls() < 2) return;
  if (stepMs > soak.longestStepMs) {
    soak.longestStepMs = stepMs;
    soak.longestStep = soak.recent.empty() ? "" : soak.recent.back();
  }
  const std::string step = NextStep();
  AppendStep(step);
  --soak.stepsLeft;
  ++soak.step;
  soak.pollsInStep = 0;
  soak.stepStartMs = pc::VirtualMilliseconds();
  soak.recent.push_back(std::to_string(soak.step) + ": " + step);
  if (soak.recent.size() > 12) soak.recent.pop_front();
}

// A machine as a program run finds it; now and then an EGA screen, no mouse
// or a three-button one, or image memory capped so that a pop-up runs out.
pc::MachineOptions RunOptions(int run) {
  pc::MachineOptions options;
  options.adapter = Uniform(0, 6) == 0 ? pc::Adapter::kEga : pc::Adapter::kVga;
  const int mouse = Uniform(0, 9);
  options.mouse = mouse != 0;
  options.mouseButtons = mouse == 1 ? 3 : 2;
  if (Uniform(0, 9) == 0) options.imageMemory = static_cast<std::size_t>(Uniform(0, 40000));
  options.clockSet = true;
  options.clock = 1'700'000'000 + run * 3'599;  // the clock ticks from a known time
  return options;
}

// The user's own families, made once: digits 7, 8 and 9.
std::vector<CurveFamily>& OwnFamilies() {
  static std::vector<CurveFamily> families = [] {
    std::vector<FamilyRequest> requests(3);
    requests[0].formulas = {"a*sin(x) + k; sqrt(x) * a + ln(x) + 1/(x - 1)"};
    requests[0].curves = 3;
    requests[0].parameters = {{"a", 2}};
    // Two curves from 10 on: a shift that takes points to x <= 0 flashes
    // a warning for each of them, and a held Enter must not take the step
    // past its time limit.
    requests[1].formulas = {"x^k"};
    requests[1].curves = 2;
    requests[1].x = AxisRange{10, 1000};
    requests[1].xLog = requests[1].yLog = true;
    const std::filesystem::path table =
        std::filesystem::temp_directory_path() /
        ("ploterra-soak-table-" + std::to_string(getpid()) + ".csv");
    {
      std::ofstream out(table);
      out << "# a table with gaps\nt;up;down\n";
      for (int i = -300; i <= 300; ++i) {
        out << i * 0.1 << ";" << (i % 37 == 0 ? "gap" : std::to_string(i * i * 0.01)) << ";"
            << -i * 0.3 << "\r\n";
      }
    }
    requests[2].dataPath = table.string();
    std::vector<CurveFamily> made(requests.size());
    for (std::size_t i = 0; i < requests.size(); ++i) {
      std::string error;
      if (!MakeFamily(requests[i], &made[i], &error)) throw SoakFailure{error};
    }
    std::filesystem::remove(table);
    return made;
  }();
  return families;
}

// The demonstration's loop: a digit picks a family, every other key is
// dropped, and each family gets a plot run.
void Demonstration(long* plotRuns) {
  for (;;) {
    const int key = pc::ConsoleReadKey();
    if (key < '1' || key > '9') continue;
    ++*plotRuns;
    if (key >= '7') {
      RunPlot(OwnFamilies()[static_cast<std::size_t>(key - '7')]);
    } else {
      const DemoFamily& f = kDemoFamilies[key - '1'];
      RunPlot(f.xMin, f.yMin, f.xMax, f.yMax, Linear, Linear, f.xCross, f.yCross, DemoSetup,
              f.next);
    }
    // "New curve": back in text mode with every pop-up gone.
    if (gfx::graphicsactive() || pc::ImageMemoryInUse() != 0) {
      throw SoakFailure{"a plot run returned with graphics on or image memory kept"};
    }
  }
}

// Aborts with the step when the program stops servicing the machine at all.
class Watchdog {
 public:
  explicit Watchdog(std::uint64_t seed) : seed_(seed), thread_([this] { Watch(); }) {}
  ~Watchdog() {
    done_ = true;
    thread_.join();
  }

 private:
  void Watch() {
    long last = -1;
    int still = 0;
    while (!done_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
      const long now = servicePolls.load(std::memory_order_relaxed);
      still = now == last ? still + 1 : 0;
      last = now;
      if (still > kWatchdogSeconds * 4) {
        std::fprintf(stderr, "soak: seed %llu: no service step for %d s near step %ld\n",
                     static_cast<unsigned long long>(seed_), kWatchdogSeconds, soak.step);
        std::abort();
      }
    }
  }
  std::uint64_t seed_;
  std::atomic<bool> done_{false};
  std::thread thread_;
};

// Files that "Save screen" writes go to a directory of their own, and so do
// the few that "Restore screen" finds there.
class ScratchDirectory {
 public:
  ScratchDirectory()
      : old_(std::filesystem::current_path()),
        dir_(std::filesystem::temp_directory_path() /
             ("ploterra-soak-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
    // Files a restore may be pointed at that are no screen image, under
    // names a user types at once: empty, short, of the right size but not
    // strips, and a directory.
    std::ofstream("1");
    std::ofstream("2") << "not a screen";
    std::ofstream("3") << std::string(16 * gfx::imagesize(0, 0, 39, 479), '\x5a');
    std::filesystem::create_directory("4");
    // And what neither a save nor a restore may go through or block on: a
    // FIFO (also under the name the box offers first), a device, a
    // symbolic link, a file with two names.
    mkfifo("5", 0666);
    mkfifo("Filename ?", 0666);
    std::filesystem::create_symlink("/dev/zero", "6");
    std::filesystem::create_symlink("2", "7");
    std::ofstream("8") << "two names";
    std::filesystem::create_hard_link("8", "9");
    initialFiles_ = RegularFiles();
  }
  ~ScratchDirectory() {
    std::filesystem::current_path(old_);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  std::size_t Files() const { return RegularFiles() - initialFiles_; }

  // What became of the files that may not be replaced; empty when they are
  // all as they were put there.
  std::string Changed() const {
    namespace fs = std::filesystem;
    std::string changed;
    if (!fs::is_fifo(fs::symlink_status("5"))) changed += " 5 (a FIFO)";
    if (!fs::is_fifo(fs::symlink_status("Filename ?"))) changed += " 'Filename ?' (a FIFO)";
    std::error_code error;
    if (fs::read_symlink("6", error) != "/dev/zero") changed += " 6 (a link to /dev/zero)";
    if (fs::read_symlink("7", error) != "2") changed += " 7 (a link to 2)";
    for (const char* name : {"8", "9"}) {
      std::ifstream in(name);
      const std::string text{std::istreambuf_iterator<char>(in), {}};
      if (text != "two names" || fs::hard_link_count(name, error) != 2) {
        changed += std::string(" ") + name + " (one of two names)";
      }
    }
    return changed;
  }

 private:
  std::size_t RegularFiles() const {
    std::size_t n = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir_)) {
      n += std::filesystem::is_regular_file(entry.symlink_status());
    }
    return n;
  }

  std::filesystem::path old_, dir_;
  std::size_t initialFiles_ = 0;
};

TEST(Soak, RandomInputThroughEveryMenuDialogAndTool) {
  const std::uint64_t seed = EnvironmentNumber("PLOTERRA_SOAK_SEED", kDefaultSeed);
  const long steps = static_cast<long>(EnvironmentNumber("PLOTERRA_SOAK_STEPS", kDefaultSteps));
  std::printf("soak: seed %llu, %ld steps (PLOTERRA_SOAK_SEED, PLOTERRA_SOAK_STEPS)\n",
              static_cast<unsigned long long>(seed), steps);
  std::fflush(stdout);

  soak = Soak{};
  soak.rng.seed(seed);
  soak.stepsLeft = steps;
  ScratchDirectory scratch;
  Watchdog watchdog(seed);
  struct Hooks {
    Hooks() {
      pc::SetServiceHook(ServiceStep);
      pc::SetImageMemoryObserver(WatchImageMemory);
    }
    ~Hooks() {
      pc::SetImageMemoryObserver(nullptr);
      pc::SetServiceHook({});
      pc::StopMachine();
    }
  };
  std::optional<Hooks> hooks(std::in_place);

  long runs = 0, plotRuns = 0, quits = 0, capped = 0;
  while (soak.stepsLeft > 0) {
    const pc::MachineOptions options = RunOptions(static_cast<int>(runs));
    capped += options.imageMemory != pc::kNoImageMemoryCap;
    ++runs;
    pc::StartHeadless(options);
    ResetProgramState();  // a fresh program: no driver has written the block yet
    soak.pollsInStep = 0;
    soak.stepStartMs = pc::VirtualMilliseconds();
    const long firstStep = soak.step + 1;
    int status = -1;
    std::string broken;
    try {
      Demonstration(&plotRuns);
    } catch (const pc::ProgramExit& exit) {
      status = exit.status;
    } catch (const SoakFailure& failure) {
      broken = failure.what;
    }
    if (broken.empty() && !soak.failure.empty()) broken = soak.failure;
    if (broken.empty() && status == 0 && soak.stepsLeft > 0) {
      broken = "status 0 while input was still coming";
    }
    if (broken.empty() && status != 0 && status != 1) {
      broken = "ended with status " + std::to_string(status);
    }
    if (broken.empty() && status == 1 && gfx::graphicsactive()) {
      broken = "ended with status 1 in graphics mode";
    }
    if (broken.empty() && (pc::ImageMemoryInUse() != 0 || !soak.open.empty())) {
      broken = std::to_string(pc::ImageMemoryInUse()) + " bytes of image memory kept at the end";
    }
    quits += status == 1;
    if (!broken.empty()) {
      ADD_FAILURE() << "seed " << seed << ", program run " << runs << " (steps " << firstStep
                    << " to " << soak.step << "): " << broken << "\n  last steps:\n"
                    << RecentSteps();
      break;
    }
    soak.open.clear();
  }

  hooks.reset();
  std::string kinds;
  for (const auto& [kind, count] : soak.popUps)
    kinds += " " + kind + ": " + std::to_string(count) + ";";
  std::printf("soak: pop-ups released:%s\n", kinds.c_str());
  std::printf(
      "soak: %ld steps in %ld program runs (%ld ended by their own exit, %ld with capped image "
      "memory), %ld plot runs, %ld pop-ups checked, %ld drawing blocks, deepest nesting %zu, "
      "longest step %lld virtual ms (%s), %zu files saved, %ld clicks at random moments\n",
      soak.step, runs, quits, capped, plotRuns, soak.blocksChecked, soak.blocksExempt, soak.deepest,
      static_cast<long long>(soak.longestStepMs), soak.longestStep.c_str(), scratch.Files(),
      soak.randomClicks);
  EXPECT_EQ(scratch.Changed(), "") << "files that no save may replace were changed";
}

}  // namespace
}  // namespace ploterra
