// Writes the framebuffer as an indexed PNG of the screen's size; the palette
// shows index 0 as the background colour.
#pragma once

#include <string>

namespace ploterra::pc {

bool WriteScreenPng(const std::string& path, std::string* error);

}  // namespace ploterra::pc
