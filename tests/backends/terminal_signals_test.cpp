// The text-mode console's terminal under signals: a key read in raw mode on
// a pseudo-terminal, in a child process, while the test stops, continues or
// ends it. The terminal is never left raw: a stop puts it back and the
// continue takes raw mode up again; a signal that ends the process puts it
// back first.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "platform/backends/terminal/terminal.h"

namespace ploterra::pc {
namespace {

bool Echoes(int fd) {
  termios settings{};
  return tcgetattr(fd, &settings) == 0 && (settings.c_lflag & ECHO) != 0;
}

// Waits up to five seconds for the terminal to be (or stop being) raw.
bool BecomesRaw(int fd, bool raw) {
  for (int i = 0; i < 500; ++i) {
    if (Echoes(fd) != raw) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(TerminalSignals, TheTerminalIsNeverLeftRaw) {
  struct Case {
    const char* what;
    int signal;
    bool stops;  // stopped and continued, then a key ends the read
  };
  const Case cases[] = {
      {"Ctrl+Z, then fg", SIGTSTP, true}, {"SIGTERM", SIGTERM, false}, {"SIGINT", SIGINT, false},
      {"SIGHUP", SIGHUP, false},          {"SIGUSR1", SIGUSR1, false}, {"SIGALRM", SIGALRM, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    ASSERT_TRUE(Echoes(slave));
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      // A process group of its own with its parent outside it: a stop
      // signal is not discarded as it would be in an orphaned group.
      setpgid(0, 0);
      dup2(slave, STDIN_FILENO);
      close(master);
      alarm(c.signal == SIGALRM ? 0 : 20);
      int code = 0;
      _exit(TerminalKey(&code) ? code : 99);
    }
    ASSERT_TRUE(BecomesRaw(slave, true)) << "the key read never made the terminal raw";
    kill(child, c.signal);
    int status = 0;
    if (c.stops) {
      ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
      ASSERT_TRUE(WIFSTOPPED(status));
      EXPECT_TRUE(Echoes(slave)) << "stopped with the terminal raw";
      kill(child, SIGCONT);
      EXPECT_TRUE(BecomesRaw(slave, true)) << "raw mode not taken up again after the stop";
      ASSERT_EQ(write(master, "x", 1), 1);
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status)) << status;
      EXPECT_EQ(WEXITSTATUS(status), 'x');
    } else {
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status)) << status;
      EXPECT_EQ(WTERMSIG(status), c.signal);
    }
    EXPECT_TRUE(Echoes(slave)) << "the terminal was left raw";
    close(master);
    close(slave);
  }
}

}  // namespace
}  // namespace ploterra::pc
