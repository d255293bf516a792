// Screen save and restore, in the file layout screen_file.h states.
//
// A save goes through the machine's replacement file: the new file is
// written beside its target under a temporary name and renamed into place
// only once every byte has reached the disk, so a failed save leaves an old
// file whole; a target the user may not write, a link or a file with other
// names is refused with "File open error" and left untouched. A restore
// reads the file once into memory, without blocking on a FIFO or device
// (anything but a regular file is "File open error"), checks that copy to
// be exactly 16 strips of this screen, and only then puts the strips from
// it; a file that is short, long or of another screen is refused before any
// pixel changes, and the image operation never reads past the copy. Names
// reach the file system only as names in the current directory.
#include "tools/screen_file.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "platform/files/file_safety.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/image_memory.h"
#include "ui/input_box.h"
#include "ui/pulldown_menu.h"
#include "ui/screen_metrics.h"
#include "ui/warning.h"

namespace ploterra {

char diskFileName[18] = "Filename ?";
static_assert(std::string_view(kDiskFileNameAtStart) == "Filename ?",
              "the start value is spelled in two places that must agree");

namespace {

// A name for a file in the current directory: no directory part, neither the
// directory itself nor its parent. The input box makes only such names; this
// keeps every caller to them.
bool NameInCurrentDirectory(const char* name) {
  if (name[0] == '\0') return false;
  if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
  return std::strpbrk(name, "/\\") == nullptr;
}

std::int16_t StripRight() {
  return screenMetrics.maxX / 16;
}

std::size_t RecordSize() {
  return gfx::imagesize(0, 0, StripRight(), screenMetrics.maxY);
}

unsigned Word(const unsigned char* bytes) {
  return bytes[0] | bytes[1] << 8;
}

// True when the bytes are exactly the 16 records of this screen, each a
// whole strip of it.
bool WholeScreenFile(const unsigned char* bytes, std::size_t size, std::size_t record) {
  const std::int16_t maxX = screenMetrics.maxX;
  std::size_t at = 0;
  for (std::int16_t k = 1; k * maxX / 16 <= maxX; ++k) {
    if (size - at < record) return false;
    if (Word(bytes + at) != static_cast<unsigned>(StripRight()) ||
        Word(bytes + at + 2) != static_cast<unsigned>(screenMetrics.maxY)) {
      return false;
    }
    at += record;
  }
  return at == size;
}

}  // namespace

void DiskAccess(std::int16_t x, std::int16_t y) {
  MenuItemText items[3];
  std::strcpy(items[0], "Cancel");
  std::strcpy(items[1], "Save screen");
  std::strcpy(items[2], "Restore screen");
  for (;;) {
    std::int16_t choice = PullDownMenu(&x, &y, 2, items);
    if (choice == 0) return;
    if (choice == 1 || choice == 2) {
      if (GetStr1(&x, &y, diskFileName) == kInputAccepted) {
        if (choice == 1) {
          EgaDisk(diskFileName);
        } else {
          DiskEga(diskFileName);
        }
        return;
      }
    }
    // Moved, a key without a row, or the name cancelled: the menu again.
  }
}

void EgaDisk(const char* fileName) {
  if (!NameInCurrentDirectory(fileName)) {
    Warning("File open error", Alert);
    return;
  }
  pc::ReplacementFile file;
  if (file.Open(fileName) != pc::ReplacementFile::Result::kDone) {
    Warning("File open error", Alert);
    return;
  }
  const std::size_t size = RecordSize();
  pc::ImageBuffer buffer(size, "EgaDisk");
  if (!buffer) OutOfMemory("EgaDisk");

  const std::int16_t maxX = screenMetrics.maxX;
  const std::int16_t maxY = screenMetrics.maxY;
  bool written = true;
  std::int16_t x = 0;
  for (std::int16_t k = 1; k * maxX / 16 <= maxX && written; ++k) {
    std::int16_t right = x + maxX / 16;
    gfx::getimage(x, 0, right, maxY, buffer.data());
    written = file.Write(buffer.data(), size);
    x = right + 1;
  }
  buffer.Release();
  if (!written) {
    Warning("File write error", Alert);
    return;
  }
  switch (file.Commit()) {
    case pc::ReplacementFile::Result::kDone:
      return;
    case pc::ReplacementFile::Result::kWriteFailed:
      Warning("File write error", Alert);
      return;
    case pc::ReplacementFile::Result::kCloseFailed:
      Warning("File close error", Alert);
      return;
    default:
      Warning("File open error", Alert);
      return;
  }
}

void DiskEga(const char* fileName) {
  if (!NameInCurrentDirectory(fileName)) {
    Warning("File open error", Alert);
    return;
  }
  const std::size_t record = RecordSize();
  const std::size_t whole = 16 * record;
  // The file's copy, one byte longer than a whole file so that a longer
  // file shows; then the strip buffer in image memory, as every image.
  std::unique_ptr<unsigned char[]> copy(new (std::nothrow) unsigned char[whole + 1]);
  if (!copy) OutOfMemory("DiskEga");
  std::size_t size = 0;
  const pc::ReadResult read = pc::ReadRegularFile(fileName, copy.get(), whole + 1, &size);
  if (read == pc::ReadResult::kOpenFailed) {
    Warning("File open error", Alert);
    return;
  }
  pc::ImageBuffer buffer(record, "DiskEga");
  if (!buffer) OutOfMemory("DiskEga");
  if (read != pc::ReadResult::kRead || !WholeScreenFile(copy.get(), size, record)) {
    buffer.Release();
    Warning("File format error", Alert);
    return;
  }
  const std::int16_t maxX = screenMetrics.maxX;
  std::int16_t x = 0;
  std::size_t at = 0;
  for (std::int16_t k = 1; k * maxX / 16 <= maxX; ++k) {
    std::memcpy(buffer.data(), copy.get() + at, record);
    gfx::putimage(x, 0, buffer.data(), gfx::kCopyPut);
    x = x + maxX / 16 + 1;
    at += record;
  }
  buffer.Release();
}

}  // namespace ploterra
