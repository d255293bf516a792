// Writes the framebuffer as an indexed PNG of the screen's size; the palette
// shows index 0 as the background colour. The file is replaced only when
// whole, as a screen save replaces its file (file_safety.h), or with
// Existing::kKeep never replaced at all; false with a one-line reason
// otherwise.
#pragma once

#include <string>

#include "platform/files/file_safety.h"

namespace ploterra::pc {

bool WriteScreenPng(const std::string& path, std::string* error,
                    Existing existing = Existing::kReplace);

}  // namespace ploterra::pc
