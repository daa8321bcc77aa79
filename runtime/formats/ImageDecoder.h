#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {

class BitmapData;

// A decoded picture: premultiplied ARGB, one 32-bit word per pixel in the machine's byte
// order (alpha in the top byte), rows top to bottom without padding. The drawing code
// and bitmap data use this layout as it is.
struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  bool hasAlpha = false;  // the file carries transparency (an alpha channel or a colour key)
};

// PNG and JPEG into DecodedImage. Broken, truncated or oversized input gives no image and an
// error text, never a crash; the size is read from the header first, so that a picture larger
// than ImageHeader::kMaxPixels is refused before any pixel memory is taken.
class ImageDecoder {
 public:
  // Larger pictures are refused rather than allocated.
  static constexpr int kMaxSide = 16384;
  static constexpr std::size_t kMaxFileBytes = 64u << 20;

  static std::optional<DecodedImage> decodeFile(const std::string& path,
                                                std::string* error = nullptr);
  static std::optional<DecodedImage> decodeMemory(const void* data, std::size_t size,
                                                  std::string* error = nullptr);

  // The same into bitmap data: transparent when the file carries transparency (a PNG with
  // alpha), opaque otherwise (a JPEG). Null on failure.
  static std::shared_ptr<BitmapData> loadBitmapData(const std::string& path,
                                                    std::string* error = nullptr);
  static std::shared_ptr<BitmapData> decodeBitmapData(const void* data, std::size_t size,
                                                      std::string* error = nullptr);
  static std::shared_ptr<BitmapData> toBitmapData(const DecodedImage& image);
};

}  // namespace rt
