// Images: the size formula, the exact bytes of the format, round trips,
// reads off the screen, exclusive-or puts and puts clipped to the viewport.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/graphics/framebuffer.h"
#include "platform/graphics/graphics.h"
#include "test_support.h"

namespace ploterra {
namespace {

using namespace gfx;

// Each test begins from a freshly started graphics library.
class Image : public ::testing::Test {
 protected:
  void SetUp() override { test::StartGraphicsLibrary(); }
};

// The buffer is sized by imagesize, so getimage gets exactly the bytes the format needs for that
// rectangle.
std::vector<std::uint8_t> Get(int left, int top, int right, int bottom) {
  std::vector<std::uint8_t> image(imagesize(left, top, right, bottom));
  getimage(left, top, right, bottom, image.data());
  return image;
}

// Size is 4 header bytes, 2 trailing bytes, and 4 planes of ceil(width / 8) bytes per row.
// Example: 0..8 is 9 pixels wide, giving 2 bytes per plane row and 6 + 8 = 14. Corners given in
// reverse, like (5,5)-(3,2), still measure 3 x 4, giving 6 + 4 * 4.
TEST(ImageSize, IsSixBytesPlusFourPlanesOfWholeBytesPerRow) {
  struct {
    int left, top, right, bottom;
    std::size_t bytes;
  } const cases[] = {
      {0, 0, 0, 0, 10},         {0, 0, 7, 0, 10},      {0, 0, 8, 0, 14},
      {5, 5, 3, 2, 6 + 4 * 4},  {0, 0, 39, 479, 9606}, {0, 0, 39, 349, 7006},
      {0, 0, 639, 479, 153606},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(imagesize(c.left, c.top, c.right, c.bottom), c.bytes)
        << c.left << "," << c.top << " " << c.right << "," << c.bottom;
  }
}

// Colours are written at viewport (1,1), which is screen (11,21). Each row stores planes 3 to 0,
// one byte each, with the first pixel in the top bit. Example: colour 12 (1100) at column 2 sets
// 0x20 in planes 3 and 2 of row 0.
TEST_F(Image, BytesOfASmallImage) {
  // 3 x 2 at (11, 21) inside a viewport whose origin is (10, 20):
  //   1  2 12
  //  15  0  8
  const int colours[2][3] = {{1, 2, 12}, {15, 0, 8}};
  test::FillPattern();
  setviewport(10, 20, 100, 100, true);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) putpixel(1 + x, 1 + y, colours[y][x]);
  }
  const std::vector<std::uint8_t> expected = {
      0x02, 0x00, 0x01, 0x00,  // width - 1, height - 1
      0x20, 0x20, 0x40, 0x80,  // row 0: planes 3, 2, 1, 0
      0xA0, 0x80, 0x80, 0x80,  // row 1
      0x00, 0x00,
  };
  EXPECT_EQ(Get(1, 1, 3, 2), expected);
}

// 299 is 0x12B, so its low byte 0x2B comes first and its high byte 0x01 second.
TEST_F(Image, HeaderWordsAreLittleEndian) {
  const auto image = Get(0, 0, 299, 259);
  EXPECT_EQ(image[0], 299 & 0xFF);
  EXPECT_EQ(image[1], 299 >> 8);
  EXPECT_EQ(image[2], 259 & 0xFF);
  EXPECT_EQ(image[3], 259 >> 8);
}

// After cleardevice only the rectangle comes back; every pixel outside it must stay 0. The cases
// cover the whole screen, the right edge and a single pixel.
TEST_F(Image, RoundTripsAnyRectangle) {
  struct {
    int left, top, right, bottom;
  } const cases[] = {{0, 0, 639, 479}, {3, 4, 15, 8}, {600, 0, 639, 479}, {17, 9, 17, 9}};
  for (const auto& c : cases) {
    test::FillPattern();
    const auto screen = test::Snapshot();
    const auto image = Get(c.left, c.top, c.right, c.bottom);
    cleardevice();
    putimage(c.left, c.top, image.data(), kCopyPut);
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        const bool inside = x >= c.left && x <= c.right && y >= c.top && y <= c.bottom;
        ASSERT_EQ(getpixel(x, y), inside ? screen[y * 640 + x] : 0) << x << "," << y;
      }
    }
  }
}

// 8 x 5 pixels need one byte per plane per row: 6 + 4 * 5 = 26. Only the first 4 columns and 3
// rows are on the white screen. White sets every plane, so those rows read 0xF0, and the two
// off-screen rows read 0. Index 4 skips the header.
TEST_F(Image, PixelsOffTheScreenReadAsZero) {
  setfillstyle(kSolidFill, kWhite);
  bar(0, 0, 639, 479);
  const auto image = Get(636, 477, 643, 481);  // 4 x 3 on screen, of 8 x 5
  ASSERT_EQ(image.size(), 26u);
  for (int row = 0; row < 5; ++row) {
    for (int plane = 0; plane < 4; ++plane) {
      EXPECT_EQ(image[4 + 4 * row + plane], row < 3 ? 0xF0 : 0x00) << row << " " << plane;
    }
  }
}

// The 31 x 21 image's first pixel lands on (5,7), and its last, from (130,120), lands on (35,27).
// Pixel (36,27) is just past it and stays unchanged. A second xor put restores the whole screen.
TEST_F(Image, XorPutTogglesAndTwiceRestores) {
  test::FillPattern();
  const auto screen = test::Snapshot();
  const auto image = Get(100, 100, 130, 120);
  putimage(5, 7, image.data(), kXorPut);
  EXPECT_EQ(getpixel(5, 7), screen[7 * 640 + 5] ^ screen[100 * 640 + 100]);
  EXPECT_EQ(getpixel(35, 27), screen[27 * 640 + 35] ^ screen[120 * 640 + 130]);
  EXPECT_EQ(getpixel(36, 27), screen[27 * 640 + 36]);
  putimage(5, 7, image.data(), kXorPut);
  EXPECT_EQ(test::Snapshot(), screen);
}

// The viewport spans screen 10..29 by 10..19. Only screen x 10..24 and y 16..19 of the 20 x 10
// image are drawn. Screen pixel (x,y) comes from source (200 + x - 5, 200 + y - 16).
TEST_F(Image, PutIsClippedToTheViewport) {
  test::FillPattern();
  const auto screen = test::Snapshot();
  const auto image = Get(200, 200, 219, 209);  // 20 x 10
  setviewport(10, 10, 29, 19, true);
  putimage(-5, 6, image.data(), kCopyPut);  // lands on (5..24, 16..25) of the screen
  setviewport(0, 0, 639, 479, true);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      const bool drawn = x >= 10 && x <= 24 && y >= 16 && y <= 19;
      const int want = drawn ? screen[(200 + y - 16) * 640 + 200 + x - 5] : screen[y * 640 + x];
      ASSERT_EQ(getpixel(x, y), want) << x << "," << y;
    }
  }
}

// One image ends at x = -85 and the other starts at row 480, so each lies wholly off the screen.
TEST_F(Image, PutOffTheScreenDrawsNothing) {
  const auto image = Get(0, 0, 15, 15);
  const auto before = test::Snapshot();
  putimage(-100, 0, image.data(), kCopyPut);
  putimage(0, 480, image.data(), kCopyPut);
  EXPECT_EQ(test::Snapshot(), before);
}

}  // namespace
}  // namespace ploterra
