// A PNG as palette indices, through libpng's simplified interface (see
// png_reader.h). Limits: pictures larger than four screens a side are
// refused by their size before they are decoded.
#include "platform/files/png_reader.h"

#include <png.h>

#include <cstdio>
#include <cstring>

#include "platform/graphics/framebuffer.h"

namespace ploterra::pc {
namespace {

// Looks for an exact RGB match, first found, among the 16 palette colours; -1 when none matches.
int PaletteIndexOf(std::uint32_t rgb) {
  for (int c = 0; c < 16; ++c) {
    if (gfx::kPaletteRgb[c] == rgb) return c;
  }
  return -1;
}

// Packs the first three bytes as 0xRRGGBB and ignores alpha: {0x12, 0x34, 0x56} gives 0x123456.
std::uint32_t Rgb(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
}

// The offset i becomes a column and row: i = 1285 with width 640 reads "at 5,2".
std::string Foreign(const std::string& path, std::uint32_t rgb, bool opaque, std::size_t i,
                    unsigned width) {
  char colour[16];
  std::snprintf(colour, sizeof colour, "#%06X", static_cast<unsigned>(rgb));
  return "'" + path + "' has a colour outside the 16 of the palette (" + colour +
         (opaque ? "" : ", not opaque") + " at " + std::to_string(i % width) + "," +
         std::to_string(i / width) + ")";
}

}  // namespace

bool ReadScreenPng(const std::string& path, int* width, int* height,
                   std::vector<std::uint8_t>* indices, std::string* error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    *error = "cannot read the PNG '" + path + "': " + image.message;
    png_image_free(&image);
    return false;
  }
  // Refused before any pixel is decoded, by the header alone: past 2560 x 1920 (four times 640 x
  // 480).
  if (image.width > gfx::kMaxWidth * 4u || image.height > gfx::kMaxHeight * 4u) {
    *error = "'" + path + "' is " + std::to_string(image.width) + " x " +
             std::to_string(image.height) + " pixels, no screen";
    png_image_free(&image);
    return false;
  }
  const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
  const unsigned pictureWidth = image.width;
  indices->assign(count, 0);
  // A PNG with a colour map is read as one byte index per pixel into an RGBA map of 4 bytes per
  // entry.
  if (image.format & PNG_FORMAT_FLAG_COLORMAP) {
    image.format = PNG_FORMAT_RGBA_COLORMAP;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    std::vector<std::uint8_t> colormap(PNG_IMAGE_COLORMAP_SIZE(image));
    const unsigned entries = image.colormap_entries;
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, colormap.data())) {
      *error = "cannot read the PNG '" + path + "': " + image.message;
      return false;
    }
    // Indices as they are when every entry is at its own place.
    bool ownPlaces = entries <= 16;
    for (unsigned e = 0; e < entries && ownPlaces; ++e) {
      const std::uint8_t* p = &colormap[e * 4];
      const int index = PaletteIndexOf(Rgb(p));
      ownPlaces = p[3] == 255 && index >= 0 && (e == 0 || index == static_cast<int>(e));
    }
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint8_t* p = &colormap[pixels[i] * 4u];
      // Otherwise each pixel's map entry is matched by its colour.
      const int index = ownPlaces ? pixels[i] : PaletteIndexOf(Rgb(p));
      // A pixel fails if its colour is in no palette entry or its alpha is not 255, even when its
      // index would fit.
      if (index < 0 || p[3] != 255) {
        *error = Foreign(path, Rgb(p), p[3] == 255, i, pictureWidth);
        return false;
      }
      (*indices)[i] = static_cast<std::uint8_t>(index);
    }
  } else {
    // Grey, true-colour and alpha PNGs are all turned into 8-bit RGBA by libpng, and each pixel is
    // matched by colour.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
      *error = "cannot read the PNG '" + path + "': " + image.message;
      return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint8_t* p = &rgba[i * 4];
      const int index = PaletteIndexOf(Rgb(p));
      if (index < 0 || p[3] != 255) {
        *error = Foreign(path, Rgb(p), p[3] == 255, i, pictureWidth);
        return false;
      }
      (*indices)[i] = static_cast<std::uint8_t>(index);
    }
  }
  *width = static_cast<int>(image.width);
  *height = static_cast<int>(image.height);
  return true;
}

}  // namespace ploterra::pc
