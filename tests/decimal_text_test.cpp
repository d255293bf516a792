// The browser build's reading of a decimal number (strtod held to
// from_chars' grammar) against std::from_chars itself, case by case: the
// same value, the same stop and the same verdict.
#include "app/decimal_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

namespace {

TEST(DecimalText, StrtodReadsAsFromCharsDoes) {
  const char* const cases[] = {
      "0",
      "-0",
      "1",
      "-1.5",
      "3.25e2",
      "1e-3",
      "1E+3",
      ".5",
      "5.",
      "-.5e1",
      "12abc",
      "1e",
      "1e+",
      "1.2.3",
      "inf",
      "-inf",
      "infinity",
      "nan",
      "NaN",
      "0x10",
      "-0x1p3",
      "0X1",
      "+1",
      " 1",
      "",
      "-",
      ".",
      "e5",
      "1e400",
      "-1e400",
      "1e-400",
      "2.2250738585072014e-308",
      "0.1000000000000000055511151231257827",
      "123456789012345678901234567890",
      "1,5",
      "1_0",
  };
  for (const char* text : cases) {
    const std::string s = text;
    const char* begin = s.data();
    const char* end = begin + s.size();
    double want = 42, got = 42;
    const auto [wantStop, wantEc] = std::from_chars(begin, end, want);
    const auto [gotStop, gotEc] = ploterra::DecimalByStrtod(begin, end, &got);
    SCOPED_TRACE("\"" + s + "\"");
    EXPECT_EQ(gotEc, wantEc);
    EXPECT_EQ(gotStop - begin, wantStop - begin);
    if (wantEc == std::errc() && !std::isnan(want)) {
      EXPECT_EQ(got, want);
      EXPECT_EQ(std::signbit(got), std::signbit(want));
    } else if (wantEc == std::errc()) {
      EXPECT_TRUE(std::isnan(got));
    }
  }
}

}  // namespace
