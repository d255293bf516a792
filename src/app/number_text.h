// A double read from text exactly as std::from_chars reads it, also where
// the standard library has no from_chars for doubles (the page's, built
// with emscripten): there strtod reads a copy of the text, which the "C"
// locale the program runs in keeps to a decimal point.
#pragma once

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace ploterra {

inline std::from_chars_result ReadDouble(const char* begin, const char* end, double& value) {
#if defined(__cpp_lib_to_chars)
  return std::from_chars(begin, end, value);
#else
  // from_chars takes no leading blanks and no '+'; strtod would.
  if (begin == end || *begin == ' ' || *begin == '\t' || *begin == '\n' || *begin == '\r' ||
      *begin == '\f' || *begin == '\v' || *begin == '+') {
    return {begin, std::errc::invalid_argument};
  }
  const std::string copy(begin, end);
  char* stop = nullptr;
  errno = 0;
  const double v = std::strtod(copy.c_str(), &stop);
  const char* reached = begin + (stop - copy.c_str());
  if (reached == begin) return {begin, std::errc::invalid_argument};
  if (errno == ERANGE) return {reached, std::errc::result_out_of_range};
  value = v;
  return {reached, std::errc()};
#endif
}

}  // namespace ploterra
