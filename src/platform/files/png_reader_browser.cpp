// The PNG reader in the browser build, where libpng is not at hand. The
// page has no command line, so nothing there converts a PNG back to a
// screen file; the call refuses with one line rather than leave the
// conversion half built.
#include "platform/files/png_reader.h"

namespace ploterra::pc {

bool ReadScreenPng(const std::string& path, int*, int*, std::vector<std::uint8_t>*,
                   std::string* error) {
  *error = "cannot read '" + path + "': the page reads no PNG files";
  return false;
}

}  // namespace ploterra::pc
