// The process's meeting with the operating system at start-up and on
// signals: standard descriptors that were closed, signals that end the
// process, stop and continue it, and the file size limit.
//
// Limits: handlers are installed only for signals whose disposition is
// still the default, so a calling program's own handlers and ignored
// signals stay as it set them.
#pragma once

namespace ploterra::pc {

// Opens /dev/null on any of descriptors 0, 1 and 2 that is closed, so that
// no file, window connection or log the program opens later takes their
// place. Safe to call more than once.
void OpenClosedStandardDescriptors();

// Once per process (later calls do nothing): SIGXFSZ ignored, so a write
// over the file size limit fails as a write error; every signal that ends
// the process first removes the temporary files in progress and puts the
// terminal back; SIGTSTP puts the terminal back before the stop and SIGCONT
// takes it up again.
void InstallSignalHandling();

// The temporary files in progress, removed by a signal that ends the
// process. Register returns a slot (or -1 when all are taken); Forget
// frees it. `path` is copied.
int RegisterTemporaryFile(const char* path);
void ForgetTemporaryFile(int slot);

// The terminal's own async-signal-safe steps: put it back as it was found
// (before the process ends or stops), and take it up again after a stop.
// Set by the terminal once it changes the terminal's mode; the process
// without a terminal console never sets them.
void SetTerminalSignalHooks(void (*restore)(), void (*resume)());

}  // namespace ploterra::pc
