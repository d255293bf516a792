// Writing an output file under a temporary name and putting it in place
// (see whole_file.h). Without replacing, the file is linked to its name,
// which fails when the name is taken, so no other file is ever overwritten,
// not even one that appears meanwhile.
#include "platform/whole_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace ploterra::pc {

bool WriteWholeFile(
    const std::string& path, bool replace,
    const std::function<bool(const std::string& tempPath, std::string* error)>& write,
    std::string* error) {
  const std::string temp = path + "~" + std::to_string(static_cast<long>(getpid()));
  std::remove(temp.c_str());
  if (!write(temp, error)) {
    std::remove(temp.c_str());
    return false;
  }
  if (replace) {
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
      *error = "cannot write '" + path + "': " + std::strerror(errno);
      std::remove(temp.c_str());
      return false;
    }
    return true;
  }
  const bool linked = link(temp.c_str(), path.c_str()) == 0;
  const int linkError = errno;
  std::remove(temp.c_str());
  if (!linked) {
    *error = linkError == EEXIST ? "'" + path + "' already exists"
                                 : "cannot write '" + path + "': " + std::strerror(linkError);
    return false;
  }
  return true;
}

}  // namespace ploterra::pc
