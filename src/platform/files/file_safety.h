// Files the program writes and reads for the user: a replacement that puts
// a new file in place only when it is whole, and a read of a regular file
// that never blocks on a FIFO or a device.
//
// A replacement refuses a target that is not a plain file of this user's to
// write: a directory, a FIFO or device, a file the user may not write, a
// symbolic link (which would carry the write out of the target's
// directory) and a file with other hard links (whose other names would keep
// the old data). The new file is written under a random temporary name
// beside the target, created exclusively and never through a link; it takes
// the old file's permission bits (and owner and group, where allowed),
// reaches the disk (fsync) before the rename, and the directory is synced
// after it. A temporary file in progress is known to the signal handlers,
// which remove it when the program is ended by a signal.
//
// The files room (platform/files): writing and reading the user's files,
// PNG pictures (a _browser twin of a file is the page's build of it) and
// screenshots. It includes itself, the machine and the graphics rooms.
#pragma once

#include <cstddef>
#include <string>

namespace ploterra::pc {

// What a new file does to a file already under its name: replaces it, or
// leaves it alone and fails (a name that is taken, even one taken while the
// new file was being written, is never overwritten).
enum class Existing { kReplace, kKeep };

class ReplacementFile {
 public:
  enum class Result { kDone, kOpenFailed, kWriteFailed, kCloseFailed, kRenameFailed };

  ReplacementFile() = default;
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;
  ~ReplacementFile();  // an uncommitted temporary file is removed

  // kOpenFailed (errno set) for a target that may not be replaced (with
  // Existing::kKeep: any target that exists, EEXIST) or when no temporary
  // file can be made beside it; kDone otherwise.
  Result Open(const std::string& target, Existing existing = Existing::kReplace);
  // All of the bytes, or false (errno set); a write past the file size
  // limit fails here as any other.
  bool Write(const void* data, std::size_t size);
  // Syncs, closes and renames the temporary file into place (with
  // Existing::kKeep, links it there, which fails with EEXIST when the name
  // was taken meanwhile); on any failure the temporary file is removed and
  // the target left as it was.
  Result Commit();

  const std::string& TemporaryName() const { return temp_; }

 private:
  void Discard();

  std::string target_;
  std::string temp_;
  int fd_ = -1;
  int slot_ = -1;  // the signal handlers' entry for temp_
  bool hadOldFile_ = false;
  bool keep_ = false;
  unsigned oldMode_ = 0;
  unsigned oldUid_ = 0, oldGid_ = 0;
};

// Called by Commit with the temporary file complete, just before it is
// synced and renamed: lets a test stop a save at that moment. Empty: none.
void SetReplacementHook(void (*hook)(const char* temporaryName));

// Reads the regular file at `path` into buffer[0 .. capacity). The open
// never blocks (a FIFO, a device, a directory is refused). kRead with *size
// the bytes read; a file of `capacity` bytes or more reads as `capacity`.
enum class ReadResult { kRead, kOpenFailed, kReadFailed };
ReadResult ReadRegularFile(const std::string& path, unsigned char* buffer, std::size_t capacity,
                           std::size_t* size);

// What went wrong, for a message: the refusals of a replacement in words,
// anything else as the system says it.
const char* FileErrorText(int error);

// True when both paths name the same existing file.
bool SameFile(const std::string& a, const std::string& b);

}  // namespace ploterra::pc
