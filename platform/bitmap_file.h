// Windows bitmap files: a picture of 32-bit pixels (0x00RRGGBB, rows top-down, stride =
// width) as an uncompressed 24-bit BMP: the 14-byte file header ("BM", file size, two reserved
// zeros, offset 54 of the pixel data), the 40-byte BITMAPINFOHEADER (positive height, i.e. the
// rows stored bottom row first; one plane; 24 bits; no compression; 96 dots per inch), then
// each row as blue, green, red bytes padded with zeros to a multiple of 4 bytes. All numbers
// little-endian.
#pragma once

#include <cstdint>
#include <string>

namespace nj {

inline constexpr int kBitmapHeaderSize = 14 + 40;

// The whole file as bytes. A picture with no pixels gives the headers alone.
std::string EncodeBitmap(const std::uint32_t* pixels, int width, int height);

// Writes the file through WriteWholeFile (its errors: "Cannot create file ...").
void WriteBitmapFile(const std::string& path, const std::uint32_t* pixels, int width, int height);

}  // namespace nj
