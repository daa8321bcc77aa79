#pragma once

#include <cstddef>
#include <cstdint>

namespace rt {

// The size of a PNG or JPEG picture read from its header, without decoding it, so that a
// picture too large to hold decoded is refused before any pixel memory is taken.
struct ImageHeader {
  // The book's pictures are at most 1152 x 768; 16 megapixels (64 MiB decoded) leaves them
  // plenty of room while four hostile pictures cannot take the machine's memory.
  static constexpr std::size_t kMaxPixels = std::size_t(4096) * 4096;

  int width = 0;
  int height = 0;

  // False when the bytes are neither a PNG nor a JPEG with a frame header.
  static bool read(const std::uint8_t* bytes, std::size_t size, ImageHeader& out);

  std::size_t pixels() const { return std::size_t(width) * std::size_t(height); }
  std::size_t decodedBytes() const { return pixels() * 4; }
};

}  // namespace rt
