// Typed text into the screen font's characters, for the keyboards of the
// window and the browser.
//
// Limits: characters outside code page 437 have no code; control
// characters none either (keys bring those).
#pragma once

#include <string_view>

namespace ploterra::pc {

// The code page 437 code of a Unicode character; -1 when it has none or is
// not printable.
int Cp437ForCodePoint(char32_t codePoint);

// Decodes one UTF-8 sequence at the start of text; returns its length
// (at least 1) and the code point, U+FFFD for a malformed sequence.
int DecodeUtf8(std::string_view text, char32_t* codePoint);

}  // namespace ploterra::pc
