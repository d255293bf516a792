// Screen save and restore. The file is 16 records of R bytes, one per
// vertical strip of W = maxX / 16 + 1 columns, each exactly the graphics
// library's image of that strip (R = imagesize of one strip); 153696 bytes on
// a 640 x 480 screen, 112096 on 640 x 350.
//
// A save writes a new file beside its target under a temporary name and
// renames it into place only once every byte is written and the file closed,
// so a failed save leaves an old file whole. A restore reads the file twice
// through the one strip buffer: first to check that it is exactly 16 strips
// of this screen, then to put them; a file that is short, long or of another
// screen is refused before any pixel changes, and the image operation never
// reads past the buffer. Only if the file is rewritten in place between the
// two passes can a restore stop part way. Names reach the file system only
// as names in the current directory.
#include "tools/screen_file.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/graphics.h"
#include "platform/image_memory.h"
#include "ui/input_box.h"
#include "ui/pulldown_menu.h"
#include "ui/screen_metrics.h"
#include "ui/warning.h"

namespace ploterra {

char diskFileName[18] = "Filename ?";

namespace {

// Temporary names a save tries beside its target before it gives up.
constexpr int kTempNameTries = 100;

// A name for a file in the current directory: no directory part, neither the
// directory itself nor its parent. The input box makes only such names; this
// keeps every caller to them.
bool NameInCurrentDirectory(const char* name) {
  if (name[0] == '\0') return false;
  if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
  return std::strpbrk(name, "/\\") == nullptr;
}

bool IsDirectory(const char* name) {
  std::error_code error;
  return std::filesystem::is_directory(name, error);
}

// An open file, closed on every way out (the program's exit included).
struct OpenFile {
  std::FILE* file = nullptr;
  OpenFile() = default;
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (file) std::fclose(file);
  }
  bool Close() {
    bool closed = std::fclose(file) == 0;
    file = nullptr;
    return closed;
  }
};

// A save's new file under its temporary name: removed on every way out
// unless it was put in place.
struct TempFile {
  std::string name;
  TempFile() = default;
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() {
    if (!name.empty()) std::remove(name.c_str());
  }
};

// Creates a file that did not exist, named after the target with "~" and a
// number, characters that a typed name cannot hold.
void CreateTemp(const char* fileName, TempFile* temp, OpenFile* open) {
  for (int n = 0; n < kTempNameTries; ++n) {
    std::string name = std::string(fileName) + "~" + std::to_string(n);
    open->file = std::fopen(name.c_str(), "wbx");
    if (open->file) {
      temp->name = name;
      return;
    }
    std::error_code error;
    if (!std::filesystem::exists(name, error)) return;  // refused, not taken
  }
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

// Reads the 16 records into the buffer one after another, each checked to
// be a whole strip of this screen before anything uses it, and puts each on
// the screen when `put` is set. False at the first record that is short or
// is not such a strip.
bool ReadStrips(std::FILE* file, unsigned char* buffer, std::size_t size, bool put) {
  const std::int16_t maxX = screenMetrics.maxX;
  const std::int16_t maxY = screenMetrics.maxY;
  std::int16_t x = 0;
  for (std::int16_t k = 1; k * maxX / 16 <= maxX; ++k) {
    if (std::fread(buffer, 1, size, file) != size) return false;
    if (Word(buffer) != static_cast<unsigned>(StripRight()) ||
        Word(buffer + 2) != static_cast<unsigned>(maxY)) {
      return false;
    }
    if (put) gfx::putimage(x, 0, buffer, gfx::kCopyPut);
    x = x + maxX / 16 + 1;
  }
  return true;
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
      if (GetStr1(&x, &y, diskFileName) == 13) {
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
  if (!NameInCurrentDirectory(fileName) || IsDirectory(fileName)) {
    Warning("File open error", Alert);
    return;
  }
  TempFile temp;
  OpenFile open;
  CreateTemp(fileName, &temp, &open);
  if (!open.file) {
    Warning("File open error", Alert);
    return;
  }
  const std::size_t size = RecordSize();
  pc::ImageBuffer buffer(size);
  if (!buffer) OutOfMemory("EgaDisk");

  const std::int16_t maxX = screenMetrics.maxX;
  const std::int16_t maxY = screenMetrics.maxY;
  bool written = true;
  std::int16_t x = 0;
  for (std::int16_t k = 1; k * maxX / 16 <= maxX && written; ++k) {
    std::int16_t right = x + maxX / 16;
    gfx::getimage(x, 0, right, maxY, buffer.data());
    written = std::fwrite(buffer.data(), 1, size, open.file) == size;
    x = right + 1;
  }
  buffer.Release();
  written = written && std::fflush(open.file) == 0;
  bool closed = open.Close();
  if (!written) {
    Warning("File write error", Alert);
    return;
  }
  if (!closed) {
    Warning("File close error", Alert);
    return;
  }
  std::error_code error;
  std::filesystem::rename(temp.name, fileName, error);
  if (error) {
    Warning("File open error", Alert);
    return;
  }
  temp.name.clear();  // in place now: nothing to remove
}

void DiskEga(const char* fileName) {
  if (!NameInCurrentDirectory(fileName) || IsDirectory(fileName)) {
    Warning("File open error", Alert);
    return;
  }
  OpenFile open;
  open.file = std::fopen(fileName, "rb");
  if (!open.file) {
    Warning("File open error", Alert);
    return;
  }
  const std::size_t size = RecordSize();
  pc::ImageBuffer buffer(size);
  if (!buffer) OutOfMemory("DiskEga");

  auto* bytes = static_cast<unsigned char*>(buffer.data());
  bool whole = ReadStrips(open.file, bytes, size, false) && std::fgetc(open.file) == EOF &&
               !std::ferror(open.file) && std::fseek(open.file, 0, SEEK_SET) == 0 &&
               ReadStrips(open.file, bytes, size, true);
  buffer.Release();
  bool closed = open.Close();
  if (!whole) {
    Warning("File format error", Alert);
    return;
  }
  if (!closed) Warning("File close error", Alert);
}

}  // namespace ploterra
