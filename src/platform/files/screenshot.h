// The screenshot key's file: the emulated screen (text mode included) as an
// indexed PNG in the current directory, named for the local time it was
// taken, ploterra-YYYYMMDD-HHMMSS.png, or with -2, -3 ... added when that
// name is taken: an existing file is never replaced. Backend-free, so that
// every backend with a screenshot key writes the same file.
#pragma once

#include <cstdint>
#include <string>

namespace ploterra::pc {

// localTime counts local seconds from 1970-01-01 00:00. True with the file's
// name in *name; false with a one-line *error, nothing written.
bool SaveScreenshot(std::int64_t localTime, std::string* name, std::string* error);

}  // namespace ploterra::pc
