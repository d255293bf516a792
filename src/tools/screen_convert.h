// Conversions between the screen image file of "Disk access" and an indexed
// PNG, for the command line. Both run on the machine's graphics library
// (the caller starts a headless machine): the file is put on the screen as
// a restore puts it, or the picture's pixels are put on the screen and the
// file saved from it as a save writes it, so the bytes are exactly those
// the program itself reads and writes.
//
// The screen's size follows the input: 153696 bytes or 640 x 480 pixels for
// the 640 x 480 screen, 112096 bytes or 640 x 350 for 640 x 350. Anything
// else is refused with a one-line message and nothing is written, and so
// is an output that is the input itself (by any name); the output is
// written under a temporary name and renamed when whole.
#pragma once

#include <string>

namespace ploterra {

bool ScreenFileToPng(const std::string& screenFile, const std::string& png, std::string* error);
bool PngToScreenFile(const std::string& png, const std::string& screenFile, std::string* error);

}  // namespace ploterra
