// The warning box and the out-of-memory report.
#pragma once

#include <cstdint>

namespace ploterra {

using WarningKind = std::int16_t;
inline constexpr WarningKind Flash = 0;   // light red, (length + 2) ms
inline constexpr WarningKind Alert = 1;   // light red, warble, until a key
inline constexpr WarningKind Timed = 2;   // light blue, (length + 2) x 80 ms
inline constexpr WarningKind Notice = 3;  // blue, chirp, until a key

void Warning(const char* message, WarningKind kind);
[[noreturn]] void OutOfMemory(const char* functionName);

}  // namespace ploterra
