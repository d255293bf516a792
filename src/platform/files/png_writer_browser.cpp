// Writes the framebuffer as a PNG in the browser build, where libpng is not
// at hand: the page's own PNG encoder (a canvas) makes the file. The result
// is an RGB picture with the same colours as the native indexed one, entry 0
// showing the background colour as the screen does.
#include <cstdint>
#include <vector>

#include "platform/files/png_writer.h"
#include "platform/graphics/framebuffer.h"

extern "C" int ploterra_page_write_png(const std::uint8_t* rgba, int width, int height,
                                       const char* path);

namespace ploterra::pc {

// The page's files are its own: a name is never taken behind its back.
bool WriteScreenPng(const std::string& path, std::string* error, Existing) {
  const gfx::Framebuffer& fb = gfx::framebuffer();
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(fb.width) * fb.height * 4);
  for (int i = 0; i < fb.width * fb.height; ++i) {
    const int index = fb.pixels[i] & 15;
    const std::uint32_t rgb = gfx::kPaletteRgb[index == 0 ? (fb.background & 15) : index];
    rgba[i * 4] = static_cast<std::uint8_t>(rgb >> 16);
    rgba[i * 4 + 1] = static_cast<std::uint8_t>(rgb >> 8);
    rgba[i * 4 + 2] = static_cast<std::uint8_t>(rgb);
    rgba[i * 4 + 3] = 255;
  }
  if (!ploterra_page_write_png(rgba.data(), fb.width, fb.height, path.c_str())) {
    *error = "cannot write '" + path + "'";
    return false;
  }
  return true;
}

}  // namespace ploterra::pc
