// Reads back the indexed PNGs the headless machine writes, for tests.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace ploterra::test {

struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;    // one palette index a pixel
  std::vector<std::uint32_t> palette;  // 0xRRGGBB
  int At(int x, int y) const { return pixels[y * width + x]; }
};

// Accepts only PNGs stored with a palette; a true-colour file, or one that cannot be opened, gives
// false.
inline bool ReadIndexedPng(const std::string& path, IndexedImage* image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
  if (!(png.format & PNG_FORMAT_FLAG_COLORMAP)) {
    png_image_free(&png);
    return false;
  }
  // Asking for RGB colormap output makes libpng write one palette index per pixel and three bytes
  // per colour-map entry, which the packing loop below relies on.
  png.format = PNG_FORMAT_RGB_COLORMAP;
  image->width = static_cast<int>(png.width);
  image->height = static_cast<int>(png.height);
  image->pixels.assign(PNG_IMAGE_SIZE(png), 0);
  std::vector<std::uint8_t> colormap(PNG_IMAGE_COLORMAP_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, image->pixels.data(), 0, colormap.data())) {
    return false;
  }
  image->palette.clear();
  // Each RGB triple becomes one 0xRRGGBB value, so 16 entries give 48 bytes and 16 palette values.
  for (std::size_t i = 0; i + 2 < colormap.size(); i += 3) {
    image->palette.push_back(colormap[i] << 16 | colormap[i + 1] << 8 | colormap[i + 2]);
  }
  return true;
}

}  // namespace ploterra::test
