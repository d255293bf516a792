// Screen save and restore: the "Disk access" dialogue, and the screen image
// file. Files live in the current directory only.
//
// The screen image file, the one statement of its layout: no header, nothing
// but pixels, 16 records, one per vertical strip of W = maxX / 16 + 1
// columns (40 on a 640-wide screen), left to right; each record is exactly
// the graphics library's image of its strip (the byte layout graphics.h
// states), R = imagesize of one strip bytes. So a file is 16 * R bytes:
// 153696 on a 640 x 480 screen, 112096 on 640 x 350.
#pragma once

#include <cstdint>

namespace ploterra {

// The file name last typed in the input box, kept for the whole program run
// (across plot runs): 17 characters and the terminator.
extern char diskFileName[18];
inline constexpr char kDiskFileNameAtStart[] = "Filename ?";

// The "Save screen" / "Restore screen" menu at (x, y), the name in the input
// box, then the save or restore. The menu and the box may be moved; their
// place is kept for this call only.
void DiskAccess(std::int16_t x, std::int16_t y);

// Writes the screen to the named file. The file is replaced only when all of
// it has been written and reached the disk; an old file survives any failure
// whole. A target the user may not write, a link, a file with other hard
// links or anything but a regular file is refused ("File open error").
void EgaDisk(const char* fileName);

// Puts the named file on the screen, but only when the whole file is a screen
// image of this screen; otherwise the screen stays as it is. Only a regular
// file is read, once, without waiting on a FIFO or device.
void DiskEga(const char* fileName);

}  // namespace ploterra
