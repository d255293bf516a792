// The one way out of the program from inside a plot run: graphics closed,
// text mode back, status 1.
#pragma once

namespace ploterra {

[[noreturn]] void FatalExit();

}  // namespace ploterra
