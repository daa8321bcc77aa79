#pragma once

#include <algorithm>
#include <cstdint>

namespace rt {

// The pixel word that decoded pictures, bitmap data and the drawing code share: ARGB in the
// machine's byte order, alpha in the top byte, colours premultiplied by alpha. Apart from
// all three so that a decoder need not reach into the drawing code for it.

// A straight ARGB colour as a premultiplied pixel word.
inline std::uint32_t premultiply(std::uint32_t argb) {
  const std::uint32_t a = argb >> 24;
  if (a == 255) return argb;
  if (a == 0) return 0;
  auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (mul((argb >> 16) & 0xff) << 16) | (mul((argb >> 8) & 0xff) << 8) |
         mul(argb & 0xff);
}

// A premultiplied pixel word as straight ARGB.
inline std::uint32_t unpremultiply(std::uint32_t p) {
  const std::uint32_t a = p >> 24;
  if (a == 255) return p;
  if (a == 0) return 0;
  auto div = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
  return (a << 24) | (div((p >> 16) & 0xff) << 16) | (div((p >> 8) & 0xff) << 8) | div(p & 0xff);
}

}  // namespace rt
