// The command line of the emulated PC: every option, the whole line read
// before anything is acted on, the refusal of unknown options, bad values
// and options that mean nothing where they are given with a one-line
// message naming the option as given, the clock's range, and the name and
// description a calling program's --help and --version go by.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/startup/machine_setup.h"

namespace ploterra::pc {
namespace {

// Puts "ploterra" in front as argv[0] and hands ParseOptions char pointers into the strings of
// args. args is taken by value, so those buffers are writable and live until the call returns.
// When the test gives no Conversion, a local one takes whatever a conversion option writes.
OptionsResult Parse(std::vector<std::string> args, MachineOptions* options, std::string* message,
                    Conversion* conversion = nullptr) {
  Conversion ignored;
  args.insert(args.begin(), "ploterra");
  std::vector<char*> argv;
  // The pointers are taken only after the insert at argv[0], since inserting into args could move
  // its strings; argc is passed explicitly, so no null entry is appended.
  for (std::string& arg : args) argv.push_back(arg.data());
  return ParseOptions(static_cast<int>(argv.size()), argv.data(), options, message,
                      conversion ? conversion : &ignored);
}

// Every test starts and ends with the demonstration's name and no
// description of a calling program.
class Options : public ::testing::Test {
 protected:
  // Reset runs both before and after each test, so a test that renames the program or sets a
  // description cannot leak into the next one, whatever order they run in.
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    SetProgramName("ploterra");
    SetProgramDescription({});
  }
};

TEST_F(Options, EveryOptionIsTaken) {
  MachineOptions options;
  options.callerCatchesExit = true;
  std::string message;
  ASSERT_EQ(Parse({"--headless", "--script", "s.txt", "--speaker-log=log.txt", "--adapter", "ega",
                   "--mouse-buttons", "65535", "--image-memory", "4096", "--mute", "--clock",
                   "1970-01-01 01:00:00"},
                  &options, &message),
            OptionsResult::kRun)
      << message;
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.scriptPath, "s.txt");
  EXPECT_EQ(options.speakerLogPath, "log.txt");
  EXPECT_EQ(options.adapter, Adapter::kEga);
  // 65535 is the largest button mask accepted; 65536 and -1 are refused in the bad-value table
  // below.
  EXPECT_EQ(options.mouseButtons, 0xFFFF);
  // The mouse is on unless --no-mouse is given; giving --mouse-buttons does not turn it off.
  EXPECT_TRUE(options.mouse);
  EXPECT_EQ(options.imageMemory, 4096u);
  EXPECT_TRUE(options.mute);
  EXPECT_TRUE(options.clockSet);
  // The clock is seconds from 1970-01-01 00:00:00, so 01:00:00 on that day is 3600.
  EXPECT_EQ(options.clock, 3600);
  EXPECT_TRUE(options.callerCatchesExit) << "what the caller set stays";

  MachineOptions noMouse;
  // "-" is taken as a script path here, though a bare "-" elsewhere on the line is an unexpected
  // argument.
  ASSERT_EQ(Parse({"--no-mouse", "--headless", "--script", "-"}, &noMouse, &message),
            OptionsResult::kRun)
      << message;
  EXPECT_FALSE(noMouse.mouse);
  EXPECT_EQ(noMouse.scriptPath, "-") << "standard input";
}

TEST_F(Options, TheWindowsOwnOptions) {
  MachineOptions options;
  std::string message;
  // With nothing on the line, these are the defaults the later parses overwrite.
  ASSERT_EQ(Parse({}, &options, &message), OptionsResult::kRun) << message;
  EXPECT_EQ(options.scale, 0) << "the largest scale that fits";
  EXPECT_FALSE(options.consoleInTerminal) << "text mode in the window";
  EXPECT_TRUE(options.recordPath.empty());
  // Both spellings, "--console terminal" and "--record=session.txt", take their values.
  ASSERT_EQ(
      Parse({"--console", "terminal", "--record=session.txt", "--scale=3"}, &options, &message),
      OptionsResult::kRun)
      << message;
  EXPECT_TRUE(options.consoleInTerminal);
  EXPECT_EQ(options.recordPath, "session.txt");
  EXPECT_EQ(options.scale, 3);
  // The same options struct is parsed into again, so this checks that --console=window sets
  // consoleInTerminal back to false rather than leaving it as it was.
  ASSERT_EQ(Parse({"--console=window"}, &options, &message), OptionsResult::kRun) << message;
  EXPECT_FALSE(options.consoleInTerminal);
}

TEST_F(Options, HelpAndVersionLeaveTheirText) {
  MachineOptions options;
  std::string message;
  for (const char* help : {"--help", "-h"}) {
    // --scale 2 comes first to show that a valid option before --help does not stop the help
    // result.
    EXPECT_EQ(Parse({"--scale", "2", help}, &options, &message), OptionsResult::kHelp) << help;
    // rfind with position 0 matches only at the start, so this checks that the message begins with
    // the usage line.
    EXPECT_EQ(message.rfind("Usage: ploterra [options]\n", 0), 0u) << message;
    EXPECT_NE(message.find("--mouse-buttons"), std::string::npos);
    EXPECT_NE(message.find("       ploterra --png-to-screen IN.png FILE\n"), std::string::npos);
    EXPECT_NE(message.find("1970-01-01 00:00:00 to\n"), std::string::npos) << "the clock's range";
  }
  EXPECT_EQ(Parse({"--version"}, &options, &message), OptionsResult::kVersion);
  EXPECT_EQ(message.rfind("ploterra ", 0), 0u);
  // When both are given, help wins over version.
  EXPECT_EQ(Parse({"--version", "--help"}, &options, &message), OptionsResult::kHelp);
}

// What the whole line asks for, and the one line that refuses it: naming
// the option as the user gave it, whatever else the line holds.
TEST_F(Options, TheWholeLineIsReadBeforeItIsActedOn) {
  struct Case {
    std::vector<std::string> args;
    OptionsResult result;
    // Only checked for kError rows, and only as a prefix after the "ploterra: " the program name
    // adds.
    std::string says;  // kError: part of the message
  };
  const Case cases[] = {
      {{"--version", "--bogus"}, OptionsResult::kError, "unknown option '--bogus'"},
      {{"--bogus", "--help"}, OptionsResult::kError, "unknown option '--bogus'"},
      {{"-h", "--scale", "0"}, OptionsResult::kError, "bad value '0' for --scale"},
      {{"--help", "--headless", "--scale=2"},
       OptionsResult::kError,
       "--scale means nothing with --headless"},
      {{"-x"}, OptionsResult::kError, "unknown option '-x'"},
      {{"-"}, OptionsResult::kError, "unexpected argument '-'"},
      {{"\x1b]0;x\x07"}, OptionsResult::kError, "unexpected argument '\\x1b]0;x\\x07'"},
      {{"--\x1b[2J"}, OptionsResult::kError, "unknown option '--\\x1b[2J'"},
      // Meaningless in the chosen mode, in either order.
      {{"--headless", "--scale", "2"},
       OptionsResult::kError,
       "--scale means nothing with --headless"},
      {{"--scale", "2", "--headless"},
       OptionsResult::kError,
       "--scale means nothing with --headless"},
      {{"--console=window", "--headless"},
       OptionsResult::kError,
       "--console means nothing with --headless"},
      {{"--record", "x.txt", "--headless"},
       OptionsResult::kError,
       "--record means nothing with --headless"},
      {{"--speaker-log", "log.txt"}, OptionsResult::kError, "--speaker-log needs --headless"},
      {{"--script=-"}, OptionsResult::kError, "--script needs --headless"},
      {{"--mouse-buttons", "3", "--no-mouse"},
       OptionsResult::kError,
       "--mouse-buttons means nothing with --no-mouse"},
      // The conversions, anywhere on the line.
      {{"--headless", "--png-to-screen", "a.png", "b"}, OptionsResult::kConvert, ""},
      {{"--screen-to-png=a", "b.png"}, OptionsResult::kConvert, ""},
      {{"--screen-to-png", "a"},
       OptionsResult::kError,
       "--screen-to-png needs an input and an output file"},
      {{"--screen-to-png", "", "b.png"},
       OptionsResult::kError,
       "--screen-to-png needs an input and an output file"},
      {{"--png-to-screen", "a.png", "b", "c"},
       OptionsResult::kError,
       "unexpected argument 'c': --png-to-screen needs an input and an output file, nothing "
       "else"},
      {{"--screen-to-png", "a", "b.png", "--png-to-screen", "b.png", "c"},
       OptionsResult::kError,
       "one conversion at a time (--screen-to-png and --png-to-screen)"},
      {{"--png-to-screen", "a", "b", "--png-to-screen", "c", "d"},
       OptionsResult::kError,
       "--png-to-screen given twice"},
      {{"--scale", "2", "--screen-to-png", "a", "b.png"},
       OptionsResult::kError,
       "--scale means nothing with --screen-to-png"},
      {{"--png-to-screen", "a.png", "b", "--adapter=ega"},
       OptionsResult::kError,
       "--adapter means nothing with --png-to-screen"},
      {{"--png-to-screen", "a.png", "b", "--version"}, OptionsResult::kVersion, ""},
      {{"--clock", "1969-12-31 23:59:59"},
       OptionsResult::kError,
       "bad value '1969-12-31 23:59:59' for --clock: the year 1969 is before 1970"},
      {{"--clock", "12:00"}, OptionsResult::kError, "bad value '12:00' for --clock (see --help)"},
  };
  // Each case gets fresh options, conversion and message, so nothing from an earlier case can make
  // a later one pass.
  for (const Case& c : cases) {
    std::string trace;
    for (const std::string& arg : c.args) trace += arg + " ";
    SCOPED_TRACE(trace);
    MachineOptions options;
    Conversion conversion;
    std::string message;
    // The conversion is passed so that conversion rows can fill it; their message is not checked.
    EXPECT_EQ(Parse(c.args, &options, &message, &conversion), c.result) << message;
    if (c.result == OptionsResult::kError) {
      // The message must start with the program's name, a colon and the expected words; more text
      // after them still passes, as with the clock's "(see --help)".
      EXPECT_EQ(message.rfind("ploterra: " + c.says, 0), 0u) << message;
      // One line means no newline anywhere, not even a trailing one.
      EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
  }
  // The = form of --png-to-screen, given after --headless, which the conversion accepts: its
  // option name, input and output land in the Conversion.
  Conversion conversion;
  MachineOptions options;
  std::string message;
  ASSERT_EQ(Parse({"--headless", "--png-to-screen=in.png", "OUT"}, &options, &message, &conversion),
            OptionsResult::kConvert);
  EXPECT_EQ(conversion.option, "--png-to-screen");
  EXPECT_EQ(conversion.input, "in.png");
  EXPECT_EQ(conversion.output, "OUT");
}

// Unlike the table above, only the kind of result and the one-line rule are checked here, not the
// wording.
TEST_F(Options, UnknownOptionsAndBadValuesAreRefusedInOneLine) {
  const std::vector<std::vector<std::string>> cases = {
      {"--fullscreen"},
      {"plot"},
      {"--adapter", "cga"},
      {"--adapter"},
      {"--mouse-buttons", "-1"},
      {"--mouse-buttons", "65536"},
      {"--mouse-buttons", "two"},
      {"--image-memory", "12k"},
      {"--scale", "0"},
      {"--scale", "17"},
      {"--scale="},
      {"--headless=yes"},
      {"--help=all"},
      {"--clock", "2023-13-01 00:00:00"},
      {"--clock", "2023-01-01T00:00:00"},
      {"--headless", "--script", ""},
      {"--script", "s.txt"},
      {"--speaker-log", "log.txt"},
      {"--console", "browser"},
      {"--console"},
      {"--record", ""},
      {"--headless", "--record", "session.txt"},
      {"--headless", "--console", "terminal"},
  };
  for (const auto& args : cases) {
    // The trace shows at most the first two words of a case, enough to tell the cases apart.
    SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
    MachineOptions options;
    std::string message;
    EXPECT_EQ(Parse(args, &options, &message), OptionsResult::kError);
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(message.find('\n'), std::string::npos);
  }
}

TEST_F(Options, ClockTextIsStrict) {
  // t is reused across every call below; the malformed cases check only the result and why, not
  // whether t was touched.
  std::int64_t t = 0;
  EXPECT_TRUE(ParseClockText("2024-02-29 23:59:59", &t));
  // A leap day, 2024-02-29, is accepted; its last second is one before 2024-03-01 00:00:00, which
  // is 1709251200.
  EXPECT_EQ(t, 1709251199);
  EXPECT_TRUE(ParseClockText(kEarliestClock, &t));
  EXPECT_EQ(t, 0);
  EXPECT_TRUE(ParseClockText(kLatestClock, &t));
  // Years are four digits, so "10000-01-01 00:00:00" below is refused as not of the form rather
  // than as out of range.
  EXPECT_EQ(t, 253402300799);
  // Out of range: which part, and why.
  const struct {
    const char* text;
    const char* why;
  } outOfRange[] = {
      {"1969-12-31 23:59:59", "the year 1969 is before 1970"},
      {"0000-01-01 00:00:00", "the year 0 is before 1970"},
      {"2023-13-01 00:00:00", "there is no month 13"},
      {"2023-00-01 00:00:00", "there is no month 00"},
      {"2023-02-29 00:00:00", "2023-02 has no day 29"},
      {"2100-02-29 00:00:00", "2100-02 has no day 29"},
      {"2024-04-31 00:00:00", "2024-04 has no day 31"},
      {"2024-01-00 00:00:00", "2024-01 has no day 00"},
      {"2024-01-01 24:00:00", "the hour 24 is past 23"},
      {"2024-01-01 00:60:00", "the minute 60 is past 59"},
      {"2024-01-01 00:00:60", "the second 60 is past 59"},
  };
  // Range errors name the part that is out and why; 2100 is refused a 29 February because a
  // century year is a leap year only when divisible by 400.
  for (const auto& c : outOfRange) {
    std::string why;
    // Here why is passed as a third argument; the calls above leave it out.
    EXPECT_FALSE(ParseClockText(c.text, &t, &why)) << c.text;
    EXPECT_EQ(why, c.why) << c.text;
  }
  // Not of the form at all: no part to name.
  for (const char* bad : {"2024-1-01 00:00:00", "2024-01-01 00:00:0x", "2024-01-01  0:00:00",
                          "10000-01-01 00:00:00", "-001-01-01 00:00:00", ""}) {
    // why is preset so that the check below shows a malformed text clears it to empty rather than
    // leaving it untouched.
    std::string why = "unchanged";
    EXPECT_FALSE(ParseClockText(bad, &t, &why)) << bad;
    EXPECT_EQ(why, "") << bad;
  }
}

// A calling program goes by its own name, and its --help describes the
// plotter's options with what the program says of itself.
TEST_F(Options, ACallingProgramsNameAndDescription) {
  MachineOptions options;
  std::string message;
  // Only the part after the last '/' is kept as the name.
  SetProgramName("/opt/bin/damped_oscillations");
  EXPECT_EQ(ProgramName(), "damped_oscillations");
  EXPECT_EQ(Parse({"--bogus"}, &options, &message), OptionsResult::kError);
  EXPECT_EQ(message.rfind("damped_oscillations: unknown option", 0), 0u) << message;
  EXPECT_EQ(Parse({"--version"}, &options, &message), OptionsResult::kVersion);
  // With no description set, --version gives the caller's name with the library's version in
  // parentheses and a newline.
  EXPECT_EQ(message, "damped_oscillations (Ploterra " + std::string(ploterra::Version()) + ")\n");
  EXPECT_EQ(Parse({"--help"}, &options, &message), OptionsResult::kHelp);
  EXPECT_EQ(message.rfind("Usage: damped_oscillations [options]\n"
                          "       damped_oscillations --screen-to-png FILE OUT.png\n",
                          0),
            0u)
      << message;
  EXPECT_EQ(message.find("demonstration"), std::string::npos) << message;
  EXPECT_EQ(message.find("ploterra"), std::string::npos) << message;

  ProgramDescription description;
  // Each usage line, split at '\n', is prefixed with "Usage: " or spaces and the name. The two
  // conversion lines come after the caller's, then about, a blank line, the caller's options, a
  // blank line and the plotter's options.
  description.usage = "[options] --formula F\n[options] --data FILE";
  description.about = "Plots a formula.";
  description.options = "  --formula F                   y as a formula of x\n";
  // A caller's version replaces the library's parenthesised version in the --version line.
  description.version = "2.5";
  SetProgramDescription(description);
  EXPECT_EQ(Parse({"-h"}, &options, &message), OptionsResult::kHelp);
  EXPECT_EQ(message.rfind("Usage: damped_oscillations [options] --formula F\n"
                          "       damped_oscillations [options] --data FILE\n"
                          "       damped_oscillations --screen-to-png FILE OUT.png\n"
                          "       damped_oscillations --png-to-screen IN.png FILE\n"
                          "Plots a formula.\n"
                          "\n"
                          "  --formula F                   y as a formula of x\n"
                          "\n"
                          "The plotter's options:\n"
                          "  --headless ",
                          0),
            0u)
      << message;
  EXPECT_EQ(Parse({"--version"}, &options, &message), OptionsResult::kVersion);
  EXPECT_EQ(message, "damped_oscillations 2.5\n");

  // Names that give nothing to show keep the name before; bytes that could
  // steer the terminal are shown as '?'.
  for (const char* none : {"", "dir/", "/"}) {
    SetProgramName(none);
    EXPECT_EQ(ProgramName(), "damped_oscillations") << none;
  }
  // A null pointer also keeps the earlier name.
  SetProgramName(nullptr);
  EXPECT_EQ(ProgramName(), "damped_oscillations");
  // After the directory is cut, the escape byte and the bell are each shown as '?'; the parser's
  // messages instead write such bytes as \x1b and \x07.
  SetProgramName("./bin/\x1b]0;evil\x07");
  EXPECT_EQ(ProgramName(), "?]0;evil?");
}

}  // namespace
}  // namespace ploterra::pc
