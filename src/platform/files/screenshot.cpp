// Naming and writing the screenshot (see screenshot.h).
#include "platform/files/screenshot.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/files/png_writer.h"
#include "platform/machine/machine.h"

namespace ploterra::pc {
namespace {

// Names tried for one second's screenshots before giving up.
constexpr int kNamesPerSecond = 100;

}  // namespace

bool SaveScreenshot(std::int64_t localTime, std::string* name, std::string* error) {
  const LocalTime t = BreakDown(localTime);
  char stem[96];
  std::snprintf(stem, sizeof stem, "ploterra-%04d%02d%02d-%02d%02d%02d", t.year + 1900, t.month + 1,
                t.day, t.hour, t.minute, t.second);
  for (int n = 1; n <= kNamesPerSecond; ++n) {
    char candidate[128];
    if (n == 1) {
      std::snprintf(candidate, sizeof candidate, "%s.png", stem);
    } else {
      std::snprintf(candidate, sizeof candidate, "%s-%d.png", stem, n);
    }
    std::error_code ignored;
    if (std::filesystem::exists(candidate, ignored)) continue;
    if (WriteScreenPng(candidate, error, Existing::kKeep)) {
      *name = candidate;
      return true;
    }
    // Taken meanwhile: the next name; anything else is the answer.
    if (!std::filesystem::exists(candidate, ignored)) return false;
  }
  *error = std::string("too many screenshots named ") + stem + "*.png";
  return false;
}

}  // namespace ploterra::pc
