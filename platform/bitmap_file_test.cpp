/*
 * Checks the encoder in three ways: one small picture against bytes written out by hand, the row
 * padding and size fields over several widths, and a picture written to disk and decoded again. Le
 * and Decode read the layout with their own arithmetic, so a mistake in the encoder is not simply
 * repeated in the check. The pixel buffers are top-down like the encoder's input, which lets the
 * last test compare them directly.
 */
#include "platform/bitmap_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "testing/test_support.h"

namespace nj {
namespace {

// Reads from the highest byte down, so 56 34 12 gives 0x123456. The unsigned char cast keeps bytes
// from 0x80 up from being sign-extended into the higher bits. The caller must keep at + bytes
// within b.
std::uint32_t Le(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

// A reader of the one layout we write: 24-bit, uncompressed, bottom-up rows.
struct DecodedBitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // top-down, 0x00RRGGBB
};

// The checks are EXPECT because gtest's ASSERT needs a function returning void; after a failure
// the decoding goes on.
DecodedBitmap Decode(const std::string& b) {
  DecodedBitmap d;
  EXPECT_EQ(b.substr(0, 2), "BM");
  EXPECT_EQ(Le(b, 28, 2), 24u);
  d.width = static_cast<int>(Le(b, 18, 4));
  d.height = static_cast<int>(Le(b, 22, 4));
  const std::size_t offset = Le(b, 10, 4);
  // Clearing the two low bits rounds to a multiple of 4: width 7 gives 21 + 3 = 24.
  const std::size_t row_bytes = (static_cast<std::size_t>(d.width) * 3 + 3) & ~std::size_t{3};
  d.pixels.resize(static_cast<std::size_t>(d.width) * d.height);
  for (int y = 0; y < d.height; ++y) {
    // Undoes the bottom-up order: picture row 0 is read from the last row in the file.
    const std::size_t row = offset + static_cast<std::size_t>(d.height - 1 - y) * row_bytes;
    for (int x = 0; x < d.width; ++x)
      d.pixels[static_cast<std::size_t>(y) * d.width + x] =
          Le(b, row + 3 * static_cast<std::size_t>(x), 3);
  }
  return d;
}

TEST(BitmapFileTest, HeadersAndRowsAreByteExact) {
  // 3 x 2: top row red, green, blue; bottom row white, black, 0x123456.
  const std::vector<std::uint32_t> pixels = {0xFF0000, 0x00FF00, 0x0000FF,
                                             0xFFFFFF, 0x000000, 0x123456};
  const std::string bytes = EncodeBitmap(pixels.data(), 3, 2);
  // The length 54 is passed because the text contains zero bytes, at which a plain C string would
  // end.
  const std::string expected_header(
      "BM"
      "\x4E\x00\x00\x00"  // file size 54 + 2 rows of 12 bytes = 78
      "\x00\x00\x00\x00"
      "\x36\x00\x00\x00"  // pixel data at 54
      "\x28\x00\x00\x00"  // BITMAPINFOHEADER
      "\x03\x00\x00\x00"
      "\x02\x00\x00\x00"  // positive: bottom row first
      "\x01\x00"
      "\x18\x00"
      "\x00\x00\x00\x00"
      "\x18\x00\x00\x00"  // image bytes 24
      "\xC4\x0E\x00\x00"
      "\xC4\x0E\x00\x00"
      "\x00\x00\x00\x00"
      "\x00\x00\x00\x00",
      54);
  const std::string expected_rows(
      "\xFF\xFF\xFF"
      "\x00\x00\x00"
      "\x56\x34\x12"
      "\x00\x00\x00"  // bottom row, padded
      "\x00\x00\xFF"
      "\x00\xFF\x00"
      "\xFF\x00\x00"
      "\x00\x00\x00",  // top row
      24);
  // Stops the test here on a wrong size, since substr(54) throws when the string is shorter than
  // that.
  ASSERT_EQ(bytes.size(), 78u);
  EXPECT_EQ(bytes.substr(0, 54), expected_header);
  EXPECT_EQ(bytes.substr(54), expected_rows);
}

TEST(BitmapFileTest, RowPaddingForEveryWidthModuloFour) {
  // Widths 1 to 4 need 1, 2, 3 and 0 padding bytes, for rows of 4, 8, 12 and 12 bytes.
  for (int width = 1; width <= 4; ++width) {
    const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * 3, 0xABCDEF);
    const std::string bytes = EncodeBitmap(pixels.data(), width, 3);
    const std::size_t row_bytes = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    EXPECT_EQ(row_bytes % 4, 0u);
    EXPECT_EQ(bytes.size(), 54 + 3 * row_bytes) << width;
    EXPECT_EQ(Le(bytes, 2, 4), bytes.size());
    EXPECT_EQ(Le(bytes, 34, 4), 3 * row_bytes);
  }
}

TEST(BitmapFileTest, WrittenFileReadsBackAsThePicture) {
  // Seven pixels take 21 bytes, so each row carries 3 padding bytes that the decoder must skip.
  // The pixels all differ, so swapped rows or columns would show.
  constexpr int kWidth = 7, kHeight = 5;
  std::vector<std::uint32_t> pixels;
  for (int i = 0; i < kWidth * kHeight; ++i)
    pixels.push_back(static_cast<std::uint32_t>(i * 0x010203 + 0x405060) & 0xFFFFFF);
  const test::ScopedTempDir dir;
  WriteBitmapFile(dir.File("picture.png"), pixels.data(), kWidth, kHeight);
  const DecodedBitmap d = Decode(test::ReadFile(dir.File("picture.png")));
  EXPECT_EQ(d.width, kWidth);
  EXPECT_EQ(d.height, kHeight);
  EXPECT_EQ(d.pixels, pixels);
}

}  // namespace
}  // namespace nj
