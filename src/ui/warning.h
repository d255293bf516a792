// The warning box and the out-of-memory report.
#pragma once

#include <cstdint>

#include "platform/graphics/image_memory.h"

namespace ploterra {

using WarningKind = std::int16_t;
inline constexpr WarningKind Flash = 0;   // light red, (length + 2) ms
inline constexpr WarningKind Alert = 1;   // light red, warble, until a key
inline constexpr WarningKind Timed = 2;   // light blue, (length + 2) x 80 ms
inline constexpr WarningKind Notice = 3;  // blue, chirp, until a key

void Warning(const char* message, WarningKind kind);
[[noreturn]] void OutOfMemory(const char* functionName);

// The screen of the rectangle (corners inclusive) saved in image memory, for
// a pop-up to put back when it goes; a pop-up that cannot have the memory
// ends the program through OutOfMemory with its own name.
pc::ImageBuffer SaveScreenUnder(int left, int top, int right, int bottom, const char* popUpName);

}  // namespace ploterra
