// A file read from start to end in pieces, for input the user names: a
// path, or "-" for standard input. Anything that can be read in order is
// taken (a regular file, a pipe, a FIFO, a terminal); a directory is not.
#pragma once

#include <cstddef>
#include <string>

namespace ploterra::pc {

struct InputFile {
  int fd = -1;
  bool ownsDescriptor = false;  // false for standard input, which stays open
};

// Opens `path` ("-": standard input). False with the reason in *error
// ("no such file", "is a directory").
bool OpenInputFile(const std::string& path, InputFile* file, std::string* error);
// Up to `capacity` bytes: the count read, 0 at the end, -1 with the reason
// in *error.
long ReadInputFile(InputFile* file, char* buffer, std::size_t capacity, std::string* error);
void CloseInputFile(InputFile* file);

}  // namespace ploterra::pc
