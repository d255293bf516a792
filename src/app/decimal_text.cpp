// DecimalFromChars: std::from_chars where the library has it for double;
// else strtod on a bounded copy, held to from_chars' grammar.
#include "app/decimal_text.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>

namespace ploterra {

#if defined(__EMSCRIPTEN__)
// The browser build's library deletes the floating-point from_chars.
DecimalResult DecimalFromChars(const char* begin, const char* end, double* value) {
  // from_chars reads neither blanks nor '+' first, nor a "0x" prefix.
  if (begin == end || std::isspace(static_cast<unsigned char>(*begin)) || *begin == '+') {
    return {begin, std::errc::invalid_argument};
  }
  const std::string text(begin, end);
  const char* digits = text.c_str() + (text[0] == '-' ? 1 : 0);
  if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    // "0x1" is 0 followed by "x1" to from_chars.
    *value = text[0] == '-' ? -0.0 : 0.0;
    return {begin + (digits - text.c_str()) + 1, std::errc()};
  }
  char* stop = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &stop);
  if (stop == text.c_str()) return {begin, std::errc::invalid_argument};
  const char* at = begin + (stop - text.c_str());
  if (errno == ERANGE) return {at, std::errc::result_out_of_range};
  *value = v;
  return {at, std::errc()};
}
#else
DecimalResult DecimalFromChars(const char* begin, const char* end, double* value) {
  const auto [stop, ec] = std::from_chars(begin, end, *value);
  return {stop, ec};
}
#endif

}  // namespace ploterra
