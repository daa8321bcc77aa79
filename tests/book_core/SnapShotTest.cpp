/*
 * A recording draw handler takes the place of real drawing, so the test can see what a snapshot
 * asks for when it is made. The snapshot is then put on the stage and taken off, which must free
 * its bitmap.
 */
#include <gtest/gtest.h>

#include <memory>

#include "runtime/display/BitmapData.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "utils/kestrum/SnapShot.h"

namespace {

TEST(SnapShot, DrawsOnceAndFreesItselfWhenTakenOffTheTree) {
  rt::BitmapData::DrawRequest seen{};
  int draws = 0;
  rt::BitmapData::setDrawHandler([&](rt::BitmapData& target, const rt::BitmapData::DrawRequest& r) {
    ++draws;
    seen = r;
    target.setPixel32(0, 0, 0xFF00FF00);
    return true;
  });
  auto stage = std::make_shared<rt::Stage>();
  stage->quality = "medium";
  auto page = std::make_shared<rt::Shape>();
  page->graphics().beginFill(0xFF0000);
  page->graphics().drawRect(0, 0, 40.5, 20);
  stage->addChild(page);

  auto shot = SnapShot::create(*page);
  EXPECT_EQ(draws, 1);
  EXPECT_TRUE(seen.smoothing);
  EXPECT_EQ(seen.quality, rt::BitmapData::Quality::Medium) << "the stage's quality by default";
  ASSERT_NE(shot->bitmapData(), nullptr);
  // The page is 40.5 wide and a bitmap needs whole pixels, so the width is rounded up to 41.
  EXPECT_EQ(shot->bitmapData()->width(), 41);
  EXPECT_EQ(shot->bitmapData()->height(), 20);
  EXPECT_TRUE(shot->smoothing());

  SnapShot::Options low;
  low.quality = "low";
  // The given size replaces the 40.5 by 20 of the page.
  low.width = 10;
  low.height = 5;
  low.transparent = false;
  auto lowShot = SnapShot::create(*page, low);
  EXPECT_EQ(seen.quality, rt::BitmapData::Quality::Low);
  EXPECT_EQ(lowShot->bitmapData()->width(), 10);
  EXPECT_FALSE(lowShot->bitmapData()->transparent());

  stage->addChild(shot);
  EXPECT_FALSE(shot->disposed());
  stage->removeChild(shot);
  EXPECT_TRUE(shot->disposed());
  EXPECT_EQ(shot->bitmapData(), nullptr);
  stage->addChild(shot);
  EXPECT_TRUE(shot->contentBounds().isEmpty()) << "added again it shows nothing";
  // Removal has already disposed the shot, so this is a second disposal and must change nothing.
  shot->dispose();
  EXPECT_TRUE(shot->disposed());
  // The handler refers to locals of this test, so it is removed before they go.
  rt::BitmapData::setDrawHandler(nullptr);
}

}  // namespace
