// Fuzz target for the line editor: any key sequence, with mouse button
// changes between the keys, edits a line on a headless screen in graphics
// mode. Whether EditLine returns or the run ends for lack of input, the
// screen outside the field is as it was, the field holds only its own two
// colours, and every image is given back. When it returns, the line fits its
// capacity and the caller's buffer, holds a kept part of the initial text
// and then only what the editor accepts (letters, digits, at most one typed
// minus and one typed point), the result is one of 13, 27, 72, 75, 77, 80,
// the field shows exactly the line, and the speaker is off.
//
// Input layout: byte 0 the capacity (1-35); bytes 1-4 the field's corner,
// x and y, 16 bits each, anywhere from a little off the top left to a
// little off the bottom right; byte 5 the initial text's length (up to the
// capacity, or with its top bit set up to 35), then the initial text; the
// rest are key codes, except that 0xFF v sets the buttons to v & 7 (0xFF
// 0xFF is the key 255).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/graphics/font8x8.h"
#include "platform/graphics/image_memory.h"
#include "platform/machine/backend.h"
#include "test_support.h"
#include "ui/input_box.h"
#include "ui/mouse.h"

namespace {

using namespace ploterra;
using pc::ScriptCommand;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "line_editor_fuzz: %s\n", what);
  std::abort();
}

void Require(bool condition, const char* what) {
  if (!condition) Fail(what);
}

// A busy patch of all 16 colours, put around the field before each run so
// that a cell given back wrongly shows; made once, straight in the image
// format (any plane bytes are a picture).
constexpr int kPatchWidth = 36 * 8 + 32;
constexpr int kPatchHeight = 40;
const std::vector<std::uint8_t>& NoisePatch() {
  static std::vector<std::uint8_t> image;
  if (image.empty()) {
    constexpr int kBytes = 4 * (kPatchWidth / 8) * kPatchHeight;
    image = {(kPatchWidth - 1) & 0xFF, (kPatchWidth - 1) >> 8, kPatchHeight - 1, 0};
    std::uint32_t seed = 12345;
    for (int i = 0; i < kBytes; ++i) {
      seed = seed * 1103515245u + 12345u;
      image.push_back(static_cast<std::uint8_t>(seed >> 16));
    }
    image.push_back(0);
    image.push_back(0);
  }
  return image;
}

bool Accepted(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' ||
         c == '.';
}

int Count(const char* text, char c) {
  int n = 0;
  for (; *text; ++text) n += *text == c;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 6) return 0;

  const int capacity = 1 + data[0] % 35;
  const int x = -40 + (data[1] | data[2] << 8) % 720;
  const int y = -16 + (data[3] | data[4] << 8) % 512;
  const int initialLength = (data[5] & 0x80) ? (data[5] & 0x7F) % 36 : data[5] % (capacity + 1);
  std::size_t at = 6;
  if (size < at + initialLength) return 0;
  char initial[36] = {};
  for (int i = 0; i < initialLength; ++i) {
    initial[i] = static_cast<char>(data[at + i] ? data[at + i] : 'x');
  }
  at += initialLength;

  std::vector<ScriptCommand> script;
  ScriptCommand keys;
  keys.kind = ScriptCommand::kKeys;
  auto flushKeys = [&] {
    if (!keys.codes.empty()) script.push_back(keys);
    keys.codes.clear();
  };
  while (at < size) {
    const int code = data[at++];
    if (code == 0xFF && at < size && data[at] != 0xFF) {
      flushKeys();
      ScriptCommand mouse;
      mouse.buttons = data[at++] & 7;
      mouse.kind = mouse.buttons ? ScriptCommand::kDown : ScriptCommand::kUp;
      script.push_back(mouse);
    } else {
      if (code == 0xFF && at < size) ++at;
      keys.codes.push_back(code);
    }
  }
  flushKeys();

  pc::StartHeadless();
  InitGraphics();
  LayoutPlotFrame();
  std::int16_t buttons = 0;
  MouseReset(&buttons);
  gfx::putimage(x - 16, y - 16, NoisePatch().data(), gfx::kCopyPut);
  const std::vector<std::uint8_t> before = test::Snapshot();
  pc::AppendScript(script);

  // The caller's buffer: exactly the room EditLine asks for, so that a
  // write past it shows.
  const std::size_t room = static_cast<std::size_t>(std::max(initialLength, capacity)) + 1;
  std::unique_ptr<char[]> text(new char[room]);
  std::memcpy(text.get(), initial, initialLength + 1);

  std::int16_t result = 0;
  const bool returned = test::ExitStatusOf([&] {
                          result =
                              EditLine(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                                       static_cast<std::int16_t>(capacity), text.get());
                        }) == -1;
  const std::uint8_t* after = gfx::framebuffer().pixels;
  Require(pc::ImageMemoryInUse() == 0, "every image given back");

  const int length = static_cast<int>(std::strlen(text.get()));
  if (returned) {
    Require(length <= 35, "the line fits the line buffer");
    Require(pc::SpeakerHz() == 0, "the speaker is off");
    Require(gfx::getcolor() == gfx::kYellow, "the colour is left yellow");
    // A starting line longer than the field is no exception.
    Require(length <= capacity, "the line fits its capacity");
    Require(result == 13 || result == 27 || result == 72 || result == 75 || result == 77 ||
                result == 80,
            "the result is one of the editor's codes");
    // A kept part of the initial text, then only accepted characters.
    int kept = 0;
    while (kept < length && kept < initialLength && text[kept] == initial[kept]) ++kept;
    bool split = false;
    for (int k = kept; k >= 0 && !split; --k) {
      split = true;
      for (int i = k; i < length; ++i) split = split && Accepted(text[i]);
    }
    Require(split, "the line is kept initial text and then accepted characters");
    if (!std::strchr(initial, '.')) Require(Count(text.get(), '.') <= 1, "one point at most");
    if (!std::strchr(initial, '-')) Require(Count(text.get(), '-') <= 1, "one minus at most");
  }

  // The field: its capacity cells (a longer initial text is cut to them).
  const int cells = capacity;
  const int fx1 = x, fx2 = x + cells * 8 - 1, fy1 = y, fy2 = y + 7;
  const bool fieldOnScreen = fx1 >= 0 && fy1 >= 0 && fx2 <= gfx::getmaxx() && fy2 <= gfx::getmaxy();
  const int width = gfx::framebuffer().width;
  const int height = gfx::getmaxy() + 1;
  const int left = std::clamp(fx1, 0, width);
  const int right = std::clamp(fx2 + 1, 0, width);
  for (int py = 0; py < height; ++py) {
    const std::size_t row = static_cast<std::size_t>(py) * width;
    if (py < fy1 || py > fy2) {
      Require(std::memcmp(after + row, before.data() + row, width) == 0,
              "the screen outside the field is unchanged");
      continue;
    }
    Require(std::memcmp(after + row, before.data() + row, left) == 0 &&
                std::memcmp(after + row + right, before.data() + row + right, width - right) == 0,
            "the screen beside the field is unchanged");
    for (int px = left; px < right; ++px) {
      const int colour = after[row + px];
      if (!fieldOnScreen || !returned) {
        Require(colour == gfx::kLightBlue || colour == gfx::kYellow || colour == before[row + px],
                "the field holds only its own colours");
        continue;
      }
      // The field shows the line as returned: yellow glyphs on light blue.
      const int cell = (px - fx1) / 8;
      const int bit = 7 - (px - fx1) % 8;
      const bool set = cell < length &&
                       (gfx::kFont8x8[static_cast<unsigned char>(text[cell])][py - fy1] >> bit & 1);
      Require(colour == (set ? gfx::kYellow : gfx::kLightBlue), "the field shows the line");
    }
  }
  return 0;
}
