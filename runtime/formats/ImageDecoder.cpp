/*
 * Turns PNG and JPEG bytes into premultiplied 32-bit pixels, and those into bitmap data. A file is
 * read whole and then takes the same way as bytes in memory: length limits, header check,
 * SDL_image, conversion to one pixel format, premultiplying. A failure comes back as an empty
 * optional or a null pointer. The one-time SDL_image start is the only state kept between calls.
 */
#include "runtime/formats/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <limits>

#include "runtime/base/Pixels.h"
#include "runtime/display/BitmapData.h"
#include "runtime/formats/ImageHeader.h"

namespace rt {

namespace {

void ensureInit() {
  static const bool once = [] {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    return true;
  }();
  (void)once;
}

// Lets a caller report and return in one statement; the text is dropped when error is null.
std::optional<DecodedImage> fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return std::nullopt;
}

// Takes over rw: the 1 passed to IMG_Load_RW closes it on success and failure alike.
std::optional<DecodedImage> fromRW(SDL_RWops* rw, std::string* error) {
  if (!rw) return fail(error, SDL_GetError());
  ensureInit();
  SDL_Surface* loaded = IMG_Load_RW(rw, 1);
  if (!loaded) return fail(error, IMG_GetError());
  // The pixel limit alone lets long, thin pictures through: 20000x100 is only 2,000,000 pixels but
  // is refused here by its side.
  if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > ImageDecoder::kMaxSide ||
      loaded->h > ImageDecoder::kMaxSide) {
    SDL_FreeSurface(loaded);
    return fail(error, "image size out of range");
  }
  // Asked before the conversion, because an ARGB8888 surface has an alpha channel even when it
  // came from a JPEG.
  const bool hasAlpha = SDL_ISPIXELFORMAT_ALPHA(loaded->format->format) ||
                        SDL_HasColorKey(loaded) == SDL_TRUE ||
                        (loaded->format->palette != nullptr && loaded->format->Amask != 0);
  // ARGB8888 is a packed format: one native-endian word per pixel, alpha on top.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) return fail(error, SDL_GetError());

  DecodedImage image;
  image.width = argb->w;
  image.height = argb->h;
  image.hasAlpha = hasAlpha;
  image.pixels.resize(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h));
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    // pitch counts bytes and may include padding, so the row start is found on a byte pointer. The
    // output rows are packed: row 2 of a 3-wide picture starts at word 6.
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(argb->pixels) +
        static_cast<std::size_t>(y) * static_cast<std::size_t>(argb->pitch));
    std::uint32_t* out = image.pixels.data() + static_cast<std::size_t>(y) * argb->w;
    for (int x = 0; x < argb->w; ++x) {
      out[x] = premultiply(row[x]);
    }
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return image;
}

}  // namespace

std::optional<DecodedImage> ImageDecoder::decodeFile(const std::string& path, std::string* error) {
  // Read whole, so that the header is checked before anything is decoded.
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(error, "cannot open " + path);
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // tellg gives -1 on failure, so this test must come before the cast to unsigned, which would
  // turn it into a huge size.
  if (size < 0) return fail(error, "cannot read " + path);
  if (static_cast<std::uint64_t>(size) > kMaxFileBytes) return fail(error, "the file is too large");
  in.seekg(0);
  std::vector<char> bytes(static_cast<std::size_t>(size));
  // An empty file skips the read and is refused by decodeMemory as "no image data".
  if (size > 0 && !in.read(bytes.data(), size)) return fail(error, "cannot read " + path);
  return decodeMemory(bytes.data(), bytes.size(), error);
}

std::optional<DecodedImage> ImageDecoder::decodeMemory(const void* data, std::size_t size,
                                                       std::string* error) {
  // The upper bound is there because SDL takes the length as an int; the cast below would
  // otherwise cut it.
  if (!data || size == 0 || size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    return fail(error, "no image data");
  }
  ImageHeader header;
  if (!ImageHeader::read(static_cast<const std::uint8_t*>(data), size, header)) {
    return fail(error, "not a PNG or JPEG picture");
  }
  // 4096x4096 is exactly the limit and passes; 4097x4096 is refused.
  if (header.pixels() > ImageHeader::kMaxPixels) {
    return fail(error, "the picture is " + std::to_string(header.width) + "x" +
                           std::to_string(header.height) + ", more than " +
                           std::to_string(ImageHeader::kMaxPixels) + " pixels");
  }
  // SDL reads straight from data without copying it, so the bytes must stay alive until fromRW
  // returns.
  return fromRW(SDL_RWFromConstMem(data, static_cast<int>(size)), error);
}

std::shared_ptr<BitmapData> ImageDecoder::toBitmapData(const DecodedImage& image) {
  auto data = std::make_shared<BitmapData>(image.width, image.height, image.hasAlpha, 0);
  // The copy below writes as many words as image.pixels holds, so the count must fit the bitmap
  // exactly: a 2x2 picture with 5 pixels gives null.
  if (data->width() != image.width || data->height() != image.height ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
    return nullptr;
  }
  std::copy(image.pixels.begin(), image.pixels.end(), data->pixels());
  return data;
}

std::shared_ptr<BitmapData> ImageDecoder::loadBitmapData(const std::string& path,
                                                         std::string* error) {
  auto image = decodeFile(path, error);
  return image ? toBitmapData(*image) : nullptr;
}

std::shared_ptr<BitmapData> ImageDecoder::decodeBitmapData(const void* data, std::size_t size,
                                                           std::string* error) {
  auto image = decodeMemory(data, size, error);
  return image ? toBitmapData(*image) : nullptr;
}

}  // namespace rt
