/*
 * Decodes pictures that the tests make themselves and checks pixels, transparency and error texts.
 * Cairo writes the whole PNGs, SDL_image writes the JPEG, and a lambda assembles PNG headers with
 * no picture behind them. The same bytes are decoded from a path, from memory or into bitmap data,
 * so that the routes can be compared. A failure has to show as an empty result, and as a text
 * where the caller passes a string for it.
 */
#include <SDL2/SDL_image.h>
#include <cairo/cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "runtime/display/BitmapData.h"
#include "runtime/formats/ImageDecoder.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// A file in the running test's own folder (one file a test).
fs::path scratch(const std::string& name) { return test_support::testScratch("decoder") / name; }

std::vector<char> readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ImageDecoder, PngKeepsSizeAndPremultipliedPixels) {
  // Four columns: opaque red, half-transparent green, transparent, opaque blue.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 3);
  cairo_t* cr = cairo_create(s);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  // Cairo takes these colours unpremultiplied and stores them premultiplied: {0, 1, 0, 0.5}
  // becomes about 0x80008000 in the surface.
  const double cols[4][4] = {{1, 0, 0, 1}, {0, 1, 0, 0.5}, {0, 0, 0, 0}, {0, 0, 1, 1}};
  for (int i = 0; i < 4; ++i) {
    cairo_set_source_rgba(cr, cols[i][0], cols[i][1], cols[i][2], cols[i][3]);
    cairo_rectangle(cr, i, 0, 1, 3);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  const fs::path file = scratch("four.png");
  // Cairo divides the alpha out again when it writes a PNG, so the premultiplied values expected
  // below have to come from the decoder.
  ASSERT_EQ(cairo_surface_write_to_png(s, file.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(s);

  std::string error;
  auto image = rt::ImageDecoder::decodeFile(file.string(), &error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width, 4);
  EXPECT_EQ(image->height, 3);
  ASSERT_EQ(image->pixels.size(), 12u);
  // Pixels lie row after row, so with a width of 4 the third row starts at index 8 and its green
  // pixel is at 9.
  const std::uint32_t row2 = 2 * 4;
  EXPECT_EQ(image->pixels[row2 + 0], 0xffff0000u);
  // Half of 255 is 127.5, which may be rounded either way, hence the tolerance of 1.
  EXPECT_NEAR(static_cast<int>(image->pixels[row2 + 1] >> 24), 128, 1);
  EXPECT_NEAR(static_cast<int>((image->pixels[row2 + 1] >> 8) & 0xff), 128, 1);  // premultiplied
  EXPECT_EQ(image->pixels[row2 + 2], 0u);
  EXPECT_EQ(image->pixels[row2 + 3], 0xff0000ffu);

  EXPECT_TRUE(image->hasAlpha);

  // The same bytes from memory, and into bitmap data.
  const auto bytes = readAll(file);
  auto fromMemory = rt::ImageDecoder::decodeMemory(bytes.data(), bytes.size());
  ASSERT_TRUE(fromMemory);
  EXPECT_EQ(fromMemory->pixels, image->pixels);
  auto bitmap = rt::ImageDecoder::decodeBitmapData(bytes.data(), bytes.size());
  ASSERT_TRUE(bitmap);
  EXPECT_TRUE(bitmap->transparent());
  // These columns read the same premultiplied or not; the half-transparent one, which would not,
  // is left out.
  EXPECT_EQ(bitmap->getPixel32(0, 1), 0xFFFF0000u);
  EXPECT_EQ(bitmap->getPixel32(2, 1), 0u);
  EXPECT_EQ(bitmap->getPixel32(3, 1), 0xFF0000FFu);
}

TEST(ImageDecoder, JpegIsOpaque) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 200, 40, 40));
  const fs::path file = scratch("red.jpg");
  ASSERT_EQ(IMG_SaveJPG(s, file.c_str(), 90), 0) << IMG_GetError();
  SDL_FreeSurface(s);

  auto image = rt::ImageDecoder::decodeFile(file.string());
  ASSERT_TRUE(image);
  EXPECT_FALSE(image->hasAlpha);
  EXPECT_FALSE(rt::ImageDecoder::loadBitmapData(file.string())->transparent());
  EXPECT_EQ(image->width, 16);
  EXPECT_EQ(image->height, 8);
  // Index 53 is column 5 of row 3. JPEG is lossy, so red and blue get a tolerance of 6, while
  // alpha has to be exactly opaque.
  const std::uint32_t p = image->pixels[3 * 16 + 5];
  EXPECT_EQ(p >> 24, 0xffu);
  EXPECT_NEAR(static_cast<int>((p >> 16) & 0xff), 200, 6);
  EXPECT_NEAR(static_cast<int>(p & 0xff), 40, 6);
}

TEST(ImageDecoder, BrokenInputGivesAnErrorNotAPicture) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64);
  const fs::path file = scratch("whole.png");
  ASSERT_EQ(cairo_surface_write_to_png(s, file.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(s);
  const auto bytes = readAll(file);
  const std::string garbage = "definitely not a picture";

  struct Case {
    const char* name;
    const void* data;
    std::size_t size;
  };
  // Sixteen bytes take in the PNG signature and the length and type of the first chunk, but not
  // the picture's size after them. The empty case pairs a valid pointer with size 0, the null case
  // a null pointer with size 10, so each is refused on its own account.
  const Case cases[] = {
      {"truncated", bytes.data(), bytes.size() / 2},
      {"header only", bytes.data(), 16},
      {"garbage", garbage.data(), garbage.size()},
      {"empty", garbage.data(), 0},
      {"null", nullptr, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(rt::ImageDecoder::decodeMemory(c.data, c.size, &error));
    EXPECT_FALSE(error.empty());
  }
  std::string error;
  EXPECT_FALSE(rt::ImageDecoder::decodeFile(scratch("missing.png").string(), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(rt::ImageDecoder::loadBitmapData(scratch("missing.png").string()), nullptr);
}

TEST(ImageDecoder, APictureTooLargeToHoldIsRefusedFromItsHeader) {
  // A PNG's signature and header chunk, claiming width x height: nothing else is needed to
  // refuse it, and nothing is allocated for its pixels.
  auto pngHeader = [](std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                   0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (std::uint32_t v : {width, height}) {
      // PNG stores numbers with the highest byte first: 4097 is written as 0, 0, 16, 1.
      for (int shift = 24; shift >= 0; shift -= 8) b.push_back(std::uint8_t(v >> shift));
    }
    for (std::uint8_t v : {8, 6, 0, 0, 0, 0, 0, 0, 0}) b.push_back(v);  // RGBA, then a CRC
    return b;
  };
  const fs::path file = scratch("huge.png");
  // The limit equals 4096 x 4096. The second size exceeds it by one column of 4096 pixels, the
  // third by a single pixel.
  for (const auto& [w, h] : {std::pair{16384u, 16384u}, {4097u, 4096u}, {1u, 16777217u}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const auto bytes = pngHeader(w, h);
    std::string error;
    EXPECT_FALSE(rt::ImageDecoder::decodeMemory(bytes.data(), bytes.size(), &error));
    EXPECT_NE(error.find("more than 16777216 pixels"), std::string::npos) << error;
    // The stream is a temporary, so the file is closed at the end of this statement and complete
    // before loadBitmapData() opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Emptied so that the text left by decodeMemory() cannot satisfy the next search.
    error.clear();
    EXPECT_EQ(rt::ImageDecoder::loadBitmapData(file.string(), &error), nullptr);
    EXPECT_NE(error.find("more than 16777216 pixels"), std::string::npos) << error;
  }
}

}  // namespace
