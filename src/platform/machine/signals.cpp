// Standard descriptors, signals and the file size limit (see signals.h).
// Everything a handler does is async-signal-safe: unlink of the registered
// temporary names, tcsetattr through the terminal's own signal entries,
// sigaction and raise.
//
// Limits: at most kSlots temporary files at once, each name shorter than
// kLongestName; a longer one is not registered and so not removed by a
// signal (it is still removed on every ordinary way out).
#include "platform/machine/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iterator>

namespace ploterra::pc {
namespace {

constexpr int kSlots = 8;
constexpr std::size_t kLongestName = 4096;

struct Slot {
  volatile std::sig_atomic_t used = 0;
  char path[kLongestName] = {};
};
Slot slots[kSlots];

bool installed = false;

// Lock-free function pointers: a handler may read them at any moment.
std::atomic<void (*)()> terminalRestore{nullptr};
std::atomic<void (*)()> terminalResume{nullptr};

void TerminalRestoreOnSignal() {
  if (void (*restore)() = terminalRestore.load()) restore();
}

void TerminalResumeOnSignal() {
  if (void (*resume)() = terminalResume.load()) resume();
}

// Signals whose default action ends the process. The faults come back by
// themselves once their handler has returned; the rest are raised again.
constexpr int kEnding[] = {SIGHUP,    SIGINT,  SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM,
                           SIGVTALRM, SIGPROF, SIGPIPE, SIGXCPU, SIGIO,   SIGPWR,  SIGSYS,
                           SIGABRT,   SIGSEGV, SIGBUS,  SIGFPE,  SIGILL};
constexpr int kFaults[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGSYS};

bool IsFault(int signal) {
  for (int fault : kFaults) {
    if (fault == signal) return true;
  }
  return false;
}

void RemoveTemporaryFiles() {
  for (Slot& slot : slots) {
    if (slot.used) unlink(slot.path);
  }
}

void Unblock(int signal) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

void OnEndingSignal(int signal, siginfo_t* info, void*) {
  const int savedErrno = errno;
  RemoveTemporaryFiles();
  TerminalRestoreOnSignal();
  std::signal(signal, SIG_DFL);
  // A fault the program caused happens again on return, now with the
  // default action; one sent by someone is raised again here.
  if (!IsFault(signal) || info == nullptr || info->si_code <= 0) {
    Unblock(signal);
    raise(signal);
  }
  errno = savedErrno;
}

void Install(int signal, void (*handler)(int, siginfo_t*, void*), int flags) {
  struct sigaction current {};
  if (sigaction(signal, nullptr, &current) != 0) return;
  // Ignored, or a handler of the calling program's: left as it is.
  if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) return;
  struct sigaction action {};
  action.sa_sigaction = handler;
  action.sa_flags = SA_SIGINFO | flags;
  sigfillset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

void OnStop(int signal, siginfo_t*, void*) {
  const int savedErrno = errno;
  TerminalRestoreOnSignal();
  std::signal(signal, SIG_DFL);
  Unblock(signal);
  raise(signal);  // stops here until SIGCONT
  Install(signal, OnStop, SA_RESTART);
  TerminalResumeOnSignal();
  errno = savedErrno;
}

void OnContinue(int, siginfo_t*, void*) {
  const int savedErrno = errno;
  TerminalResumeOnSignal();
  errno = savedErrno;
}

}  // namespace

void OpenClosedStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) {
      dup2(opened, fd);
      close(opened);
    }
  }
}

void InstallSignalHandling() {
  if (installed) return;
  installed = true;
  struct sigaction current {};
  if (sigaction(SIGXFSZ, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) == 0 &&
      current.sa_handler == SIG_DFL) {
    std::signal(SIGXFSZ, SIG_IGN);
  }
  for (int signal : kEnding) Install(signal, OnEndingSignal, 0);
  Install(SIGTSTP, OnStop, SA_RESTART);
  Install(SIGCONT, OnContinue, SA_RESTART);
}

void SetTerminalSignalHooks(void (*restore)(), void (*resume)()) {
  terminalRestore.store(restore);
  terminalResume.store(resume);
}

int RegisterTemporaryFile(const char* path) {
  const std::size_t length = std::strlen(path);
  if (length >= kLongestName) return -1;
  for (int i = 0; i < kSlots; ++i) {
    if (slots[i].used) continue;
    std::memcpy(slots[i].path, path, length + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    slots[i].used = 1;
    return i;
  }
  return -1;
}

void ForgetTemporaryFile(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  slots[slot].used = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

}  // namespace ploterra::pc
