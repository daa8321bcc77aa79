/*
 * Finds a picture's width and height in the fixed first chunk of a PNG, or by stepping through a
 * JPEG's segments up to its frame header.
 */
#include "runtime/formats/ImageHeader.h"

#include <algorithm>

namespace rt {

bool ImageHeader::read(const std::uint8_t* b, std::size_t size, ImageHeader& out) {
  static const std::uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!b) return false;
  auto be32 = [&](size_t o) {
    return (std::uint32_t(b[o]) << 24) | (std::uint32_t(b[o + 1]) << 16) |
           (std::uint32_t(b[o + 2]) << 8) | b[o + 3];
  };
  // Signature in bytes 0-7, chunk length in 8-11, "IHDR" in 12-15, width at 16 and height at 20,
  // hence at least 24 bytes.
  if (size >= 24 && std::equal(png, png + 8, b) && b[12] == 'I' && b[13] == 'H' && b[14] == 'D' &&
      b[15] == 'R') {
    std::uint32_t pw = be32(16), ph = be32(20);
    // The bound keeps both casts to int positive.
    if (pw == 0 || ph == 0 || pw > 1u << 30 || ph > 1u << 30) return false;
    out.width = static_cast<int>(pw);
    out.height = static_cast<int>(ph);
    return true;
  }
  if (size >= 4 && b[0] == 0xFF && b[1] == 0xD8) {
    size_t o = 2;
    while (o + 4 <= size) {
      if (b[o] != 0xFF) return false;
      std::uint8_t marker = b[o + 1];
      if (marker == 0xFF) {  // fill byte
        ++o;
        continue;
      }
      // These markers stand alone, with no length after them.
      if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
        o += 2;
        continue;
      }
      size_t len = (size_t(b[o + 2]) << 8) | b[o + 3];
      if (len < 2) return false;
      bool sof =
          marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
      if (sof) {
        // Height comes before width, after one byte of sample precision at o + 4.
        if (o + 9 > size || len < 7) return false;
        out.height = (int(b[o + 5]) << 8) | b[o + 6];
        out.width = (int(b[o + 7]) << 8) | b[o + 8];
        return out.width > 0 && out.height > 0;
      }
      if (marker == 0xD9 || marker == 0xDA) return false;
      // len counts its own two bytes but not the marker: at o = 2 with len 16 the next marker is
      // at 20.
      o += 2 + len;
    }
  }
  return false;
}

}  // namespace rt
