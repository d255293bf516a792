// Fuzz target for the formula parser: any bytes as a formula, with the
// parameters a and b defined. A formula is either taken, and then gives a
// number (any double, NaN included) at a few points without fault, or
// refused with the one message of its kind: "formula 1, column N: what",
// the formula with anything unprintable shown as '?', and a caret under
// column N; or, past 1000 characters, one line saying so. The message
// never carries a raw control byte.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/formula.h"

namespace {

using namespace ploterra;

[[noreturn]] void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "formula_fuzz: %s\n%s\n", what, detail.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  FormulaVariables variables;
  SetFormulaParameter(&variables, "a", 2);
  SetFormulaParameter(&variables, "b", -0.5);
  CompiledFormula formula;
  std::string error;
  if (CompileFormula(text, 1, &variables, &formula, &error)) {
    if (!error.empty()) Fail("a formula taken with a message", error);
    if (size > kFormulaMaxLength) Fail("a formula over the limit taken", text);
    for (double x : {-1e300, -2.0, 0.0, 0.5, 3.0, 1e300}) {
      variables.x = x;
      variables.k = x > 0 ? 3 : 0;
      volatile double value = EvaluateFormula(formula);
      (void)value;
    }
    return 0;
  }
  for (char c : error) {
    if (c != '\n' && (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)) {
      Fail("a raw control byte in the message", error);
    }
  }
  if (size > kFormulaMaxLength) {
    const std::string expected =
        "formula 1 is " + std::to_string(size) + " characters long; at most 1000 are taken";
    if (error != expected) Fail("the length refusal is not its one line", error);
    return 0;
  }
  unsigned long column = 0;
  if (std::sscanf(error.c_str(), "formula 1, column %lu: ", &column) != 1 || column < 1 ||
      column > size + 1) {
    Fail("the first line does not name a column of the formula", error);
  }
  const std::size_t second = error.find('\n');
  const std::size_t third = second == std::string::npos ? second : error.find('\n', second + 1);
  if (third == std::string::npos || error.find('\n', third + 1) != std::string::npos) {
    Fail("the message is not three lines", error);
  }
  std::string shown = text;
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
  }
  if (error.substr(second + 1, third - second - 1) != "  " + shown) {
    Fail("the second line is not the formula", error);
  }
  if (error.substr(third + 1) != std::string(column + 1, ' ') + "^") {
    Fail("the caret is not under the column", error);
  }
  return 0;
}
