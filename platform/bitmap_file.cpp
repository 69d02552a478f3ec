// Bitmap files: the uncompressed 24-bit Windows BMP layout.
#include "platform/bitmap_file.h"

#include <algorithm>

#include "platform/file_write.h"

namespace nj {
namespace {

// Overwrites bytes that out must already hold, lowest byte first; bytes may be at most 4, since
// value has 32 bits.
void PutLittleEndian(std::string& out, std::size_t at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// 96 dots per inch over 0.0254 m per inch is 3779.53, rounded up.
constexpr std::uint32_t kPixelsPerMetre96Dpi = 3780;

}  // namespace

std::string EncodeBitmap(const std::uint32_t* pixels, int width, int height) {
  // A negative size counts as zero, so the casts to std::size_t below cannot wrap and no pixel is
  // read.
  width = std::max(width, 0);
  height = std::max(height, 0);
  // Rounds up to a multiple of 4: width 1 takes 3 bytes and gets 4, width 4 takes 12 and stays at
  // 12.
  const std::size_t row_bytes = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  const std::size_t image_bytes = row_bytes * static_cast<std::size_t>(height);
  // The zero fill already supplies the reserved fields, the colour counts and the row padding,
  // which nothing below writes.
  std::string out(kBitmapHeaderSize + image_bytes, '\0');
  out[0] = 'B';
  out[1] = 'M';
  PutLittleEndian(out, 2, static_cast<std::uint32_t>(out.size()), 4);
  PutLittleEndian(out, 10, kBitmapHeaderSize, 4);
  PutLittleEndian(out, 14, 40, 4);
  PutLittleEndian(out, 18, static_cast<std::uint32_t>(width), 4);
  PutLittleEndian(out, 22, static_cast<std::uint32_t>(height), 4);
  PutLittleEndian(out, 26, 1, 2);
  PutLittleEndian(out, 28, 24, 2);
  PutLittleEndian(out, 30, 0, 4);  // BI_RGB
  PutLittleEndian(out, 34, static_cast<std::uint32_t>(image_bytes), 4);
  PutLittleEndian(out, 38, kPixelsPerMetre96Dpi, 4);
  PutLittleEndian(out, 42, kPixelsPerMetre96Dpi, 4);
  // Colours used and important colours stay 0.
  for (int y = 0; y < height; ++y) {
    // File row 0 is the picture's last row: with height 2, y = 0 reads row 1.
    const std::uint32_t* row = pixels + static_cast<std::size_t>(height - 1 - y) * width;
    char* dst = out.data() + kBitmapHeaderSize + static_cast<std::size_t>(y) * row_bytes;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = row[x];
      // The pixel's top byte is dropped.
      dst[3 * x] = static_cast<char>(p & 0xFF);
      dst[3 * x + 1] = static_cast<char>((p >> 8) & 0xFF);
      dst[3 * x + 2] = static_cast<char>((p >> 16) & 0xFF);
    }
  }
  return out;
}

void WriteBitmapFile(const std::string& path, const std::uint32_t* pixels, int width, int height) {
  WriteWholeFile(path, EncodeBitmap(pixels, width, height));
}

}  // namespace nj
