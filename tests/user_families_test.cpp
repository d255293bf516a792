// The formula and data families: the command line's options, the plot
// values worked out from a request, the refusals before graphics, and the
// family's setup and points in a plot run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/program_state.h"
#include "platform/startup/machine_setup.h"
#include "plot/axis_scale.h"
#include "ploterra/families.h"
#include "test_support.h"

namespace ploterra {
namespace {

// Runs TakeFamilyOptions on "ploterra ARGS..."; the rest of argv is joined.
struct Taken {
  // What TakeFamilyOptions returns: the tests expect 1 when plot options were taken, 0 when argv
  // holds none of them (only "--headless"), and -1 when a value is refused.
  int result;
  // Filled on a refusal; the tests require it to start with "ploterra: " and to stay on one line.
  std::string error;
  FamilyRequest request;
  // The argv entries still there after the call, from argv[1] on, joined by single spaces, so a
  // test can see which options were left for the machine.
  std::string rest;
};

Taken Take(std::vector<std::string> args) {
  // A real argv starts with the program name; the joining loop below skips index 0 for that
  // reason.
  args.insert(args.begin(), "ploterra");
  std::vector<char*> argv;
  // data() gives writable char pointers into args. args is not resized after this point, so the
  // pointers stay valid for the whole call.
  for (std::string& a : args) argv.push_back(a.data());
  // Ends argv with a null entry, as a real argv does.
  argv.push_back(nullptr);
  // Passed by pointer so TakeFamilyOptions can lower it as it removes the options it takes. The
  // loop below reads only the entries that remain.
  int argc = static_cast<int>(args.size());
  Taken t;
  t.result = TakeFamilyOptions(&argc, argv.data(), &t.request, &t.error);
  for (int i = 1; i < argc; ++i) t.rest += std::string(i > 1 ? " " : "") + argv[i];
  return t;
}

TEST(FamilyOptions, TakesItsOwnAndLeavesTheMachinesOptions) {
  // Machine options are mixed in, and both "--curves=4" and "--curves 4" forms are used.
  // "--formula" is given twice, so both formulas must be kept in order.
  const Taken t = Take({"--headless", "--formula", "sin(x)", "--curves=4", "--x", "-1:2.5", "--log",
                        "y", "--cross", "-1,3", "--param", "a=2", "--script", "s.txt", "--samples",
                        "1000", "--formula=x"});
  ASSERT_EQ(t.result, 1) << t.error;
  // The machine's options stay in their own order, each with its value ("--script s.txt").
  EXPECT_EQ(t.rest, "--headless --script s.txt");
  EXPECT_EQ(t.request.formulas, (std::vector<std::string>{"sin(x)", "x"}));
  EXPECT_EQ(t.request.curves, 4);
  EXPECT_EQ(t.request.x->min, -1);
  EXPECT_EQ(t.request.x->max, 2.5);
  // "--log y" sets yLog only; xLog keeps its default.
  EXPECT_FALSE(t.request.xLog);
  EXPECT_TRUE(t.request.yLog);
  EXPECT_EQ(t.request.cross->first, -1);
  EXPECT_EQ(t.request.samples, 1000);
  ASSERT_EQ(t.request.parameters.size(), 1u);
  EXPECT_EQ(t.request.parameters[0].first, "a");

  const Taken d = Take({"--data", "-", "--columns", "1:3,2:4", "--separator", "tab"});
  ASSERT_EQ(d.result, 1) << d.error;
  // Each "X:Y" pair becomes one curve's columns, and "tab" names the '\t' separator.
  EXPECT_EQ(d.request.columns, (std::vector<std::pair<int, int>>{{1, 3}, {2, 4}}));
  EXPECT_EQ(d.request.separator, '\t');

  // A command line with no plot option at all gives 0, not a refusal.
  EXPECT_EQ(Take({"--headless"}).result, 0);
}

TEST(FamilyOptions, RefusesABadValueNamingTheOption) {
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--formula", "x", "--curves", "0"},
       "ploterra: --curves: \"0\" is not a whole number from 1 to 64"},
      {{"--formula", "x", "--curves", "65"}, "ploterra: --curves: \"65\" is not a whole number"},
      {{"--formula", "x", "--samples", "99999999999"},
       "ploterra: --samples: \"99999999999\" is not"},
      {{"--formula", "x", "--x", "1:1"}, "ploterra: --x: the range \"1:1\" is empty"},
      {{"--formula", "x", "--y", "1:inf"}, "ploterra: --y: \"1:inf\" is not MIN:MAX"},
      {{"--formula", "x", "--log", "z"}, "ploterra: --log: \"z\" is not x, y or xy"},
      {{"--formula", "x", "--cross", "1"}, "ploterra: --cross: \"1\" is not X,Y"},
      {{"--formula", "x", "--param", "a"}, "ploterra: --param: \"a\" is not NAME=NUMBER"},
      {{"--data", "f", "--columns", "0:1"}, "ploterra: --columns: \"0:1\" is not a pair X:Y"},
      {{"--data", "f", "--separator", "|"}, "ploterra: --separator: \"|\" is not one of"},
      {{"--formula"}, "ploterra: --formula needs a value (see --help)"},
      {{"--x", "1:2"}, "ploterra: the plot options need --formula or --data (see --help)"},
      {{"--formula", "x", "--data", "f"},
       "ploterra: --formula and --data cannot be given together"},
  };
  for (const auto& c : cases) {
    const Taken t = Take(c.args);
    EXPECT_EQ(t.result, -1) << c.error;
    // rfind from position 0 can only match at the start, so this checks that the message begins
    // with the expected text; the rest of the message is free.
    EXPECT_EQ(t.error.rfind(c.error, 0), 0u) << t.error;
    // Option refusals are single-line messages.
    EXPECT_EQ(t.error.find('\n'), std::string::npos) << t.error;
  }
}

// Every other field keeps its default. With no x range the family spans -10:10, as the cases below
// show.
FamilyRequest Formula(const std::string& text, int curves = 1) {
  FamilyRequest r;
  r.formulas = {text};
  r.curves = curves;
  return r;
}

TEST(MakeFamily, WorksOutThePlotValues) {
  FamilyRequest sine = Formula("sin(x) + 5*k", 4);
  sine.x = AxisRange{3.1, 13.6};
  CurveFamily f;
  std::string error;
  ASSERT_TRUE(MakeFamily(sine, &f, &error)) << error;
  // Values from -1 to 16: steps of 2 around them.
  EXPECT_EQ(f.yMin, -2);
  EXPECT_EQ(f.yMax, 16);
  EXPECT_EQ(f.xCross, 3.1);  // 0 is not in the x range: its start
  EXPECT_EQ(f.yCross, 0);
  // One label per value of k, from 0 to 3.
  ASSERT_EQ(f.labels.size(), 4u);
  EXPECT_EQ(f.labels[3], "sin(x) + 5*k, k = 3");
  EXPECT_EQ(f.title, "sin(x) + 5*k");

  const struct {
    FamilyRequest request;
    double xMin, xMax, yMin, yMax, xCross, yCross;
  } cases[] = {
      {Formula("x"), -10, 10, -10, 10, 0, 0},
      {Formula("3"), -10, 10, 2.5, 3.5, 0, 2.5},          // one value: widened, never empty
      {Formula("sqrt(x); 1/x"), -10, 10, -30, 30, 0, 0},  // 1/0 is left out
      {Formula("0.001*x"), -10, 10, -0.01, 0.01, 0, 0},
  };
  for (const auto& c : cases) {
    // One CurveFamily is reused for every case; each MakeFamily call must replace all the plot
    // values the case checks.
    ASSERT_TRUE(MakeFamily(c.request, &f, &error)) << error;
    EXPECT_EQ(f.xMin, c.xMin) << c.request.formulas[0];
    EXPECT_EQ(f.xMax, c.xMax);
    // The y ends are widened by computation, so they are compared to within 1e-12 and not exactly.
    EXPECT_NEAR(f.yMin, c.yMin, 1e-12) << c.request.formulas[0];
    EXPECT_NEAR(f.yMax, c.yMax, 1e-12) << c.request.formulas[0];
    EXPECT_EQ(f.xCross, c.xCross);
    EXPECT_EQ(f.yCross, c.yCross);
  }

  FamilyRequest logs = Formula("x^2");
  logs.x = AxisRange{1, 100};
  logs.xLog = logs.yLog = true;
  // x^2 over 1..100 gives y from exactly 1 to 10000. Both crossings land on 1, because 0 is not on
  // a logarithmic axis.
  ASSERT_TRUE(MakeFamily(logs, &f, &error)) << error;
  EXPECT_EQ(f.xKind, Logarithmic);
  EXPECT_EQ(f.yMin, 1);
  EXPECT_EQ(f.yMax, 10000);
  EXPECT_EQ(f.xCross, 1);
  EXPECT_EQ(f.yCross, 1);
}

TEST(MakeFamily, RefusesBeforeGraphicsWithOneMessage) {
  // Builds the plain "x" request and applies one change to it, so each case differs from a valid
  // request in a single way.
  auto request = [](auto change) {
    FamilyRequest r = Formula("x");
    change(r);
    return r;
  };
  const struct {
    FamilyRequest request;
    std::string error;
  } cases[] = {
      {request([](FamilyRequest& r) { r.xLog = true; }),
       "ploterra: --log x: the x range -10:10 (the default; give --x) reaches zero"},
      {request([](FamilyRequest& r) {
         r.x = AxisRange{-5, 5};
         r.xLog = true;
       }),
       "ploterra: --log x: the x range -5:5 reaches zero"},
      {request([](FamilyRequest& r) {
         r.x = AxisRange{1, 10};
         r.xLog = true;
         r.cross = {{0, 0}};
       }),
       "ploterra: --cross: x = 0 is not on the logarithmic x axis 1:10"},
      {request([](FamilyRequest& r) {
         r.formulas = {"-1"};
         r.yLog = true;
       }),
       "ploterra: --log y: no value of the family is above zero; give --y"},
      {request([](FamilyRequest& r) {
         // "x;x" counts as two formulas. With "x" that makes 3, and 3 x 22 = 66 is over the 64
         // limit.
         r.formulas = {"x;x", "x"};
         r.curves = 22;
       }),
       "ploterra: 3 formulas x 22 curves make 66 curves; at most 64 are plotted"},
      {request([](FamilyRequest& r) { r.formulas = {" ; "}; }),
       "ploterra: --formula: no formula given"},
      {request([](FamilyRequest& r) {
         // Parse errors are the one refusal here that spans lines: the formula is echoed, with a
         // caret under column 6.
         r.formulas = {"x", "sin(x"};
       }),
       "ploterra: formula 2, column 6: missing \")\"\n  sin(x\n       ^"},
      {request([](FamilyRequest& r) {
         r.parameters = {{"sin", 1}};
       }),
       "ploterra: --param: \"sin\" cannot name a parameter"},
      {request([](FamilyRequest& r) {
         r.formulas.clear();
         r.dataPath = "/nonexistent/table.csv";
       }),
       "ploterra: --data: /nonexistent/table.csv: No such file or directory"},
      {request([](FamilyRequest& r) {
         r.formulas.clear();
         r.dataPath = "/";
       }),
       "ploterra: --data: /: is a directory"},
  };
  for (const auto& c : cases) {
    CurveFamily f;
    std::string error;
    EXPECT_FALSE(MakeFamily(c.request, &f, &error)) << c.error;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    // A refused family leaves no data behind.
    EXPECT_EQ(f.data, nullptr);
  }
}

class FamilyInAPlot : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order matters. LayoutPlotFrame fills plotFrame, whose width fixes how many points a
    // formula curve gets.
    ResetProgramState();
    test::StartScreen();
    LayoutPlotFrame();
  }
  void TearDown() override { pc::StopMachine(); }
  // The plot run's scale for the family, as RunPlot sets it.
  void Scale(const CurveFamily& f) {
    // Must run before Pass, because the points handed over depend on the pixel mapping that
    // SetScale sets up.
    SetScale(f.xMin, f.yMin, f.xMax, f.yMax, f.xKind, f.yKind, f.xCross, f.yCross);
  }
  // Every point of one pass: the points of each curve.
  static std::vector<std::vector<std::pair<double, double>>> Pass(CurveFamily& f,
                                                                  const char* text) {
    // A negative count from SetupFamily (a refused input text) is clamped to 0, which gives an
    // empty pass. The "b=3" checks below rely on this.
    std::vector<std::vector<std::pair<double, double>>> curves(
        static_cast<std::size_t>(std::max<int>(SetupFamily(f, text), 0)));
    // Each curve is read until NextFamilyPoint stops returning 1, which ends that curve.
    for (auto& curve : curves) {
      double x, y;
      while (NextFamilyPoint(f, &x, &y) == 1) curve.emplace_back(x, y);
    }
    return curves;
  }
};

TEST_F(FamilyInAPlot, AFormulaCurveHasAPointForEachPixelColumnOrMore) {
  FamilyRequest r = Formula("a*x + k", 2);
  r.parameters = {{"a", 1}};
  CurveFamily f;
  std::string error;
  ASSERT_TRUE(MakeFamily(r, &f, &error)) << error;
  Scale(f);
  // The text starts with no number, so the shift is 0. With a = 1: curve k=0 starts at (-10, -10)
  // and curve k=1 ends at (10, 1*10 + 1 = 11).
  auto pass = Pass(f, "Horiz.shift ?");
  ASSERT_EQ(pass.size(), 2u);
  ASSERT_EQ(pass[0].size(), static_cast<std::size_t>(plotFrame.width + 1));
  EXPECT_EQ(pass[0].front(), (std::pair<double, double>{-10, -10}));
  EXPECT_EQ(pass[1].back(), (std::pair<double, double>{10, 11}));

  // A number shifts x; NAME=VALUE sets a parameter and keeps the shift.
  pass = Pass(f, "2.5");
  // A shift of 2.5 moves the reported x from -10 to -7.5, while y is still worked out from -10: y
  // = 1*(-10) = -10.
  EXPECT_EQ(pass[0].front(), (std::pair<double, double>{-7.5, -10}));
  pass = Pass(f, "a=3");
  // a = 3 with the shift kept: x = -7.5 and y = 3*(-10) = -30.
  EXPECT_EQ(pass[0].front(), (std::pair<double, double>{-7.5, -30}));
  pass = Pass(f, " a = -1 ");
  EXPECT_EQ(pass[0].front(), (std::pair<double, double>{-7.5, 10}));
  // "a=2" as the input box keeps it, without the "=".
  pass = Pass(f, "a2");
  EXPECT_EQ(pass[0].front(), (std::pair<double, double>{-7.5, -20}));
  // An unknown name or a bad value: the warning, and nothing drawn.
  EXPECT_TRUE(Pass(f, "b=3").empty());
  EXPECT_TRUE(Pass(f, "a=x").empty());
  EXPECT_TRUE(Pass(f, "a=1e999").empty());
  // Anything else is a shift by the number it begins with, or 0, as the
  // demonstration reads it.
  pass = Pass(f, "left");
  // "left" begins with no number, so the shift goes back to 0. a stays 2 from "a2", so y = -20.
  EXPECT_EQ(pass[0].front(), (std::pair<double, double>{-10, -20}));
  pass = Pass(f, "12ab");
  // "12ab" shifts by 12: x = -10 + 12 = 2.
  EXPECT_EQ(pass[0].front(), (std::pair<double, double>{2, -20}));

  // samples sets the point count directly, in place of one point per pixel column.
  r.samples = 2000;
  r.xLog = true;
  r.x = AxisRange{0.1, 1000};
  r.y = AxisRange{-10, 10};
  ASSERT_TRUE(MakeFamily(r, &f, &error)) << error;
  Scale(f);
  pass = Pass(f, "");
  ASSERT_EQ(pass[0].size(), 2000u);
  // Evenly in log10: the middle of four decades is 10.
  EXPECT_NEAR(pass[0][0].first, 0.1, 1e-15);
  // 0.1 to 1000 is four decades split into 1999 equal steps in log10.
  EXPECT_NEAR(std::log10(pass[0][1].first) - std::log10(pass[0][0].first), 4.0 / 1999, 1e-12);
}

TEST_F(FamilyInAPlot, ATablePassesOverItsPointsSkippingOnlyRepeatedPixels) {
  const std::string path = ::testing::TempDir() + "ploterra_table_" + std::to_string(::getpid());
  {
    std::ofstream out(path);
    // The columns are t, a and b: t is x, and the header names the curves. "nan" and "x" are
    // values that cannot be drawn.
    out << "t,a,b\n0,0,5\n0.001,0.00001,5\n0.002,nan,5\n10,10,x\n";
  }
  FamilyRequest r;
  r.dataPath = path;
  CurveFamily f;
  std::string error;
  ASSERT_TRUE(MakeFamily(r, &f, &error)) << error;
  std::filesystem::remove(path);
  EXPECT_EQ(f.labels, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(f.xMin, 0);
  EXPECT_EQ(f.xMax, 10);
  EXPECT_EQ(f.yMin, 0);
  EXPECT_EQ(f.yMax, 10);
  Scale(f);
  const auto pass = Pass(f, "");
  ASSERT_EQ(pass.size(), 2u);
  // The first two points share a pixel: both are handed over, as the first
  // segment of a curve draws that pixel. The NaN goes to the builder as it is.
  ASSERT_EQ(pass[0].size(), 4u);
  EXPECT_TRUE(std::isnan(pass[0][2].second));
  // Curve b: its third point is on the second's pixel and adds nothing.
  ASSERT_EQ(pass[1].size(), 3u);
  EXPECT_TRUE(std::isnan(pass[1][2].second));
}

TEST_F(FamilyInAPlot, ATablesPointsALogarithmicAxisCannotPlaceAreLeftOut) {
  const std::string path =
      ::testing::TempDir() + "ploterra_log_table_" + std::to_string(::getpid());
  // Whitespace-separated with no header. The x values -1, 0 and -5 cannot be placed on a
  // logarithmic x axis.
  std::ofstream(path) << "-1 1\n0 2\n1 3\n10 4\n-5 5\n100 6\n";
  FamilyRequest r;
  r.dataPath = path;
  r.x = AxisRange{1, 100};
  r.xLog = true;
  CurveFamily f;
  std::string error;
  ASSERT_TRUE(MakeFamily(r, &f, &error)) << error;
  std::filesystem::remove(path);
  Scale(f);
  // Flashed once for the curve (not checked here: the flash is gone when
  // it returns), and only the points the axis can place are handed over.
  const auto pass = Pass(f, "");
  ASSERT_EQ(pass.size(), 1u);
  // Only the rows with x = 1, 10 and 100 remain, in file order.
  EXPECT_EQ(pass[0], (std::vector<std::pair<double, double>>{{1, 3}, {10, 4}, {100, 6}}));
}

TEST(MakeFamily, ARangeNearTheLargestDoubleStaysFiniteAndNotEmpty) {
  CurveFamily f;
  std::string error;
  // The range is widened around a constant this close to the largest double, and the ends must
  // still come out finite.
  ASSERT_TRUE(MakeFamily(Formula("1e308"), &f, &error)) << error;
  EXPECT_TRUE(std::isfinite(f.yMin) && std::isfinite(f.yMax));
  EXPECT_LT(f.yMin, f.yMax);
  // "0*x" keeps the value constant while making the formula depend on x.
  ASSERT_TRUE(MakeFamily(Formula("-1e308 + 0*x"), &f, &error)) << error;
  EXPECT_TRUE(std::isfinite(f.yMin) && std::isfinite(f.yMax));
  EXPECT_LT(f.yMin, f.yMax);
}

TEST(CurveColourName, NamesThePlottersColours) {
  EXPECT_STREQ(CurveColourName(1), "white");
  EXPECT_STREQ(CurveColourName(2), "red");
  EXPECT_STREQ(CurveColourName(3), "blue");
  EXPECT_STREQ(CurveColourName(4), "magenta");
  EXPECT_STREQ(CurveColourName(5), "green");
  // 64, the most curves allowed, is named green, as curve 5 is.
  EXPECT_STREQ(CurveColourName(64), "green");
}

}  // namespace
}  // namespace ploterra
