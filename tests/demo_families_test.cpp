// Tests of the demonstration's six curve families: how a typed shift is
// read, and the points each family yields curve after curve.
#include "app/demo_families.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ploterra/ploterra.h"

namespace ploterra {
namespace {

class DemoFamilies : public ::testing::Test {
 protected:
  void SetUp() override { familyState = FamilyState{}; }
};

TEST_F(DemoFamilies, SetupReadsTheShiftAsAtofDoes) {
  const struct {
    const char* text;
    double shift;
  } cases[] = {{"Horiz.shift ?", 0.0}, {"12abc", 12.0}, {"  -2.5", -2.5}, {"", 0.0}};
  for (const auto& c : cases) {
    EXPECT_EQ(DemoSetup(c.text), 4) << c.text;
    EXPECT_EQ(familyState.shiftX, c.shift) << c.text;
  }
  EXPECT_EQ(familyState.curveCount, 4);
  EXPECT_EQ(familyState.stepX, 0.33);
  EXPECT_EQ(familyState.firstX, -50.0);
  EXPECT_EQ(familyState.lastX, 100.0);
}

struct Generator {
  const char* name;
  PointGenerator next;
  double (*y)(double x, int curve);
};

const Generator kGenerators[] = {
    {"sine", SinePoints, [](double x, int i) { return std::sin(x) + 5.0 * i; }},
    {"tangent", TangentPoints, [](double x, int i) { return std::tan(x) + i * 100.0; }},
    {"line", LinePoints, [](double x, int i) { return 5.0 * x + i * 100.0; }},
    {"cosine", CosinePoints, [](double x, int i) { return std::cos(x) + i * 100.0; }},
    {"cubic sine", CubicSinePoints,
     [](double x, int i) { return std::sin(x) * 0.01 * x * x * x + i * 100.0; }},
    {"parabola", ParabolaPoints, [](double x, int i) { return 0.1 * x * x + i * 100.0; }},
};

// A whole pass: four curves of 455 points, x accumulated from -50 by 0.33 and
// moved by the shift, the 456th call ending the curve without writing.
TEST_F(DemoFamilies, EachFamilyYieldsFourCurvesOf455Points) {
  for (const Generator& g : kGenerators) {
    familyState = FamilyState{};
    DemoSetup("2");
    for (int curve = 0; curve < 4; ++curve) {
      double accumulated = -50.0;
      int points = 0;
      double x = 0, y = 0;
      while (g.next(&x, &y) == 1) {
        ASSERT_DOUBLE_EQ(x, accumulated + 2.0) << g.name << " curve " << curve;
        ASSERT_DOUBLE_EQ(y, g.y(accumulated, curve)) << g.name << " curve " << curve;
        accumulated += 0.33;
        ++points;
      }
      EXPECT_EQ(points, 455) << g.name;
      EXPECT_NEAR(x, 99.82 + 2.0, 1e-9) << g.name << ": last point";
    }
    // A finished pass starts again with curve 0.
    double x = 0, y = 0;
    ASSERT_EQ(g.next(&x, &y), 1);
    EXPECT_EQ(x, -48.0) << g.name;
    EXPECT_DOUBLE_EQ(y, g.y(-50.0, 0)) << g.name;
  }
}

TEST_F(DemoFamilies, TheEndOfACurveWritesNothingAndTheNextCurveStartsAtFirstX) {
  DemoSetup("0");
  double x = 0, y = 0;
  for (int i = 0; i < 455; ++i) ASSERT_EQ(SinePoints(&x, &y), 1);
  x = 1234.0;
  y = 5678.0;
  EXPECT_EQ(SinePoints(&x, &y), 0);
  EXPECT_EQ(x, 1234.0);
  EXPECT_EQ(y, 5678.0);
  ASSERT_EQ(SinePoints(&x, &y), 1);
  EXPECT_EQ(x, -50.0);
  EXPECT_DOUBLE_EQ(y, std::sin(-50.0) + 5.0);
}

// The counters are shared: a family picked after a complete pass of another
// starts at its first curve.
TEST_F(DemoFamilies, AFamilyAfterAnotherStartsAtItsFirstCurve) {
  DemoSetup("0");
  double x = 0, y = 0;
  for (int curve = 0; curve < 4; ++curve) {
    while (LinePoints(&x, &y) == 1) {
    }
  }
  ASSERT_EQ(ParabolaPoints(&x, &y), 1);
  EXPECT_EQ(x, -50.0);
  EXPECT_DOUBLE_EQ(y, 0.1 * 50.0 * 50.0);
}

}  // namespace
}  // namespace ploterra
