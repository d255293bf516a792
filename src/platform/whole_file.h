// Writing an output file whole: the content goes to a temporary file
// beside the target, which takes the target's name only once it is
// complete, so a reader never meets half a file and a failure leaves no
// file behind. Used for the screenshots, the PNG and screen file
// conversions and other files the program makes on request.
//
// Limits: the temporary file is named after the target with "~" and the
// process id; the target's directory must be writable.
#pragma once

#include <functional>
#include <string>

namespace ploterra::pc {

// Calls write(tempPath, error) to write the content, then puts the file in
// place: replacing an existing target, or, with replace false, refusing one
// (*error says so). False with *error on any failure; nothing is left then.
bool WriteWholeFile(
    const std::string& path, bool replace,
    const std::function<bool(const std::string& tempPath, std::string* error)>& write,
    std::string* error);

}  // namespace ploterra::pc
