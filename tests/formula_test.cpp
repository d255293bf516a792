// The formula language: what a formula computes, and the one message a
// formula that cannot be computed gets (position, formula, caret).
#include "app/formula.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace ploterra {
namespace {

// Parameter "a" is 2 in every test, so "a*x^2" at x = 3 gives 2 * 9 = 18.
struct FormulaFixture : ::testing::Test {
  FormulaFixture() { SetFormulaParameter(&variables, "a", 2); }
  FormulaVariables variables;
};

TEST_F(FormulaFixture, ComputesTheDocumentedLanguage) {
  const struct {
    // Each case holds a formula's text, the x and k it is evaluated with, and the expected value.
    // As an example, "min(3, x, k) + max(1, 2)" at x = 5, k = 1 gives 1 + 2 = 3.
    const char* text;
    double x, k, value;
  } cases[] = {
      {"sin(x) + 5*k", 0.5, 3, std::sin(0.5) + 15},
      {"a*x^2", 3, 0, 18},
      {"2^3^2", 0, 0, 512},  // power binds right to left
      {"-x^2", 3, 0, -9},    // unary minus after the power
      {"pi", 0, 0, 3.141592653589793},
      {"e", 0, 0, 2.718281828459045},
      {"atan2(1, x)", 1, 0, std::atan2(1.0, 1.0)},
      {"min(3, x, k) + max(1, 2)", 5, 1, 3},
      {"ln(e^2) + log10(1000) + log2(8)", 0, 0, 8},
      {"floor(x) + ceil(x) + round(x) + abs(-x)", 2.5, 0, 2 + 3 + 3 + 2.5},
      {"sqrt(x) * exp(0) + tanh(0) + cosh(0) + sinh(0)", 16, 0, 5},
      {"asin(1) + acos(1) + atan(0) + tan(0) + cos(0)", 0, 0, std::asin(1.0) + 1},
      {"x == 1 ? 10 : 20", 1, 0, 10},
      {"1e-3 * 1000", 0, 0, 1},
  };
  for (const auto& c : cases) {
    CompiledFormula formula;
    std::string error;
    // The second argument is the formula's number, which fault messages quote as "formula N". A
    // formula is compiled once, and x and k are set only afterwards.
    ASSERT_TRUE(CompileFormula(c.text, 1, &variables, &formula, &error)) << c.text << "\n" << error;
    variables.x = c.x;
    variables.k = c.k;
    // The tolerance is absolute, 1e-12, which covers the rounding in the library results used for
    // the expected values.
    EXPECT_NEAR(EvaluateFormula(formula), c.value, 1e-12) << c.text;
  }
}

TEST_F(FormulaFixture, PointsWithoutAValueAreNotANumberOrInfinite) {
  // At x = 0 these give NaN, minus infinity and infinity. They still compile; only the result is
  // checked, as not finite.
  for (const char* text : {"sqrt(-1)", "ln(0)", "1/x"}) {
    CompiledFormula formula;
    std::string error;
    ASSERT_TRUE(CompileFormula(text, 1, &variables, &formula, &error)) << error;
    variables.x = 0;
    EXPECT_FALSE(std::isfinite(EvaluateFormula(formula))) << text;
  }
}

TEST_F(FormulaFixture, AParameterChangedAfterParsingIsRead) {
  CompiledFormula formula;
  std::string error;
  ASSERT_TRUE(CompileFormula("a + 1", 1, &variables, &formula, &error));
  *FormulaParameter(&variables, "a") = 41;
  EXPECT_EQ(EvaluateFormula(formula), 42);
}

// A fault message has three lines: the position and the fault, the formula, then a caret line.
TEST_F(FormulaFixture, FaultsNameTheColumnAndShowACaret) {
  const struct {
    const char* text;
    const char* first;  // the first line, whole or its start
    std::size_t caret;  // the caret's column, from 1
  } cases[] = {
      {"sin(x) + 5)", "formula 3, column 11: unexpected \")\"", 11},
      {"(x", "formula 3, column 3: missing \")\"", 3},
      {"sin(", "formula 3, column 5: the formula ends too soon", 5},
      {"3 4", "formula 3, column 3: unexpected \"4\"", 3},
      {"x = 3", "formula 3, column 3: unexpected \"=\"", 3},  // no assignment
      {"1, 2", "formula 3, column 2: unexpected \",\"", 2},
      {"x $ 2", "formula 3, column 3: unexpected \"$\"", 3},
      {"x\x1b", "formula 3, column 2: unexpected character", 2},
      {"sin(1, 2)", "formula 3, column 9: too many arguments for \"sin\"", 9},
      {"foo(x) + 1", "formula 3, column 1: unknown name \"foo\" (known: x, k, a, pi, e, abs,", 1},
      {"log(x)", "formula 3, column 1: unknown name \"log\"", 1},  // ln or log10, not log
      {"", "formula 3, column 1: the formula is empty", 1},
  };
  for (const auto& c : cases) {
    CompiledFormula formula;
    std::string error;
    // Formula number 3 is passed here, so every first line reads "formula 3".
    EXPECT_FALSE(CompileFormula(c.text, 3, &variables, &formula, &error)) << c.text;
    // rfind at 0 is a starts-with test, which lets a case give only the start of a long first line
    // such as the list of known names.
    EXPECT_EQ(error.rfind(c.first, 0), 0u) << error;
    const std::size_t second = error.find('\n');
    ASSERT_NE(second, std::string::npos) << error;
    const std::size_t third = error.find('\n', second + 1);
    ASSERT_NE(third, std::string::npos) << error;
    // The caret line is c.caret + 1 spaces and "^". For column 3 that is four spaces then the
    // caret.
    EXPECT_EQ(error.substr(third + 1), std::string(c.caret + 1, ' ') + "^") << c.text;
    // The formula line shows nothing raw.
    EXPECT_EQ(error.find('\x1b'), std::string::npos);
  }
}

TEST_F(FormulaFixture, LimitsAndNames) {
  CompiledFormula formula;
  std::string error;
  // 999 digits plus "+x" make 1001 characters. Going by the message, the limit is 1000.
  EXPECT_TRUE(CompileFormula(std::string(kFormulaMaxLength - 1, '1') + "+x", 1, &variables,
                             &formula, &error) == false);  // 1001 characters
  EXPECT_EQ(error, "formula 1 is 1001 characters long; at most 1000 are taken");
  // "x" followed by "+1" pairs grows in odd lengths to 1001. It is cut to 999 and given one more
  // "1", making a formula of exactly 1000 characters, which must compile.
  std::string longest = "x";
  while (longest.size() < kFormulaMaxLength) longest += "+1";
  longest.resize(kFormulaMaxLength - 1);  // ends in "+1" again at 999
  EXPECT_TRUE(CompileFormula(longest + "1", 1, &variables, &formula, &error)) << error;

  // Refused names are the variables, the constants and function names, and strings that are not
  // identifiers: one starting with a digit, the empty one, and one holding "-".
  for (const char* taken : {"x", "k", "pi", "e", "sin", "atan2", "max", "2a", "", "a-b"}) {
    EXPECT_FALSE(SetFormulaParameter(&variables, taken, 1)) << taken;
  }
  EXPECT_TRUE(SetFormulaParameter(&variables, "_b2", 1));
  EXPECT_TRUE(SetFormulaParameter(&variables, "a", 7));  // set again, not added
  // Only "a" and "_b2" exist, because setting "a" again replaced its value.
  EXPECT_EQ(variables.names.size(), 2u);
  EXPECT_EQ(*FormulaParameter(&variables, "a"), 7);
  // An unknown name gives a null pointer rather than a new slot.
  EXPECT_EQ(FormulaParameter(&variables, "c"), nullptr);
}

}  // namespace
}  // namespace ploterra
