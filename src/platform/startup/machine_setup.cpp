// Setting up the emulated PC: the command line of every calling program,
// the program's name and description for its messages and --help, the
// choice of backend, and the machine's return to its power-on state.
//
// Options take their value as the next argument or after '='
// (--scale 3, --scale=3); a conversion takes two, the first of which may
// follow '='. Any unknown option, bad value or option that means nothing
// where it is given is refused with a one-line message before anything
// runs. An option given twice takes its last value.
#include "platform/startup/machine_setup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#ifdef __EMSCRIPTEN__
#include "platform/backends/browser/backend_browser.h"
#else
#include "platform/backends/window_module/window_module.h"
#endif
#include "platform/backends/headless/headless.h"
#include "platform/graphics/framebuffer.h"
#include "platform/graphics/image_memory.h"
#include "platform/machine/machine.h"
#include "platform/machine/machine_internal.h"
#include "platform/machine/script.h"
#include "platform/machine/session_recorder.h"
#include "platform/machine/signals.h"

#ifndef PLOTERRA_VERSION
#define PLOTERRA_VERSION "unknown"
#endif

namespace ploterra::pc {
namespace {

// The options of the running machine. StartMachine sets them only once a backend has been made,
// and StopMachine puts the defaults back, so CurrentOptions never shows the options of a start
// that failed.
MachineOptions currentOptions;
std::string programName;
ProgramDescription programDescription;

// The options every calling program takes, as --help lists them after the
// program's own.
constexpr const char* kOptionsHelp =
    "  --headless                    no window: virtual time, input from --script\n"
    "  --script FILE                 headless: input, one command a line (-: read\n"
    "                                standard input)\n"
    "  --speaker-log FILE            headless: each speaker change as \"<ms> <hz>\" or\n"
    "                                \"<ms> off\"\n"
    "  --adapter vga|ega|none        the graphics adapter (default vga)\n"
    "  --mouse-buttons N             buttons of the mouse (default 2)\n"
    "  --no-mouse                    no mouse driver\n"
    "  --image-memory BYTES          cap on the memory for screen images\n"
    "  --scale N                     window: scale, 1 to 16 (default: the largest\n"
    "                                that fits, at most 4)\n"
    "  --console window|terminal     window: where text mode shows (default window)\n"
    "  --record FILE                 window: write the session as a headless script\n"
    "  --mute                        no sound\n"
    "  --clock \"YYYY-MM-DD HH:MM:SS\" starting local time, 1970-01-01 00:00:00 to\n"
    "                                9999-12-31 23:59:59 (headless default: now)\n"
    "  --screen-to-png FILE OUT.png  a screen image file as an indexed PNG, then end\n"
    "  --png-to-screen IN.png FILE   an indexed PNG as a screen image file, then end\n"
    "  -h, --help                    this text\n"
    "  --version                     the version\n";

constexpr const char* kDefaultAbout =
    "Plots families of curves on an emulated 640 x 480, 16-colour PC, in a window\n"
    "or headless.\n";

// The usage text gains a newline if it lacks one, then the two conversion forms, so every usage
// line ends in '\n' and the loop below always finds one. For the name "plot" and no usage of its
// own, the lines are "Usage: plot [options]", "       plot --screen-to-png FILE OUT.png" and "
// plot --png-to-screen IN.png FILE".
std::string HelpText() {
  const std::string& name = ProgramName();
  const ProgramDescription& d = programDescription;
  std::string text;
  std::string usage = d.usage.empty() ? "[options]" : d.usage;
  if (usage.back() != '\n') usage += '\n';
  usage += "--screen-to-png FILE OUT.png\n--png-to-screen IN.png FILE\n";
  const std::string indent(name.size() + 1, ' ');
  for (std::size_t at = 0, line = 0; at < usage.size(); ++line) {
    const std::size_t end = usage.find('\n', at);
    text += (line == 0 ? "Usage: " : "       ") + name + " " + usage.substr(at, end - at) + "\n";
    at = end + 1;
  }
  auto block = [&text](const std::string& lines) {
    text += lines;
    if (!lines.empty() && lines.back() != '\n') text += '\n';
  };
  // The description's own about text, options and usage each replace the default only when they
  // are not empty; block adds a final newline where the text lacks one.
  block(d.about.empty() ? kDefaultAbout : d.about);
  text += '\n';
  if (!d.options.empty()) {
    block(d.options);
    // The common options are headed apart only when the program lists options of its own;
    // otherwise they follow the about text with no heading.
    text += "\nThe plotter's options:\n";
  }
  text += kOptionsHelp;
  return text;
}

std::string VersionText() {
  const ProgramDescription& d = programDescription;
  // A program that gives its own version shows only that; otherwise the Ploterra version, or
  // "unknown" when none was built in, follows the name.
  if (!d.version.empty()) return ProgramName() + " " + d.version + "\n";
  return ProgramName() + " (Ploterra " PLOTERRA_VERSION ")\n";
}

// An argument as a message shows it: nothing in it can steer the terminal.
std::string Shown(const std::string& text) {
  return Escaped(text, true);
}

// Where an option means something.
enum class Mode { kAny, kWindow, kHeadless, kConversion };

struct OptionRule {
  const char* name;
  int values;  // arguments it takes
  Mode mode;
};

// Looked up by exact name after any "=value" is split off. A count of 2 marks the conversions,
// which take an input and an output file.
constexpr OptionRule kOptionRules[] = {
    {"--headless", 0, Mode::kAny},
    {"--script", 1, Mode::kHeadless},
    {"--speaker-log", 1, Mode::kHeadless},
    {"--adapter", 1, Mode::kAny},
    {"--mouse-buttons", 1, Mode::kAny},
    {"--no-mouse", 0, Mode::kAny},
    {"--image-memory", 1, Mode::kAny},
    {"--scale", 1, Mode::kWindow},
    {"--console", 1, Mode::kWindow},
    {"--record", 1, Mode::kWindow},
    {"--mute", 0, Mode::kAny},
    {"--clock", 1, Mode::kAny},
    {"--help", 0, Mode::kAny},
    {"-h", 0, Mode::kAny},
    {"--version", 0, Mode::kAny},
    {"--screen-to-png", 2, Mode::kConversion},
    {"--png-to-screen", 2, Mode::kConversion},
};

const OptionRule* FindRule(const std::string& name) {
  for (const OptionRule& rule : kOptionRules) {
    if (name == rule.name) return &rule;
  }
  return nullptr;
}

// The whole text must be the number: from_chars stops at the first byte it cannot use, so "3x", "
// 3" and "+3" are all refused, as is anything outside min..max.
template <typename T>
bool Whole(const std::string& text, T min, T max, T* value) {
  T v{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < min || v > max) return false;
  *value = v;
  return true;
}

// Each byte is checked to be a digit first because from_chars would take a leading '-': without
// this check, "-1" in a two-digit field would parse. The caller must have checked that at + count
// fits in the text.
bool Digits(const std::string& text, std::size_t at, std::size_t count, int* value) {
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return Whole(text.substr(at, count), 0, 9999, value);
}

// The script file, or standard input for "-", parsed as it is read: only
// the packed commands are kept, never the whole text. A FIFO or device is
// read as it comes (a script may be piped in); a directory, or any read
// that fails, is refused.
bool ReadScriptFile(const std::string& path, Script* script, std::string* error) {
  const bool standardInput = path == "-";
  auto fail = [&](int code) {
    *error = (standardInput ? std::string("cannot read the script from standard input")
                            : "cannot read the script '" + Shown(path) + "'") +
             ": " + std::strerror(code);
    return false;
  };
  // O_NOCTTY keeps a terminal device named as the script from becoming the controlling terminal,
  // and O_CLOEXEC keeps the descriptor out of any program run later.
  const int fd = standardInput ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return fail(errno);
  // Closes the file on every return below, but never standard input, which the program may go on
  // using.
  struct Closer {
    int fd;
    ~Closer() {
      if (fd != STDIN_FILENO) close(fd);
    }
  } closer{fd};
  struct stat status {};
  if (fstat(fd, &status) != 0) return fail(errno);
  if (S_ISDIR(status.st_mode)) return fail(EISDIR);
  ScriptReader reader;
  reader.name = standardInput ? "standard input" : path;
  char chunk[65536];
  for (;;) {
    const ssize_t got = read(fd, chunk, sizeof chunk);
    // A read cut short by a signal is tried again rather than taken as a failure.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return fail(errno);
    if (got == 0) break;
    if (!ReadScriptPiece(&reader, std::string_view(chunk, static_cast<std::size_t>(got)), error)) {
      return false;
    }
  }
  // The reader has the last word on the text once it ends; only when it accepts does *script
  // change, so on any failure the caller's script is left as it was.
  if (!EndScriptText(&reader, error)) return false;
  *script = std::move(reader.script);
  return true;
}

// The machine's devices and graphics back at power-on.
void PowerOn(std::size_t imageMemory) {
  // Devices first, then graphics, and the image memory cap last, so the cap applies to a freshly
  // reset image memory.
  ResetKeyboardAndSpeaker();
  ResetMouseHardware();
  gfx::ResetGraphics();
  SetImageMemoryCap(imageMemory);
}

}  // namespace

// why may be null. A text not in the shape YYYY-MM-DD HH:MM:SS fails with an empty reason, so the
// caller's message then names only the bad value.
bool ParseClockText(const std::string& text, std::int64_t* calendarTime, std::string* why) {
  auto fail = [why](const std::string& reason) {
    if (why) *why = reason;
    return false;
  };
  // YYYY-MM-DD HH:MM:SS
  int year, month, day, hour, minute, second;
  // The size check comes first, so Digits never reads past the text.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':' || !Digits(text, 0, 4, &year) || !Digits(text, 5, 2, &month) ||
      !Digits(text, 8, 2, &day) || !Digits(text, 11, 2, &hour) || !Digits(text, 14, 2, &minute) ||
      !Digits(text, 17, 2, &second)) {
    return fail("");
  }
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Gregorian rule: 2024 and 2000 are leap years, but 1900 is not, being a multiple of 100 and not
  // of 400.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // The clock counts from 1970 (the earliest time it shows); four digits
  // end the years at 9999.
  if (year < 1970) return fail("the year " + std::to_string(year) + " is before 1970");
  if (month < 1 || month > 12) return fail("there is no month " + text.substr(5, 2));
  // kDays allows 29 for February, so the leap test refuses only the 29th: "2023-02-29" fails with
  // "2023-02 has no day 29", while "2024-02-29" passes.
  if (day < 1 || day > kDays[month - 1] || (month == 2 && day == 29 && !leap)) {
    return fail(text.substr(0, 7) + " has no day " + text.substr(8, 2));
  }
  if (hour > 23) return fail("the hour " + text.substr(11, 2) + " is past 23");
  if (minute > 59) return fail("the minute " + text.substr(14, 2) + " is past 59");
  if (second > 59) return fail("the second " + text.substr(17, 2) + " is past 59");
  *calendarTime = LocalSeconds(year, month, day, hour, minute, second);
  return true;
}

OptionsResult ParseOptions(int argc, char** argv, MachineOptions* options, std::string* message,
                           Conversion* conversion) {
  auto fail = [&](const std::string& text) {
    *message = ProgramName() + ": " + text + " (see --help)";
    return OptionsResult::kError;
  };
  bool help = false, version = false;
  // The options given, as the user wrote them, with where they mean
  // something; checked against the mode once the whole line is read.
  std::vector<std::pair<std::string, Mode>> given;
  for (int i = 1; i < argc; ++i) {
    // A null argument is taken as an empty string.
    std::string option = argv[i] ? argv[i] : "";
    std::vector<std::string> values;
    // Only options beginning "--" are split at '=': "--scale=3" becomes "--scale" with the value
    // 3, but "-h=1" stays whole and is refused as unknown.
    if (std::size_t equals = option.find('=');
        option.rfind("--", 0) == 0 && equals != option.npos) {
      values.push_back(option.substr(equals + 1));
      option.resize(equals);
    }
    const OptionRule* rule = FindRule(option);
    if (!rule) {
      // A lone "-" is not taken as an option; like any other word that is not an option, it is
      // refused as an unexpected argument.
      if (option.rfind("-", 0) == 0 && option != "-") {
        return fail("unknown option '" + Shown(option) + "'");
      }
      if (!conversion->option.empty()) {
        return fail("unexpected argument '" + Shown(option) + "': " + conversion->option +
                    " needs an input and an output file, nothing else");
      }
      return fail("unexpected argument '" + Shown(option) + "'");
    }
    if (rule->values == 0 && !values.empty()) return fail(option + " takes no value");
    // A value after '=' counts as the first one, so "--screen-to-png=a b" takes its second value,
    // b, from the next argument.
    while (static_cast<int>(values.size()) < rule->values) {
      if (i + 1 >= argc) {
        return fail(rule->values == 2 ? option + " needs an input and an output file"
                                      : option + " needs a value");
      }
      ++i;
      values.push_back(argv[i] ? argv[i] : "");
    }
    // Every option is noted, repeats included, for the mode check after the loop, whatever order
    // the options came in.
    given.emplace_back(option, rule->mode);
    const std::string value = values.empty() ? "" : values.front();
    bool good = true;
    std::string why;
    if (option == "--help" || option == "-h") {
      help = true;
    } else if (option == "--version") {
      version = true;
    } else if (option == "--headless") {
      options->headless = true;
    } else if (option == "--mute") {
      options->mute = true;
    } else if (option == "--no-mouse") {
      options->mouse = false;
    } else if (rule->mode == Mode::kConversion) {
      // Unlike other options, which take their last value when given twice, a conversion may be
      // given only once.
      if (!conversion->option.empty()) {
        return fail(conversion->option == option ? option + " given twice"
                                                 : "one conversion at a time (" +
                                                       conversion->option + " and " + option + ")");
      }
      *conversion = {option, values[0], values[1]};
      // An empty file name, as in "--png-to-screen= out", is refused here.
      if (values[0].empty() || values[1].empty()) {
        return fail(option + " needs an input and an output file");
      }
    } else if (option == "--script") {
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
      good = Whole<std::size_t>(value, 0, kNoImageMemoryCap, &options->imageMemory);
    } else if (option == "--scale") {
      good = Whole(value, 1, 16, &options->scale);
    } else if (option == "--console") {
      good = value == "window" || value == "terminal";
      // The flag is set even for a bad value, but that value fails just below, before any caller
      // sees the options.
      options->consoleInTerminal = value == "terminal";
    } else if (option == "--record") {
      options->recordPath = value;
      good = !value.empty();
    } else if (option == "--clock") {
      good = ParseClockText(value, &options->clock, &why);
      // clockSet tells StartMachine whether a clock was given, for the recording's start time.
      options->clockSet = good;
    }
    if (!good) {
      return fail("bad value '" + Shown(value) + "' for " + option +
                  (why.empty() ? "" : ": " + why));
    }
  }

  // Only now, with every option known: what means nothing where it is.
  const bool converting = !conversion->option.empty();
  for (const auto& [option, mode] : given) {
    // These checks run before help or version is answered, so "--help --scale 2 --headless" is an
    // error, not the help text.
    if (option == "--help" || option == "-h" || option == "--version") continue;
    // A conversion runs without a machine, so every other option is refused with it, apart from
    // --headless.
    if (converting && mode != Mode::kConversion && option != "--headless") {
      return fail(option + " means nothing with " + conversion->option);
    }
    if (mode == Mode::kWindow && options->headless) {
      return fail(option + " means nothing with --headless");
    }
    if (mode == Mode::kHeadless && !options->headless) return fail(option + " needs --headless");
    if (option == "--mouse-buttons" && !options->mouse) {
      return fail("--mouse-buttons means nothing with --no-mouse");
    }
  }
  // When both are given, help wins over the version.
  if (help) {
    *message = HelpText();
    return OptionsResult::kHelp;
  }
  if (version) {
    *message = VersionText();
    return OptionsResult::kVersion;
  }
  return converting ? OptionsResult::kConvert : OptionsResult::kRun;
}

const std::string& ProgramName() {
  if (programName.empty()) {
#if defined(__GLIBC__)
    // On glibc the name comes from the process's own invocation name and goes through the same
    // cleaning as any argv0; elsewhere it stays empty until a caller sets it, and then "ploterra"
    // is used.
    SetProgramName(program_invocation_short_name);
#endif
    if (programName.empty()) programName = "ploterra";
  }
  return programName;
}

void SetProgramName(const char* argv0) {
#ifdef __EMSCRIPTEN__
  // The page's program has no name of its own to give.
  (void)argv0;
#else
  if (argv0 == nullptr) return;
  std::string name = argv0;
  // Only the last path component is kept. A name that is empty after that, such as one ending in
  // '/', leaves the earlier name in place.
  if (const std::size_t slash = name.rfind('/'); slash != std::string::npos)
    name.erase(0, slash + 1);
  if (name.empty()) return;
  for (char& ch : name) {
    const auto byte = static_cast<unsigned char>(ch);
    // Control bytes and DEL become '?' so the name cannot steer the terminal in messages; bytes
    // above 127 are kept.
    if (byte < 0x20 || byte == 0x7F) ch = '?';
  }
  programName = name;
#endif
}

void SetProgramDescription(const ProgramDescription& description) {
  programDescription = description;
}

bool StartMachine(const MachineOptions& options, std::string* error) {
  // Any running machine is stopped first, so a second start begins from power-on and the last
  // backend is shut down.
  StopMachine();
  OpenClosedStandardDescriptors();
  InstallSignalHandling();
  std::unique_ptr<Backend> backend;
  if (options.headless) {
    Script script;
    if (!options.scriptPath.empty()) {
      // The script is read in full before any backend is made, so a bad script is refused before a
      // window or device is opened.
      try {
        if (!ReadScriptFile(options.scriptPath, &script, error)) return false;
      } catch (const std::bad_alloc&) {
        *error = options.scriptPath == "-"
                     ? std::string("out of memory reading the script from standard input")
                     : "out of memory reading the script '" + Shown(options.scriptPath) + "'";
        return false;
      }
    }
    // This may return null, with *error set, and that is handled with the other backends below.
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
      const std::int64_t clock = options.clockSet ? options.clock : backend->WallClock();
      // The recording starts at the given clock, or else at the backend's wall clock. If it cannot
      // start, the backend is shut down before any state changes and is never installed.
      if (!StartRecording(options.recordPath, clock, backend->Milliseconds(), error)) {
        backend->Shutdown();
        return false;
      }
    }
#endif
  }
  if (!backend) return false;
  currentOptions = options;
  // The devices are reset while no backend is installed yet, and the backend is installed last, so
  // the program's first call finds a machine at power-on.
  PowerOn(options.imageMemory);
  InstallBackend(std::move(backend));
  return true;
}

// Starts a machine with the default options for a program that never started one, falling back to
// headless when that fails. The error may be empty, in which case only the switch to headless is
// reported.
void EnsureMachine() {
  if (MachineRunning()) return;
  MachineOptions options;
  std::string error;
  if (StartMachine(options, &error)) return;
  if (error.empty()) {
    std::fprintf(stderr, "%s: running headless\n", ProgramName().c_str());
  } else {
    std::fprintf(stderr, "%s: %s; running headless\n", ProgramName().c_str(), error.c_str());
  }
  options.headless = true;
  if (!StartMachine(options, &error)) {
    std::fprintf(stderr, "%s: %s\n", ProgramName().c_str(), error.c_str());
    // With not even a headless machine the program cannot go on, so it ends here.
    std::abort();
  }
}

void StartHeadless(MachineOptions options) {
  options.headless = true;
  // Always headless, and always with callerCatchesExit set, whatever the options passed in say.
  options.callerCatchesExit = true;
  std::string error;
  if (!StartMachine(options, &error)) {
    std::fprintf(stderr, "StartHeadless: %s\n", error.c_str());
    std::abort();
  }
}

void StopMachine() {
  // Recording stops first; a sounding speaker is silenced before the backend shuts down, so no
  // tone is left playing.
  StopRecording();
  if (Backend* backend = CurrentBackend()) {
    if (SpeakerHz() != 0) backend->Speaker(0);
    backend->Shutdown();
    RemoveBackend();
  }
  currentOptions = MachineOptions{};
  // The machine returns to power-on with no image memory cap even when no backend was running.
  PowerOn(kNoImageMemoryCap);
}

bool MachineRunning() {
  return CurrentBackend() != nullptr;
}
const MachineOptions& CurrentOptions() {
  return currentOptions;
}

}  // namespace ploterra::pc
