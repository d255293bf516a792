// The terminal as the text-mode console: output, keys without echo, escape
// sequences of cursor and function keys (see terminal.h).
#include "platform/backends/terminal/terminal.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <string>

#include "platform/machine/signals.h"

namespace ploterra::pc {
namespace {

// How long the bytes after an ESC may take to arrive and still count as one
// key: a terminal sends a sequence in one write, a person never types that fast.
constexpr int kSequencePauseMs = 30;
// Longer runs are no key sequence.
constexpr std::size_t kLongestSequence = 32;

termios savedTerminal;
termios rawTerminal;
volatile std::sig_atomic_t rawWanted = 0;  // a key read is under way in raw mode
volatile std::sig_atomic_t rawActive = 0;  // the terminal is raw now
bool exitHandlerInstalled = false;

std::deque<int> pendingCodes;  // the scan code after a 0, bytes after a lone ESC
bool inputEnded = false;

void RestoreNow() {
  if (rawActive) {
    tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
    rawActive = 0;
  }
}

void InstallHandlers() {
  InstallSignalHandling();
  SetTerminalSignalHooks(TerminalRestoreOnSignal, TerminalResumeOnSignal);
  if (exitHandlerInstalled) return;
  exitHandlerInstalled = true;
  std::atexit(RestoreNow);
}

// Raw mode for the length of one key read: no line editing, no echo, Enter
// as 13; signal keys stay on so Ctrl+C ends the program.
class RawMode {
 public:
  RawMode() {
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &savedTerminal) != 0) return;
    InstallHandlers();
    termios raw = savedTerminal;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    rawTerminal = raw;
    rawWanted = 1;
    rawActive = 1;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }
  ~RawMode() {
    rawWanted = 0;
    RestoreNow();
  }
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;
};

// 1: a byte; 0: none within timeoutMs (negative: wait for ever); -1: end of input.
int ReadByte(int timeoutMs, unsigned char* byte) {
  for (;;) {
    pollfd descriptor = {STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&descriptor, 1, timeoutMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return -1;
    if (ready == 0) return 0;
    const ssize_t count = read(STDIN_FILENO, byte, 1);
    if (count == 1) return 1;
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    return -1;
  }
}

int KeyForByte(unsigned char byte) {
  return byte == '\n' ? 13 : byte;
}

int FunctionKeyScan(int index, int modifierParameter) {
  // xterm modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl).
  const int bits = modifierParameter > 1 ? modifierParameter - 1 : 0;
  const int base = (bits & 2) ? 104 : (bits & 4) ? 94 : (bits & 1) ? 84 : 59;
  return base + index;
}

// The key of a final byte that names it by letter (CSI and SS3 alike).
int LetterKeyScan(char final, int modifierParameter) {
  switch (final) {
    case 'A':
      return 72;
    case 'B':
      return 80;
    case 'C':
      return 77;
    case 'D':
      return 75;
    case 'H':
      return 71;
    case 'F':
      return 79;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return FunctionKeyScan(final - 'P', modifierParameter);
    default:
      return 0;
  }
}

// The key of ESC [ n ~ (with an optional ;modifier).
int TildeKeyScan(int number, int modifierParameter) {
  switch (number) {
    case 1:
    case 7:
      return 71;
    case 2:
      return 82;
    case 3:
      return 83;
    case 4:
    case 8:
      return 79;
    case 5:
      return 73;
    case 6:
      return 81;
    default:
      break;
  }
  if (number >= 11 && number <= 15) return FunctionKeyScan(number - 11, modifierParameter);
  if (number >= 17 && number <= 21) return FunctionKeyScan(number - 12, modifierParameter);
  return 0;
}

EscapeSequence Key(int length, int scan) {
  return {scan != 0 ? EscapeSequence::kKey : EscapeSequence::kIgnored, length, scan};
}

}  // namespace

EscapeSequence DecodeEscapeSequence(std::string_view bytes) {
  const std::size_t size = bytes.size();
  if (size < 2) return {EscapeSequence::kIncomplete, 1, 0};
  const char introducer = bytes[1];
  if (introducer != '[' && introducer != 'O') return {};
  // The Linux console's F1-F5: ESC [ [ A to ESC [ [ E.
  if (introducer == '[' && size >= 3 && bytes[2] == '[') {
    if (size < 4) return {EscapeSequence::kIncomplete, 1, 0};
    const char final = bytes[3];
    return Key(4, final >= 'A' && final <= 'E' ? 59 + (final - 'A') : 0);
  }
  // Parameter bytes, intermediate bytes, then one final byte.
  std::size_t i = 2;
  while (i < size && bytes[i] >= 0x30 && bytes[i] <= 0x3F) ++i;
  while (i < size && bytes[i] >= 0x20 && bytes[i] <= 0x2F) ++i;
  if (i == size) {
    if (size >= kLongestSequence) return {};
    return {EscapeSequence::kIncomplete, 1, 0};
  }
  const char final = bytes[i];
  if (final < 0x40 || final > 0x7E) return {};
  const int length = static_cast<int>(i) + 1;
  // Up to two decimal parameters; anything else is no key of ours.
  int parameters[2] = {0, 0};
  int count = 1;
  for (std::size_t j = 2; j < i; ++j) {
    const char c = bytes[j];
    if (c >= '0' && c <= '9' && parameters[count - 1] < 1000) {
      parameters[count - 1] = parameters[count - 1] * 10 + (c - '0');
    } else if (c == ';' && count < 2) {
      ++count;
    } else {
      return {EscapeSequence::kIgnored, length, 0};
    }
  }
  if (final == '~')
    return Key(length, introducer == '[' ? TildeKeyScan(parameters[0], parameters[1]) : 0);
  // ESC O 2 P (older xterms) carries the modifier as its only parameter.
  const int modifier = count == 2 ? parameters[1] : introducer == 'O' ? parameters[0] : 0;
  return Key(length, LetterKeyScan(final, modifier));
}

void TerminalWrite(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

bool TerminalKey(int* code) {
  std::fflush(stdout);
  if (!pendingCodes.empty()) {
    *code = pendingCodes.front();
    pendingCodes.pop_front();
    return true;
  }
  if (inputEnded) return false;
  RawMode raw;
  for (;;) {
    unsigned char byte = 0;
    if (ReadByte(-1, &byte) != 1) {
      inputEnded = true;
      return false;
    }
    if (byte != 27) {
      *code = KeyForByte(byte);
      return true;
    }
    std::string sequence(1, '\x1b');
    EscapeSequence decoded = DecodeEscapeSequence(sequence);
    while (decoded.kind == EscapeSequence::kIncomplete) {
      const int got = ReadByte(kSequencePauseMs, &byte);
      if (got != 1) {
        if (got < 0) inputEnded = true;
        decoded = {};
        break;
      }
      sequence.push_back(static_cast<char>(byte));
      decoded = DecodeEscapeSequence(sequence);
    }
    switch (decoded.kind) {
      case EscapeSequence::kKey:
        *code = 0;
        pendingCodes.push_back(decoded.scan);
        return true;
      case EscapeSequence::kIgnored:
        continue;
      default:
        *code = 27;
        for (std::size_t i = 1; i < sequence.size(); ++i) {
          pendingCodes.push_back(KeyForByte(static_cast<unsigned char>(sequence[i])));
        }
        return true;
    }
  }
}

void TerminalRestore() {
  RestoreNow();
  std::fflush(stdout);
}

void TerminalRestoreOnSignal() {
  RestoreNow();
}

void TerminalResumeOnSignal() {
  if (!rawWanted || rawActive) return;
  // The shell may have changed the settings while the process was stopped:
  // what it left is what the key read gives back at its end.
  if (tcgetattr(STDIN_FILENO, &savedTerminal) != 0) return;
  rawActive = 1;
  tcsetattr(STDIN_FILENO, TCSANOW, &rawTerminal);
}

}  // namespace ploterra::pc
