// DecimalFromChars: std::from_chars where the library has it for double;
// else strtod on a bounded copy, held to from_chars' grammar.
#include "app/decimal_text.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>

namespace ploterra {

DecimalResult DecimalByStrtod(const char* begin, const char* end, double* value) {
  // from_chars reads neither blanks nor '+' first.
  if (begin == end || std::isspace(static_cast<unsigned char>(*begin)) || *begin == '+') {
    return {begin, std::errc::invalid_argument};
  }
  const std::string text(begin, end);
  const std::size_t digits = text[0] == '-' ? 1 : 0;
  // Nor a "0x" prefix: "0x1" is 0 followed by "x1" to it.
  if (text.compare(digits, 1, "0") == 0 && text.size() > digits + 1 &&
      (text[digits + 1] == 'x' || text[digits + 1] == 'X')) {
    *value = digits == 1 ? -0.0 : 0.0;
    return {begin + digits + 1, std::errc()};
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

DecimalResult DecimalFromChars(const char* begin, const char* end, double* value) {
#if defined(__EMSCRIPTEN__)
  // The browser build's library deletes the floating-point from_chars.
  return DecimalByStrtod(begin, end, value);
#else
  const auto [stop, ec] = std::from_chars(begin, end, *value);
  return {stop, ec};
#endif
}

}  // namespace ploterra
