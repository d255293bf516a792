// Writes the framebuffer as an indexed PNG (4 bits a pixel, 16 palette
// entries) through libpng's simplified interface. The palette is the
// standard one except entry 0, which shows the background colour as the
// screen does. In text mode the (blank) framebuffer is written as it is.
// The picture is made in memory and written through a replacement file, so
// a failed shot leaves an existing file of that name as it was.
#include "platform/files/png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <new>

#include "platform/files/file_safety.h"
#include "platform/graphics/framebuffer.h"

namespace ploterra::pc {

bool WriteScreenPng(const std::string& path, std::string* error, Existing existing) {
  const gfx::Framebuffer& fb = gfx::framebuffer();
  png_byte colormap[16 * 3];
  for (int i = 0; i < 16; ++i) {
    std::uint32_t rgb = gfx::kPaletteRgb[i == 0 ? (fb.background & 15) : i];
    colormap[i * 3] = static_cast<png_byte>(rgb >> 16);
    colormap[i * 3 + 1] = static_cast<png_byte>(rgb >> 8);
    colormap[i * 3 + 2] = static_cast<png_byte>(rgb);
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(fb.width);
  image.height = static_cast<png_uint_32>(fb.height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 16;
  // A 16-colour screen compresses well without the slow search for the best
  // filters; a batch run's shot costs a fraction of the time this way.
  image.flags = PNG_IMAGE_FLAG_FAST;
  // One compression into room for the largest PNG the image can make (asking
  // libpng for the exact size first would compress it twice); the room is
  // not cleared, as libpng writes all that is used of it.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  std::unique_ptr<unsigned char[]> bytes;
  try {
    bytes = std::make_unique_for_overwrite<unsigned char[]>(size);
  } catch (const std::bad_alloc&) {
    *error = "cannot write '" + path + "': out of memory";
    return false;
  }
  if (!png_image_write_to_memory(&image, bytes.get(), &size, 0, fb.pixels, fb.width, colormap)) {
    *error = "cannot write '" + path + "': " + image.message;
    png_image_free(&image);
    return false;
  }
  ReplacementFile file;
  if (file.Open(path, existing) != ReplacementFile::Result::kDone ||
      !file.Write(bytes.get(), size) || file.Commit() != ReplacementFile::Result::kDone) {
    *error = "cannot write '" + path + "': " + FileErrorText(errno);
    return false;
  }
  return true;
}

}  // namespace ploterra::pc
