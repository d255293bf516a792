// The replacement of a file only when the new one is whole, and the
// non-blocking read of a regular file (see file_safety.h). Temporary names
// are the target's name, "~" and 16 random hexadecimal digits.
//
// Limits: the checks of the target and its later replacement are two
// steps; a file swapped under the name between them is replaced as found.
#include "platform/files/file_safety.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/machine/signals.h"

namespace ploterra::pc {
namespace {

// Random names tried before a save gives up: one clash is already rare.
constexpr int kTempNameTries = 100;

void (*replacementHook)(const char*) = nullptr;

std::uint64_t RandomNumber() {
  std::uint64_t value = 0;
  if (getentropy(&value, sizeof value) == 0) {
    return value;
  }
  // No kernel randomness yet: the clock and the process still differ
  // from one try to the next.
  static std::uint64_t counter = 0;
  value = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
          (static_cast<std::uint64_t>(getpid()) << 32) ^ ++counter * 0x9E3779B97F4A7C15ULL;
  return value;
}

std::string RandomTemporaryName(const std::string& target) {
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(RandomNumber()));
  return target + "~" + digits;
}

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The rename reaches the disk with the directory; a file system that
// cannot sync a directory has nothing more to offer, so that is no failure.
void SyncDirectory(const std::string& path) {
  const int fd = open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

bool CloseKeepingErrno(int fd) {
  const int saved = errno;
  const bool closed = close(fd) == 0;
  if (closed) errno = saved;
  return closed;
}

}  // namespace

ReplacementFile::~ReplacementFile() {
  Discard();
}

void ReplacementFile::Discard() {
  const int saved = errno;
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temp_.empty()) unlink(temp_.c_str());
  temp_.clear();
  if (slot_ >= 0) ForgetTemporaryFile(slot_);
  slot_ = -1;
  errno = saved;
}

ReplacementFile::Result ReplacementFile::Open(const std::string& target, Existing existing) {
  Discard();
  target_ = target;
  hadOldFile_ = false;
  keep_ = existing == Existing::kKeep;
  struct stat old {};
  if (lstat(target.c_str(), &old) == 0) {
    if (keep_) {
      errno = EEXIST;
      return Result::kOpenFailed;
    }
    if (S_ISLNK(old.st_mode)) {
      errno = ELOOP;
      return Result::kOpenFailed;
    }
    if (S_ISDIR(old.st_mode)) {
      errno = EISDIR;
      return Result::kOpenFailed;
    }
    if (!S_ISREG(old.st_mode)) {
      errno = EINVAL;
      return Result::kOpenFailed;
    }
    if (old.st_nlink > 1) {
      errno = EMLINK;
      return Result::kOpenFailed;
    }
    if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return Result::kOpenFailed;
    hadOldFile_ = true;
    oldMode_ = old.st_mode & 07777;
    oldUid_ = old.st_uid;
    oldGid_ = old.st_gid;
  } else if (errno != ENOENT) {
    return Result::kOpenFailed;
  }

  // A new file is made as any other (the umask applies); one that replaces
  // an old file is private until it takes the old file's bits.
  const mode_t mode = hadOldFile_ ? 0600 : 0666;
  for (int attempt = 0; attempt < kTempNameTries; ++attempt) {
    std::string name = RandomTemporaryName(target);
    // Register first: a signal between the creation and the registration
    // would otherwise leave the file behind.
    const int slot = RegisterTemporaryFile(name.c_str());
    const int fd =
        open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, mode);
    if (fd >= 0) {
      fd_ = fd;
      temp_ = std::move(name);
      slot_ = slot;
      return Result::kDone;
    }
    const int error = errno;
    if (slot >= 0) ForgetTemporaryFile(slot);
    errno = error;
    if (error != EEXIST) return Result::kOpenFailed;
  }
  return Result::kOpenFailed;
}

bool ReplacementFile::Write(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  while (size > 0) {
    const ssize_t written = write(fd_, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = ENOSPC;
      return false;
    }
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

ReplacementFile::Result ReplacementFile::Commit() {
  if (replacementHook) replacementHook(temp_.c_str());
  if (hadOldFile_) {
    // The owner first: a change of owner may clear the set-id bits.
    if (fchown(fd_, oldUid_, oldGid_) != 0) {
      if (fchown(fd_, static_cast<uid_t>(-1), oldGid_) != 0) {
        // Not allowed: the new file stays this user's.
      }
    }
    fchmod(fd_, oldMode_);
  }
  if (fsync(fd_) != 0) {
    Discard();
    return Result::kWriteFailed;
  }
  const int fd = fd_;
  fd_ = -1;
  if (!CloseKeepingErrno(fd)) {
    Discard();
    return Result::kCloseFailed;
  }
  if (keep_) {
    // link() never replaces: a name taken meanwhile fails with EEXIST.
    if (link(temp_.c_str(), target_.c_str()) != 0) {
      Discard();
      return Result::kRenameFailed;
    }
    unlink(temp_.c_str());
  } else if (rename(temp_.c_str(), target_.c_str()) != 0) {
    Discard();
    return Result::kRenameFailed;
  }
  temp_.clear();  // in place now: nothing to remove
  if (slot_ >= 0) ForgetTemporaryFile(slot_);
  slot_ = -1;
  SyncDirectory(target_);
  return Result::kDone;
}

void SetReplacementHook(void (*hook)(const char*)) {
  replacementHook = hook;
}

ReadResult ReadRegularFile(const std::string& path, unsigned char* buffer, std::size_t capacity,
                           std::size_t* size) {
  // O_NONBLOCK: the open of a FIFO without a writer returns at once (and is
  // then refused as no regular file) instead of waiting for one for ever.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return ReadResult::kOpenFailed;
  struct stat status {};
  if (fstat(fd, &status) != 0) {
    CloseKeepingErrno(fd);
    return ReadResult::kOpenFailed;
  }
  if (!S_ISREG(status.st_mode)) {
    close(fd);
    errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    return ReadResult::kOpenFailed;
  }
  std::size_t filled = 0;
  while (filled < capacity) {
    const ssize_t got = read(fd, buffer + filled, capacity - filled);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got < 0) {
      CloseKeepingErrno(fd);
      return ReadResult::kReadFailed;
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  close(fd);
  *size = filled;
  return ReadResult::kRead;
}

const char* FileErrorText(int error) {
  switch (error) {
    case ELOOP:
      return "a symbolic link is not written through";
    case EMLINK:
      return "a file with other hard links is not replaced";
    case EINVAL:
      return "not a regular file";
    default:
      return std::strerror(error);
  }
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat first {
  }, second{};
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace ploterra::pc
