// The command line of the emulated PC: every option, and the refusal of
// unknown options and bad values with a one-line message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/machine_setup.h"

namespace ploterra::pc {
namespace {

// Puts "ploterra" in front as the program name, then points each argv entry into the by-value copy
// `args`, whose strings stay alive until ParseOptions returns; the count is passed, not a closing
// null pointer.
OptionsResult Parse(std::vector<std::string> args, MachineOptions* options, std::string* message) {
  args.insert(args.begin(), "ploterra");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  return ParseOptions(static_cast<int>(argv.size()), argv.data(), options, message);
}

TEST(Options, EveryOptionIsTaken) {
  MachineOptions options;
  // Set before parsing to show that ParseOptions leaves fields no option names as the caller left
  // them.
  options.callerCatchesExit = true;
  std::string message;
  ASSERT_EQ(Parse({"--headless", "--script", "s.txt", "--speaker-log=log.txt", "--adapter", "ega",
                   "--mouse-buttons", "65535", "--no-mouse", "--image-memory", "4096", "--scale=3",
                   "--mute", "--clock", "1970-01-01 01:00:00"},
                  &options, &message),
            OptionsResult::kRun)
      << message;
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.scriptPath, "s.txt");
  EXPECT_EQ(options.speakerLogPath, "log.txt");
  EXPECT_EQ(options.adapter, Adapter::kEga);
  // 65535 is the largest button count taken; 65536 is refused below.
  EXPECT_EQ(options.mouseButtons, 0xFFFF);
  EXPECT_FALSE(options.mouse);
  EXPECT_EQ(options.imageMemory, 4096u);
  EXPECT_EQ(options.scale, 3);
  EXPECT_TRUE(options.mute);
  EXPECT_TRUE(options.clockSet);
  // "1970-01-01 01:00:00" is one hour after the epoch: 3600 seconds.
  EXPECT_EQ(options.clock, 3600);
  EXPECT_TRUE(options.callerCatchesExit) << "what the caller set stays";
}

TEST(Options, TheWindowsOwnOptions) {
  // One options object goes through three parses, so each later value must overwrite the earlier
  // one, as --console=window does after --console terminal.
  MachineOptions options;
  std::string message;
  ASSERT_EQ(Parse({}, &options, &message), OptionsResult::kRun) << message;
  EXPECT_EQ(options.scale, 0) << "the largest scale that fits";
  EXPECT_FALSE(options.consoleInTerminal) << "text mode in the window";
  EXPECT_TRUE(options.recordPath.empty());
  // Both the "--option value" and "--option=value" forms are accepted.
  ASSERT_EQ(Parse({"--console", "terminal", "--record=session.txt"}, &options, &message),
            OptionsResult::kRun)
      << message;
  EXPECT_TRUE(options.consoleInTerminal);
  EXPECT_EQ(options.recordPath, "session.txt");
  ASSERT_EQ(Parse({"--console=window"}, &options, &message), OptionsResult::kRun) << message;
  EXPECT_FALSE(options.consoleInTerminal);
}

TEST(Options, HelpAndVersionLeaveTheirText) {
  MachineOptions options;
  std::string message;
  // --help wins even after a valid option, and its text names the options.
  EXPECT_EQ(Parse({"--scale", "2", "--help"}, &options, &message), OptionsResult::kHelp);
  EXPECT_NE(message.find("--mouse-buttons"), std::string::npos);
  EXPECT_EQ(Parse({"--version"}, &options, &message), OptionsResult::kVersion);
  EXPECT_EQ(message.rfind("ploterra ", 0), 0u);
}

TEST(Options, UnknownOptionsAndBadValuesAreRefusedInOneLine) {
  // Besides bad values, these cover option pairings: --script and --speaker-log need --headless,
  // while --record and --console terminal are refused with it.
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
    // Labels each case with its first one or two arguments.
    SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
    MachineOptions options;
    std::string message;
    EXPECT_EQ(Parse(args, &options, &message), OptionsResult::kError);
    EXPECT_FALSE(message.empty());
    // The refusal must fit on one line.
    EXPECT_EQ(message.find('\n'), std::string::npos);
  }
}

TEST(Options, ClockTextIsStrict) {
  std::int64_t t = 0;
  EXPECT_TRUE(ParseClockText("2024-02-29 23:59:59", &t));
  // 2024 is a leap year; 1709251199 is one second before 2024-03-01 00:00:00 UTC (1709251200).
  EXPECT_EQ(t, 1709251199);
  // Refused: a day the month lacks, hour 24 or minute 60, a time before the epoch, unpadded or
  // space-padded fields, and a stray letter.
  for (const char* bad : {"2023-02-29 00:00:00", "2024-04-31 00:00:00", "2024-01-01 24:00:00",
                          "2024-01-01 00:60:00", "1969-12-31 23:59:59", "2024-1-01 00:00:00",
                          "2024-01-01 00:00:0x", "2024-01-01  0:00:00", ""}) {
    EXPECT_FALSE(ParseClockText(bad, &t)) << bad;
  }
}

}  // namespace
}  // namespace ploterra::pc
