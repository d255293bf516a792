// The program with the user's own curves, run headless as a batch run would:
// a formula and a table plotted in the curves' colours and listed on the
// text screen, the next formula typed after "New curve", and the refusals
// that end a run before graphics.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "png_reader.h"
#include "program_folder.h"

namespace ploterra {
namespace {

namespace fs = std::filesystem;

using ExeRun = test::ProgramRun;

class OwnCurves : public test::ProgramFolder {
 protected:
  // Pixels of each of the first four curve colours inside the frame.
  std::array<int, 4> CurvePixels(const std::string& png) {
    test::IndexedImage image;
    EXPECT_TRUE(test::ReadIndexedPng((dir_ / png).string(), &image)) << png;
    std::array<int, 4> counts{};
    const int colours[] = {15, 4, 1, 5};
    for (int y = 13; y < 378 && !image.pixels.empty(); ++y) {
      for (int x = 102; x < 627; ++x) {
        for (int c = 0; c < 4; ++c) counts[c] += image.At(x, y) == colours[c];
      }
    }
    return counts;
  }
};

constexpr const char* kBuildAndShoot = "key F1\nwait 50\nkey Enter\nwait 50\nshot curves.png\n";

TEST_F(OwnCurves, AFormulaFamilyOpensThePlotAtOnceAndListsItsCurves) {
  const std::string script = Write("s.txt", kBuildAndShoot);
  const ExeRun run = Start("--headless --script " + script +
                           " --formula 'sin(x) + 5*k' --curves 4 --x 3.1:13.6 --y -1.1:16.1 "
                           "--cross 5,10");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.find("Enter number of curve"), std::string::npos);
  EXPECT_NE(run.out.find("  1 white    sin(x) + 5*k, k = 0\n  2 red      sin(x) + 5*k, k = 1\n"
                         "  3 blue     sin(x) + 5*k, k = 2\n  4 magenta  sin(x) + 5*k, k = 3\n"),
            std::string::npos)
      << run.out;
  for (int count : CurvePixels("curves.png")) EXPECT_GE(count, 300);
}

TEST_F(OwnCurves, ATableIsPlottedAndItsMissingCellsToldInOneLine) {
  std::string table = "# samples\ntime;up;down\n";
  for (int i = 0; i <= 200; ++i) {
    table += std::to_string(i) + ";" + std::to_string(i * i) + ";" +
             (i == 50 ? std::string("lost") : std::to_string(40000 - i * i)) + "\r\n";
  }
  Write("t.csv", table);
  const std::string script = Write("s.txt", kBuildAndShoot);
  const ExeRun run = Start("--headless --script " + script + " --data t.csv");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err,
            "ploterra: t.csv: 1 cell without a number, left out of the curves (the first: line "
            "53, column 3, \"lost\")\n");
  EXPECT_NE(run.out.find("  1 white    up\n  2 red      down\n"), std::string::npos) << run.out;
  const auto counts = CurvePixels("curves.png");
  EXPECT_GE(counts[0], 300);
  EXPECT_GE(counts[1], 300);

  // The same table from standard input.
  const ExeRun piped = Start("--headless --script " + script + " --data -", "", "t.csv");
  ASSERT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(Slurp(dir_ / "curves.png").empty(), false);
}

TEST_F(OwnCurves, NewCurveAsksForTheNextFormulaWithTheLastOneReady) {
  const std::string script = Write("s.txt",
                                   "key F7\nwait 50\n"
                                   // a fault: told, and the line offered again
                                   "type )\nkey Enter\nwait 50\n"
                                   "key Backspace\ntype +1\nkey Enter\nwait 50\n"
                                   "key F7\nwait 50\n"
                                   // Up goes back through the session's lines
                                   "key Up\nkey Up\nkey Up\nkey Home\nkey Del\ntype c\n"
                                   "key Enter\nwait 50\n"
                                   // Esc clears the line; an empty line ends
                                   "key Esc\nkey Enter\n");
  const ExeRun run = Start("--headless --script " + script + " --formula 'sin(x)'");
  EXPECT_EQ(run.status, 1) << run.err;  // the empty line ends the program
  EXPECT_NE(run.out.find("formula 1, column 7: unexpected \")\"\n  sin(x))\n        ^\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("  1 white    sin(x)+1\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("formula 1, column 1: unknown name \"cin\""), std::string::npos);
}

// "a=5" typed in the input box (which keeps "a5": it takes no "=") draws
// what the family with a = 5 from the start draws.
TEST_F(OwnCurves, AParameterTypedAtTheShiftPromptRedrawsTheFamilyWithIt) {
  const std::string typed = Write("typed.txt",
                                  "key F1\nwait 50\ntype a=5\nkey Enter\nwait 50\nkey Esc\n"
                                  "wait 50\nshot typed.png\n");
  const std::string given =
      Write("given.txt", "key F1\nwait 50\nkey Enter\nwait 50\nkey Esc\nwait 50\nshot given.png\n");
  const std::string family = " --formula 'a*sin(x)' --y -6:6";
  ASSERT_EQ(Start("--headless --script " + typed + family + " --param a=1").status, 0);
  ASSERT_EQ(Start("--headless --script " + given + family + " --param a=5").status, 0);
  const std::string a = Slurp(dir_ / "typed.png");
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, Slurp(dir_ / "given.png"));
  EXPECT_GE(CurvePixels("given.png")[0], 300);
}

TEST_F(OwnCurves, RefusalsComeBeforeGraphicsWithStatusTwo) {
  Write("empty.csv", "a,b\n");
  const struct {
    std::string args;
    std::string err;
  } cases[] = {
      {"--formula 'sin(x) + 5)'",
       "ploterra: formula 1, column 11: unexpected \")\"\n  sin(x) + 5)\n            ^\n"},
      {"--formula 'x' --log x",
       "ploterra: --log x: the x range -10:10 (the default; give --x) "
       "reaches zero; a logarithmic axis needs both ends above zero, or "
       "both below\n"},
      {"--data missing.csv", "ploterra: --data: missing.csv: No such file or directory\n"},
      {"--data empty.csv", "ploterra: --data: empty.csv: no numbers in it\n"},
      {"--formula x --curves 100",
       "ploterra: --curves: \"100\" is not a whole number from 1 to 64\n"},
      {"--formula x --bogus", "ploterra: unknown option '--bogus' (see --help)\n"},
  };
  for (const auto& c : cases) {
    const ExeRun run = Start("--headless " + c.args);
    EXPECT_EQ(run.status, 2) << c.args;
    EXPECT_EQ(run.err, c.err) << c.args;
    EXPECT_EQ(run.out, "") << c.args;
  }
  // --help names the options; the demonstration without them is unchanged.
  const ExeRun help = Start("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--formula F"), std::string::npos);
}

// A table bigger than the memory: one line and status 2, not an abort.
// AddressSanitizer's shadow memory cannot live under the cap.
TEST_F(OwnCurves, OutOfMemoryReadingATableIsOneLine) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer needs more address space than the cap leaves";
#else
  const std::string cmd = "cd '" + dir_.string() +
                          "' && ulimit -v 200000 && yes 1,2 | head -n 20000000 | '" PLOTERRA_EXE
                          "' --headless --data - >out.txt 2>err.txt";
  const int raw = std::system(cmd.c_str());
  EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2);
  const std::string err = Slurp(dir_ / "err.txt");
  EXPECT_EQ(err.rfind("ploterra: --data: standard input: out of memory after ", 0), 0u) << err;
  EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
#endif
}

}  // namespace
}  // namespace ploterra
