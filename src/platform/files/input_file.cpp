// Reading a user's input file in pieces, through the system's descriptors.
#include "platform/files/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ploterra::pc {

bool OpenInputFile(const std::string& path, InputFile* file, std::string* error) {
  // fd starts at 0, standard input, for the path "-"; owns stays false there, so CloseInputFile
  // leaves that descriptor open.
  int fd = 0;
  bool owns = false;
  if (path != "-") {
    // An open interrupted by a signal (EINTR) is tried again; any other failure ends the call with
    // its reason.
    do {
      fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
      *error = std::strerror(errno);
      return false;
    }
    owns = true;
  }
  struct stat info {};
  // This also checks standard input. If fstat fails, info stays zeroed, S_ISDIR is false, and the
  // reason comes from errno.
  if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    *error = S_ISDIR(info.st_mode) ? "is a directory" : std::strerror(errno);
    if (owns) close(fd);
    return false;
  }
  file->fd = fd;
  file->ownsDescriptor = owns;
  return true;
}

long ReadInputFile(InputFile* file, char* buffer, std::size_t capacity, std::string* error) {
  for (;;) {
    // A read of 0 is passed on as the end; EINTR tries again.
    const ssize_t got = read(file->fd, buffer, capacity);
    if (got >= 0) return static_cast<long>(got);
    if (errno == EINTR) continue;
    *error = std::strerror(errno);
    return -1;
  }
}

void CloseInputFile(InputFile* file) {
  if (file->ownsDescriptor && file->fd >= 0) close(file->fd);
  file->fd = -1;
  file->ownsDescriptor = false;
}

}  // namespace ploterra::pc
