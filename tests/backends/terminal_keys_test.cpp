// The terminal's escape sequences: which become PC keys, which wait for
// more bytes, which are dropped and which are a plain Esc.
#include <gtest/gtest.h>

#include <string>

#include "platform/backends/terminal/terminal.h"

namespace ploterra::pc {
namespace {

TEST(TerminalKeys, EscapeSequences) {
  using K = EscapeSequence::Kind;
  struct Case {
    std::string bytes;
    K kind;
    int scan;    // for kKey
    int length;  // for kKey and kIgnored
  };
  const Case cases[] = {
      {"\x1b[A", K::kKey, 72, 3},
      {"\x1b[B", K::kKey, 80, 3},
      {"\x1b[C", K::kKey, 77, 3},
      {"\x1b[D", K::kKey, 75, 3},
      {"\x1bOA", K::kKey, 72, 3},
      {"\x1b[H", K::kKey, 71, 3},
      {"\x1b[F", K::kKey, 79, 3},
      {"\x1bOH", K::kKey, 71, 3},
      {"\x1b[1~", K::kKey, 71, 4},
      {"\x1b[7~", K::kKey, 71, 4},
      {"\x1b[4~", K::kKey, 79, 4},
      {"\x1b[2~", K::kKey, 82, 4},
      {"\x1b[3~", K::kKey, 83, 4},
      {"\x1b[5~", K::kKey, 73, 4},
      {"\x1b[6~", K::kKey, 81, 4},
      {"\x1bOP", K::kKey, 59, 3},
      {"\x1bOS", K::kKey, 62, 3},
      {"\x1b[11~", K::kKey, 59, 5},
      {"\x1b[15~", K::kKey, 63, 5},
      {"\x1b[17~", K::kKey, 64, 5},
      {"\x1b[21~", K::kKey, 68, 5},
      {"\x1b[[A", K::kKey, 59, 4},
      {"\x1b[[E", K::kKey, 63, 4},
      {"\x1b[1;2P", K::kKey, 84, 6},
      {"\x1b[15;5~", K::kKey, 98, 7},
      {"\x1b[21;3~", K::kKey, 113, 7},
      {"\x1bO2Q", K::kKey, 85, 4},
      {"\x1b[1;5A", K::kKey, 72, 6},
      // Sequences without a PC key are dropped whole.
      {"\x1b[16~", K::kIgnored, 0, 5},
      {"\x1b[23~", K::kIgnored, 0, 5},
      {"\x1b[E", K::kIgnored, 0, 3},
      {"\x1b[?1;2c", K::kIgnored, 0, 7},
      {"\x1b[200~", K::kIgnored, 0, 6},
      // Prefixes wait for more.
      {"\x1b", K::kIncomplete, 0, 0},
      {"\x1b[", K::kIncomplete, 0, 0},
      {"\x1bO", K::kIncomplete, 0, 0},
      {"\x1b[1", K::kIncomplete, 0, 0},
      {"\x1b[15;", K::kIncomplete, 0, 0},
      {"\x1b[[", K::kIncomplete, 0, 0},
      // No sequence: Esc, and the rest are keys of their own.
      {"\x1bx", K::kNone, 0, 0},
      {"\x1b\x1b", K::kNone, 0, 0},
      {"\x1b[\x01", K::kNone, 0, 0},
      {"\x1b[" + std::string(40, '1'), K::kNone, 0, 0},
  };
  for (const Case& c : cases) {
    const EscapeSequence decoded = DecodeEscapeSequence(c.bytes);
    const std::string shown = "ESC" + c.bytes.substr(1);
    EXPECT_EQ(decoded.kind, c.kind) << shown;
    if (c.kind == K::kKey) {
      EXPECT_EQ(decoded.scan, c.scan) << shown;
    }
    if (c.kind == K::kKey || c.kind == K::kIgnored) {
      EXPECT_EQ(decoded.length, c.length) << shown;
    }
  }
}

}  // namespace
}  // namespace ploterra::pc
