// Setting up the emulated PC: the command line of the demonstration, the
// choice of backend, and the machine's return to its power-on state.
//
// Options take their value as the next argument or after '='
// (--scale 3, --scale=3). Any unknown option or bad value is refused with a
// one-line message before anything runs.
#include "platform/machine_setup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

#ifdef __EMSCRIPTEN__
#include "platform/backend_browser.h"
#else
#include "platform/window_module.h"
#endif
#include "platform/framebuffer.h"
#include "platform/image_memory.h"
#include "platform/machine.h"
#include "platform/machine_internal.h"
#include "platform/script.h"
#include "platform/session_recorder.h"
#include "platform/signals.h"

#ifndef PLOTERRA_VERSION
// The version text used by --version when the build defines none.
#define PLOTERRA_VERSION "unknown"
#endif

namespace ploterra::pc {
namespace {

// Options of the running machine as CurrentOptions returns them; StopMachine puts them back to the
// defaults.
MachineOptions currentOptions;

constexpr const char* kHelp =
    "Usage: ploterra [options]\n"
    "Runs the Ploterra demonstration on an emulated 640 x 480, 16-colour PC.\n"
    "\n"
    "  --headless                    no window: virtual time, input from --script\n"
    "  --script FILE                 headless input, one command a line\n"
    "  --speaker-log FILE            headless: each speaker change as \"<ms> <hz>\" or \"<ms> "
    "off\"\n"
    "  --adapter vga|ega|none        the graphics adapter (default vga)\n"
    "  --mouse-buttons N             buttons of the mouse (default 2)\n"
    "  --no-mouse                    no mouse driver\n"
    "  --image-memory BYTES          cap on the memory for screen images\n"
    "  --scale N                     window scale, 1 to 16 (default: the largest that fits, at\n"
    "                                most 4)\n"
    "  --console window|terminal     where text mode shows (default window)\n"
    "  --record FILE                 window: write the session as a headless script\n"
    "  --screen-to-png FILE OUT.png  a screen image file as an indexed PNG\n"
    "  --png-to-screen IN.png FILE   an indexed PNG as a screen image file\n"
    "  --mute                        no sound\n"
    "  --clock \"YYYY-MM-DD HH:MM:SS\" starting local time (headless default: now)\n"
    "  --help                        this text\n"
    "  --version                     the version\n";

// Parses the whole text as a T within [min, max]. Spaces, a plus sign or trailing characters fail,
// and *value is left unchanged on failure. Example: "3x" fails because from_chars stops before the
// x.
template <typename T>
bool Whole(const std::string& text, T min, T max, T* value) {
  T v{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < min || v > max) return false;
  *value = v;
  return true;
}

// Each character is checked to be a digit first because from_chars would accept a leading minus.
// The text must hold at+count characters, which ParseClockText's length check ensures.
bool Digits(const std::string& text, std::size_t at, std::size_t count, int* value) {
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return Whole(text.substr(at, count), 0, 9999, value);
}

// The script file, parsed as it is read: only the packed commands are
// kept, never the whole text. A FIFO or device is read as it comes (a
// script may be piped in); a directory, or any read that fails, is refused.
bool ReadScriptFile(const std::string& path, Script* script, std::string* error) {
  // Turns an errno code into the one-line message and the false result.
  auto fail = [&](int code) {
    *error = "cannot read the script '" + path + "': " + std::strerror(code);
    return false;
  };
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return fail(errno);
  // Closes the descriptor on every return, the failing ones included, and when the parse throws.
  struct Closer {
    int fd;
    ~Closer() { close(fd); }
  } closer{fd};
  struct stat status {};
  if (fstat(fd, &status) != 0) return fail(errno);
  // A directory can be opened read-only, so it is refused here with EISDIR before any read.
  if (S_ISDIR(status.st_mode)) return fail(EISDIR);
  ScriptReader reader;
  reader.name = path;
  // The text is handed to ReadScriptPiece one 64 KiB chunk at a time and never kept whole; a read
  // interrupted by a signal is retried.
  char chunk[65536];
  for (;;) {
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return fail(errno);
    if (got == 0) break;
    if (!ReadScriptPiece(&reader, std::string_view(chunk, static_cast<std::size_t>(got)), error)) {
      return false;
    }
  }
  // EndScriptText finishes the parse after the last chunk; its message is left in *error.
  if (!EndScriptText(&reader, error)) return false;
  *script = std::move(reader.script);
  return true;
}

// The machine's devices and graphics back at power-on.
void PowerOn(std::size_t imageMemory) {
  ResetKeyboardAndSpeaker();
  ResetMouseHardware();
  gfx::ResetGraphics();
  SetImageMemoryCap(imageMemory);
}

}  // namespace

// The fixed layout is checked before any digits: exactly 19 characters with '-', '-', ' ', ':' and
// ':' at positions 4, 7, 10, 13 and 16.
bool ParseClockText(const std::string& text, std::int64_t* calendarTime) {
  // YYYY-MM-DD HH:MM:SS
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':') {
    return false;
  }
  int year, month, day, hour, minute, second;
  if (!Digits(text, 0, 4, &year) || !Digits(text, 5, 2, &month) || !Digits(text, 8, 2, &day) ||
      !Digits(text, 11, 2, &hour) || !Digits(text, 14, 2, &minute) ||
      !Digits(text, 17, 2, &second)) {
    return false;
  }
  // February allows 29 here; the leap test below refuses it in other years. Example: 2100 divides
  // by 100 but not 400, so its 29 February fails, while 2000 passes.
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // Years before 1970 are refused; four digits keep the year at most 9999.
  if (year < 1970 || month < 1 || month > 12 || day < 1 || day > kDays[month - 1] ||
      (month == 2 && day == 29 && !leap) || hour > 23 || minute > 59 || second > 59) {
    return false;
  }
  *calendarTime = LocalSeconds(year, month, day, hour, minute, second);
  return true;
}

// Options are applied in order onto *options, so a repeated option keeps its last value, and
// fields for options not given keep the caller's values. --help and --version end the parse at
// once.
OptionsResult ParseOptions(int argc, char** argv, MachineOptions* options, std::string* message) {
  auto fail = [&](const std::string& text) {
    *message = "ploterra: " + text + " (see --help)";
    return OptionsResult::kError;
  };
  for (int i = 1; i < argc; ++i) {
    std::string option = argv[i];
    std::string value;
    bool hasValue = false;
    // Only an argument beginning "--" is split, at its first '='. Example: "--scale=3" gives
    // option "--scale" and value "3"; a value may itself hold '='.
    if (std::size_t equals = option.find('=');
        option.rfind("--", 0) == 0 && equals != option.npos) {
      value = option.substr(equals + 1);
      option.resize(equals);
      hasValue = true;
    }
    // Uses the value after '=' or else consumes the next argument, even one beginning with "-".
    // Example: "--script --mute" takes "--mute" as the script path.
    auto takeValue = [&]() {
      if (hasValue) return true;
      if (i + 1 >= argc) return false;
      value = argv[++i];
      return true;
    };

    if (option == "--help") {
      *message = kHelp;
      return OptionsResult::kHelp;
    } else if (option == "--version") {
      *message = "ploterra " PLOTERRA_VERSION "\n";
      return OptionsResult::kVersion;
    } else if (option == "--headless" || option == "--mute" || option == "--no-mouse") {
      // "--mute=1" is refused rather than ignored.
      if (hasValue) return fail(option + " takes no value");
      if (option == "--headless") options->headless = true;
      if (option == "--mute") options->mute = true;
      if (option == "--no-mouse") options->mouse = false;
      continue;
    }

    // Anything else beginning with "-" is an unknown option; a bare word is an unexpected
    // argument.
    if (option != "--script" && option != "--speaker-log" && option != "--adapter" &&
        option != "--mouse-buttons" && option != "--image-memory" && option != "--scale" &&
        option != "--clock" && option != "--console" && option != "--record") {
      return fail(option.rfind("-", 0) == 0 ? "unknown option '" + option + "'"
                                            : "unexpected argument '" + option + "'");
    }
    if (!takeValue()) return fail(option + " needs a value");
    bool good = true;
    if (option == "--script") {
      options->scriptPath = value;
      good = !value.empty();
    } else if (option == "--speaker-log") {
      options->speakerLogPath = value;
      good = !value.empty();
    } else if (option == "--adapter") {
      if (value == "vga") {
        options->adapter = Adapter::kVga;
      } else if (value == "ega") {
        options->adapter = Adapter::kEga;
      } else if (value == "none") {
        options->adapter = Adapter::kNone;
      } else {
        good = false;
      }
    } else if (option == "--mouse-buttons") {
      good = Whole(value, 0, 0xFFFF, &options->mouseButtons);
    } else if (option == "--image-memory") {
      // The explicit type makes 0 and kNoImageMemoryCap compare as size_t.
      good = Whole<std::size_t>(value, 0, kNoImageMemoryCap, &options->imageMemory);
    } else if (option == "--scale") {
      good = Whole(value, 1, 16, &options->scale);
    } else if (option == "--console") {
      // A bad value still sets consoleInTerminal, but the parse fails on it below.
      good = value == "window" || value == "terminal";
      options->consoleInTerminal = value == "terminal";
    } else if (option == "--record") {
      options->recordPath = value;
      good = !value.empty();
    } else if (option == "--clock") {
      good = ParseClockText(value, &options->clock);
      // clockSet tells StartMachine to use this time instead of the backend's wall clock.
      options->clockSet = good;
    }
    if (!good) return fail("bad value '" + value + "' for " + option);
  }
  // Checked after all arguments, so their order does not matter: "--script f --headless" is
  // accepted.
  if (!options->headless && (!options->scriptPath.empty() || !options->speakerLogPath.empty())) {
    return fail("--script and --speaker-log need --headless");
  }
  if (options->headless && (options->consoleInTerminal || !options->recordPath.empty())) {
    return fail("--console terminal and --record need the window");
  }
  return OptionsResult::kRun;
}

// Stops any running machine first, so each start begins at power-on; descriptors and signal
// handling are set up before any file is opened.
bool StartMachine(const MachineOptions& options, std::string* error) {
  StopMachine();
  OpenClosedStandardDescriptors();
  InstallSignalHandling();
  std::unique_ptr<Backend> backend;
  if (options.headless) {
    Script script;
    if (!options.scriptPath.empty()) {
      // A script too large for memory becomes a message instead of ending the process.
      try {
        if (!ReadScriptFile(options.scriptPath, &script, error)) return false;
      } catch (const std::bad_alloc&) {
        *error = "out of memory reading the script '" + options.scriptPath + "'";
        return false;
      }
    }
    backend = MakeHeadlessBackend(options, std::move(script), error);
#ifdef __EMSCRIPTEN__
    backend = ShowReplayOnPage(std::move(backend));
#endif
  } else {
#ifdef __EMSCRIPTEN__
    backend = MakeBrowserBackend(options);
#else
    backend = LoadWindowBackend(options, error);
    if (backend && !options.recordPath.empty()) {
      // The recording's clock line takes --clock when given, else the backend's wall clock; its
      // waits count from the backend's milliseconds now.
      const std::int64_t clock = options.clockSet ? options.clock : backend->WallClock();
      if (!StartRecording(options.recordPath, clock, backend->Milliseconds(), error)) {
        // The backend is never installed when the recording cannot start, so it is shut down here.
        backend->Shutdown();
        return false;
      }
    }
#endif
  }
  // A missing backend is a failure with whatever message its maker left, which may be empty.
  if (!backend) return false;
  // The options are stored before the backend is installed, so CurrentOptions already holds them
  // once MachineRunning is true.
  currentOptions = options;
  PowerOn(options.imageMemory);
  InstallBackend(std::move(backend));
  return true;
}

// Tries the default window machine, then falls back to headless; if that fails as well there is no
// machine to run on and the process aborts.
void EnsureMachine() {
  if (MachineRunning()) return;
  MachineOptions options;
  std::string error;
  if (StartMachine(options, &error)) return;
  // An empty message means the window backend has already written its reason, so only the fallback
  // is told.
  if (error.empty()) {
    std::fputs("ploterra: running headless\n", stderr);
  } else {
    std::fprintf(stderr, "ploterra: %s; running headless\n", error.c_str());
  }
  options.headless = true;
  if (!StartMachine(options, &error)) {
    std::fprintf(stderr, "ploterra: %s\n", error.c_str());
    std::abort();
  }
}

// The recording stops first so that its held move is written; a sounding speaker is silenced
// before the backend shuts down. With no machine running, only the reset of the options and the
// power-on still take effect.
void StopMachine() {
  StopRecording();
  if (Backend* backend = CurrentBackend()) {
    if (SpeakerHz() != 0) backend->Speaker(0);
    backend->Shutdown();
    RemoveBackend();
  }
  currentOptions = MachineOptions{};
  PowerOn(kNoImageMemoryCap);
}

// The machine counts as running exactly while a backend is installed.
bool MachineRunning() {
  return CurrentBackend() != nullptr;
}
const MachineOptions& CurrentOptions() {
  return currentOptions;
}

}  // namespace ploterra::pc
