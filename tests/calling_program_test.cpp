// The calling program's interface: RunPlot with callables that carry their
// own state, and the machine started from a command line with the
// demonstration's options, messages and statuses, under the program's own
// name and with its own description.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/startup/machine_setup.h"
#include "ploterra/ploterra.h"
#include "test_support.h"

namespace ploterra {
namespace {

using test::ExitStatusOf;

// Builds the curves with the text typed into the box, then the script runs
// out and the run ends (status 0).
constexpr const char* kBuildCurves = "wait 50\nkey F1\nwait 50\ntype 2\nkey Enter\nwait 50\n";

int CountColour(const std::vector<std::uint8_t>& screen, int colour) {
  int count = 0;
  for (std::uint8_t pixel : screen) count += pixel == colour;
  return count;
}

// Two families of different lambda types in one process: each gets the text
// and its own state, the second run draws with the second family only, and
// a run lets go of its callables when it ends.
TEST(CallingProgram, TwoLambdaFamiliesInOneProcess) {
  // Straight lines y = slope * x through the frame, slope from the text.
  auto lines = std::make_shared<std::vector<std::string>>();
  int linePoints = 0;
  double slope = 0;
  int lineIndex = 0;
  auto lineSetup = [lines, &slope](const char* text) -> std::int16_t {
    lines->push_back(text);
    slope = std::atof(text);
    return 1;
  };
  auto linePoint = [&](double* x, double* y) -> std::int16_t {
    if (lineIndex == 101) {
      lineIndex = 0;
      return 0;
    }
    ++linePoints;
    *x = -5.0 + 0.1 * lineIndex++;
    *y = slope * *x;
    return 1;
  };

  // Two horizontal lines, each at the height given by the text and its
  // negative: a family object with its own members.
  struct Levels {
    double level = 0;
    int curve = 0;
    int point = 0;
    std::vector<std::string> texts;
    int points = 0;
  } levels;
  auto levelSetup = [&levels](const char* text) -> std::int16_t {
    levels.texts.push_back(text);
    levels.level = std::atof(text);
    levels.curve = 0;
    return 2;
  };
  auto levelPoint = [&levels](double* x, double* y) -> std::int16_t {
    if (levels.point == 11) {
      levels.point = 0;
      levels.curve = 1 - levels.curve;
      return 0;
    }
    ++levels.points;
    *x = -5.0 + levels.point++;
    *y = levels.curve == 0 ? levels.level : -levels.level;
    return 1;
  };

  pc::StartHeadless();
  pc::AppendScriptText(kBuildCurves);
  EXPECT_EQ(ExitStatusOf([&] {
              RunPlot(-5.0, -10.0, 5.0, 10.0, Linear, Linear, 0.0, 0.0, lineSetup, linePoint);
            }),
            0);
  EXPECT_EQ(*lines, std::vector<std::string>{"2"});
  EXPECT_EQ(linePoints, 101);
  EXPECT_EQ(lines.use_count(), 2) << "the run kept a copy of the family";
  const std::vector<std::uint8_t> lineScreen = test::Snapshot();
  const int white = 15;  // the first curve's colour
  EXPECT_GT(CountColour(lineScreen, white), 100);

  pc::StartHeadless();
  pc::AppendScriptText(kBuildCurves);
  EXPECT_EQ(ExitStatusOf([&] {
              RunPlot(-5.0, -10.0, 5.0, 10.0, Linear, Linear, 0.0, 0.0, levelSetup, levelPoint);
            }),
            0);
  EXPECT_EQ(levels.texts, std::vector<std::string>{"2"});
  EXPECT_EQ(levels.points, 22);
  EXPECT_EQ(linePoints, 101) << "the first family is not called again";
  const std::vector<std::uint8_t> levelScreen = test::Snapshot();
  EXPECT_NE(levelScreen, lineScreen);
  // Level 2 of 10 above and below the centre: one row each inside the
  // frame, the first curve white, the second red.
  const gfx::Framebuffer& fb = gfx::framebuffer();
  auto rowsOf = [&](int colour) {
    std::vector<int> rows;
    for (int y = plotFrame.top + 1; y < plotFrame.bottom; ++y) {
      int run = 0;
      for (int x = plotFrame.left + 1; x < plotFrame.right; ++x) {
        run += levelScreen[y * fb.width + x] == colour;
      }
      if (run > plotFrame.width / 2) rows.push_back(y);
    }
    return rows;
  };
  const int middle = (plotFrame.top + plotFrame.bottom) / 2;
  const std::vector<int> whiteRows = rowsOf(white);
  const std::vector<int> redRows = rowsOf(4);
  ASSERT_EQ(whiteRows.size(), 1u);
  ASSERT_EQ(redRows.size(), 1u);
  EXPECT_NEAR(middle - whiteRows[0], plotFrame.height / 10, 2);
  EXPECT_NEAR(redRows[0] - middle, plotFrame.height / 10, 2);
}

struct CommandLineCase {
  std::vector<std::string> options;
  int status;
  std::string err;  // start of the one line on standard error
  std::string out;  // start of standard output
};

// A calling program's own command line: the plotter's options, the same
// one-line messages and statuses as the demonstration's, under the
// program's own name (argv[0]'s base name), also from options alone once
// the name is known.
TEST(CallingProgram, CommandLineLikeTheDemonstrationUnderItsOwnName) {
  const CommandLineCase cases[] = {
      {{"--bogus"}, 2, "damped_oscillations: unknown option '--bogus'", ""},
      {{"--version", "--bogus"}, 2, "damped_oscillations: unknown option '--bogus'", ""},
      {{"--scale", "0"}, 2, "damped_oscillations: bad value '0' for --scale", ""},
      {{"--headless", "--script", "/nonexistent/run.txt"},
       2,
       "damped_oscillations: cannot read the script '/nonexistent/run.txt'",
       ""},
      {{"--script", "run.txt"}, 2, "damped_oscillations: --script needs --headless", ""},
      {{"--headless", "--png-to-screen", "/nonexistent/in.png", "out"},
       2,
       "damped_oscillations: ",
       ""},
      {{"--help"}, 0, "", "Usage: damped_oscillations [options]\n"},
      {{"-h"}, 0, "", "Usage: damped_oscillations [options]\n"},
      {{"--version"}, 0, "", "damped_oscillations (Ploterra "},
      {{"--headless", "--mute", "--adapter=ega"}, kStarted, "", ""},
  };
  StopMachine();
  for (const bool fromArgv : {true, false}) {
    for (const CommandLineCase& c : cases) {
      SCOPED_TRACE(c.options.front() + (fromArgv ? " from argv" : " from options alone"));
      testing::internal::CaptureStdout();
      testing::internal::CaptureStderr();
      int status;
      if (fromArgv) {
        std::vector<std::string> words{"/opt/example/bin/damped_oscillations"};
        words.insert(words.end(), c.options.begin(), c.options.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        status = StartMachine(static_cast<int>(words.size()), argv.data(), Exits::kThrow);
      } else {
        status = StartMachine(c.options, Exits::kThrow);
      }
      const std::string err = testing::internal::GetCapturedStderr();
      const std::string out = testing::internal::GetCapturedStdout();
      EXPECT_EQ(status, c.status);
      EXPECT_EQ(err.rfind(c.err, 0), 0u) << err;
      if (!c.err.empty()) {
        EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
      }
      EXPECT_EQ(out.rfind(c.out, 0), 0u) << out;
      EXPECT_EQ(out.find("demonstration"), std::string::npos) << out;
      EXPECT_EQ(pc::MachineRunning(), status == kStarted);
      if (status == kStarted) {
        EXPECT_TRUE(pc::CurrentOptions().headless);
        EXPECT_EQ(pc::CurrentOptions().adapter, pc::Adapter::kEga);
        EXPECT_TRUE(pc::CurrentOptions().callerCatchesExit);
      }
      StopMachine();
    }
  }

  // The calling program's own argv, its name skipped.
  std::string words[] = {"my-plotter", "--headless", "--no-mouse"};
  char* argv[] = {words[0].data(), words[1].data(), words[2].data(), nullptr};
  EXPECT_EQ(StartMachine(3, argv), kStarted);
  EXPECT_FALSE(pc::CurrentOptions().mouse);
  EXPECT_FALSE(pc::CurrentOptions().callerCatchesExit);
  EXPECT_EQ(pc::ProgramName(), "my-plotter");
  StopMachine();
  pc::SetProgramName("ploterra");
}

// What a calling program says of itself in --help and --version, beside
// the plotter's options.
TEST(CallingProgram, DescribesItselfInHelpAndVersion) {
  ProgramDescription description;
  description.usage = "[options] [--formula F]";
  description.about = "Plots a formula of x.\n";
  description.options = "  --formula F                   y as a formula of x\n";
  description.version = "1.2";
  DescribeProgram(description);
  std::string name = "plot-formula";
  std::string help = "--help";
  char* helpArgv[] = {name.data(), help.data(), nullptr};
  std::string version = "--version";
  char* versionArgv[] = {name.data(), version.data(), nullptr};
  testing::internal::CaptureStdout();
  EXPECT_EQ(StartMachine(2, helpArgv), 0);
  EXPECT_EQ(StartMachine(2, versionArgv), 0);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.rfind("Usage: plot-formula [options] [--formula F]\n", 0), 0u) << out;
  EXPECT_NE(out.find("Plots a formula of x.\n\n  --formula F "), std::string::npos) << out;
  EXPECT_NE(out.find("The plotter's options:\n  --headless "), std::string::npos) << out;
  EXPECT_NE(out.find("\nplot-formula 1.2\n"), std::string::npos) << out;
  EXPECT_FALSE(pc::MachineRunning());
  DescribeProgram({});
  pc::SetProgramName("ploterra");
}

// The two ways a plot run's end reaches the caller: the process ends with
// the status, or ProgramExit comes out of RunPlot.
TEST(CallingProgram, ExitsEndTheProcessOrComeBackAsProgramExit) {
  auto plot = [] {
    RunPlot(
        -1.0, -1.0, 1.0, 1.0, Linear, Linear, 0.0, 0.0,
        [](const char*) -> std::int16_t { return 0; },
        [](double*, double*) -> std::int16_t { return 0; });
  };
  EXPECT_EXIT(
      {
        StartMachine({"--headless", "--adapter", "none"});
        plot();
      },
      testing::ExitedWithCode(1), "");

  ASSERT_EQ(StartMachine({"--headless", "--adapter", "none"}, Exits::kThrow), kStarted);
  testing::internal::CaptureStdout();
  EXPECT_EQ(ExitStatusOf(plot), 1);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Graphics System Error"),
            std::string::npos);
  EXPECT_TRUE(pc::MachineRunning()) << "the caller stops the machine";
  StopMachine();
  EXPECT_FALSE(pc::MachineRunning());
}

}  // namespace
}  // namespace ploterra
