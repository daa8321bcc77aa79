// The renderer's pictures on kept memory: a picture given back is handed out again for the next
// of about its size, cleared, and what is kept idle stays bounded.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "runtime/media/PixelPool.h"

namespace {

const unsigned char* pixelsOf(cairo_surface_t* s) { return cairo_image_surface_get_data(s); }

bool allClear(cairo_surface_t* s) {
  const auto* p = reinterpret_cast<const std::uint32_t*>(pixelsOf(s));
  const int words = cairo_image_surface_get_stride(s) / 4 * cairo_image_surface_get_height(s);
  return std::all_of(p, p + words, [](std::uint32_t v) { return v == 0; });
}

TEST(PixelPoolTest, APictureGivenBackServesTheNextOfAboutItsSizeClearedAndIdleMemoryIsBounded) {
  rt::PixelPool& pool = rt::PixelPool::shared();
  pool.setLimit(size_t(1) << 30);
  cairo_surface_t* first = pool.make(CAIRO_FORMAT_ARGB32, 640, 480, false);
  ASSERT_NE(first, nullptr);
  const unsigned char* memory = pixelsOf(first);
  // Drawn over, then given back.
  cairo_t* cr = cairo_create(first);
  cairo_set_source_rgb(cr, 1, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(first);
  const size_t idle = pool.idle();
  EXPECT_GT(idle, size_t(640 * 480 * 4) - 1);

  // A few rows fewer: the same memory, transparent again.
  cairo_surface_t* second = pool.make(CAIRO_FORMAT_ARGB32, 640, 460, false);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(pixelsOf(second), memory);
  EXPECT_TRUE(allClear(second));
  // A much smaller picture does not take a large block.
  cairo_surface_t* small = pool.make(CAIRO_FORMAT_ARGB32, 64, 48, false);
  ASSERT_NE(small, nullptr);
  EXPECT_NE(pixelsOf(small), memory);
  cairo_surface_destroy(small);
  cairo_surface_destroy(second);

  // Above the limit, each frame gives back one idle block, not all at once.
  const size_t before = pool.idle();
  ASSERT_GT(before, 0u);
  pool.setLimit(0);
  pool.endFrame();
  EXPECT_LT(pool.idle(), before);
  EXPECT_GT(pool.idle(), 0u);
  for (int i = 0; i < 100 && pool.idle() > 0; ++i) pool.endFrame();
  EXPECT_EQ(pool.idle(), 0u);
  pool.setLimit(0);
}

}  // namespace
