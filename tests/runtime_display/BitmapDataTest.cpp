/*
 * Checks pixel storage, clipping, copying, disposal and drawing on bitmaps of a few pixels.
 * Drawing goes to a handler shared by all bitmaps, so the test that installs one removes it again.
 */
#include <gtest/gtest.h>

#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Shape.h"

namespace {

TEST(BitmapData, PixelsArePremultipliedInsideAndPlainOutside) {
  rt::BitmapData bd(4, 3, true, 0x00000000);
  EXPECT_EQ(bd.width(), 4);
  EXPECT_EQ(bd.height(), 3);
  bd.setPixel32(1, 1, 0x80FF0000);
  // The index is y * width + x. Red is stored as 0xFF * 0x80 / 0xFF = 0x80, and reading divides it
  // back to 0xFF.
  EXPECT_EQ(bd.pixels()[1 * 4 + 1], 0x80800000u);
  EXPECT_EQ(bd.getPixel32(1, 1), 0x80FF0000u);
  EXPECT_EQ(bd.getPixel32(99, 0), 0u);  // outside: transparent black, no fault
  bd.setPixel32(-1, 0, 0xFFFFFFFF);

  rt::BitmapData opaque(2, 2, false, 0x00123456);
  // Without transparency the alpha is forced to 0xFF, whatever the fill colour says.
  EXPECT_EQ(opaque.getPixel32(0, 0), 0xFF123456u);
}

TEST(BitmapData, CopyPixelsReplacesWithoutBlendingAndClips) {
  rt::BitmapData src(4, 4, true, 0x40FF0000);
  rt::BitmapData dst(4, 4, true, 0xFF0000FF);
  dst.copyPixels(src, rt::Rectangle(0, 0, 2, 2), rt::Point(3, 3));
  // Of the 2x2 source just one pixel fits at (3, 3). Blending would have left its alpha at 0xFF.
  EXPECT_EQ(dst.getPixel32(3, 3), src.getPixel32(0, 0));
  EXPECT_EQ(dst.getPixel32(2, 2), 0xFF0000FFu);
  dst.fillRect(rt::Rectangle(0, 0, 2, 1), 0xFF00FF00);
  EXPECT_EQ(dst.getPixel32(1, 0), 0xFF00FF00u);
  EXPECT_EQ(dst.getPixel32(1, 1), 0xFF0000FFu);
}

TEST(BitmapData, CloneIsIndependentAndDisposeEmpties) {
  auto a = std::make_shared<rt::BitmapData>(2, 2, true, 0xFFFFFFFF);
  auto b = a->clone();
  b->setPixel32(0, 0, 0xFF000000);
  EXPECT_EQ(a->getPixel32(0, 0), 0xFFFFFFFFu);
  rt::Bitmap shown(a);
  EXPECT_DOUBLE_EQ(shown.width(), 2);
  a->dispose();
  EXPECT_TRUE(a->disposed());
  EXPECT_EQ(a->width(), 0);
  a->setPixel32(0, 0, 0xFF000000);
  a->copyPixels(*b, b->rect(), {0, 0});
  // The Bitmap shares the disposed data, so its size drops from 2 to 0.
  EXPECT_DOUBLE_EQ(shown.width(), 0);
}

TEST(BitmapData, DrawGoesThroughTheInstalledHandler) {
  rt::BitmapData bd(2, 2);
  rt::Shape s;
  EXPECT_FALSE(bd.draw(s));
  const rt::DisplayObject* drawn = nullptr;
  rt::BitmapData::setDrawHandler([&](rt::BitmapData& target, const rt::BitmapData::DrawRequest& r) {
    drawn = r.source;
    target.setPixel32(0, 0, 0xFF112233);
    return true;
  });
  EXPECT_TRUE(bd.draw(s, rt::Matrix::translation(1, 1)));
  EXPECT_EQ(drawn, &s);
  EXPECT_EQ(bd.getPixel32(0, 0), 0xFF112233u);
  // The handler refers to a local of this test and must not outlive it.
  rt::BitmapData::setDrawHandler(nullptr);
}

}  // namespace
