// Reads a PNG of the screen back as palette indices. An indexed PNG whose
// colours sit at their own palette indices (entry 0 may show any palette
// colour: it is the background, as the program writes it) gives its indices
// as they are; any other PNG (true colour, grey, another palette order) has
// each pixel matched to the palette colour of exactly its colour. A pixel
// of any other colour, or not fully opaque, makes the picture no screen
// picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ploterra::pc {

// False with a one-line *error when the file is unreadable or has a pixel
// outside the palette.
bool ReadScreenPng(const std::string& path, int* width, int* height,
                   std::vector<std::uint8_t>* indices, std::string* error);

}  // namespace ploterra::pc
