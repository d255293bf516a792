// The text-mode console of the window machine: the terminal the program was
// started from. Output goes to standard output; a key is read without echo
// (raw mode while reading, when standard input is a terminal; Ctrl+C still
// ends the program). Cursor and function keys arrive from the terminal as
// escape sequences and come out as a PC keyboard gives them: 0, then the
// scan code on the next call.
//
// Limits: only the common xterm/VT/Linux-console sequences are decoded;
// other bytes (UTF-8 included) pass through one code each.
//
// A room of the backends (platform/backends/*): the terminal console of the
// window machine. Backends include the graphics, machine and files rooms and
// the backends' view and terminal; never the start-up, which chooses among
// them.
#pragma once

#include <string_view>

namespace ploterra::pc {

void TerminalWrite(std::string_view text);
// One key code, waiting for it; false at the end of input (and on every
// call after it).
bool TerminalKey(int* code);
// Puts the terminal back as it was found. Also done at exit and, through
// the signal handlers, by every signal that ends or stops the process.
void TerminalRestore();

// For the signal handlers only (async-signal-safe): the terminal back as it
// was found, and raw again after a stop if a key read is still waiting.
void TerminalRestoreOnSignal();
void TerminalResumeOnSignal();

// One escape sequence at the start of bytes (bytes[0] is ESC).
struct EscapeSequence {
  enum Kind {
    kIncomplete,  // a prefix of a sequence: wait a little for more bytes
    kKey,         // a key: 0 and then `scan`
    kIgnored,     // a sequence without a PC key: drop its `length` bytes
    kNone,        // no sequence: ESC is the Esc key, the rest are keys of their own
  };
  Kind kind = kNone;
  int length = 1;  // bytes taken by kKey and kIgnored
  int scan = 0;
};
EscapeSequence DecodeEscapeSequence(std::string_view bytes);

}  // namespace ploterra::pc
