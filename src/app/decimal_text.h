// A decimal number read from text exactly as std::from_chars reads a double
// (no leading blanks or '+', no hexadecimal, "inf" and "nan" taken), also
// where the standard library lacks the floating-point from_chars (the
// browser build's). Limits: the C locale's decimal point only.
#pragma once

#include <system_error>

namespace ploterra {

struct DecimalResult {
  const char* stop;  // the first character not read
  std::errc ec;      // std::errc() when a number was read
};

DecimalResult DecimalFromChars(const char* begin, const char* end, double* value);

// The same through strtod, held to from_chars' grammar: what
// DecimalFromChars is where from_chars cannot read a double.
DecimalResult DecimalByStrtod(const char* begin, const char* end, double* value);

}  // namespace ploterra
