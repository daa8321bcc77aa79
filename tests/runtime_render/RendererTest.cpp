#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/base/Log.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/formats/ImageDecoder.h"
#include "runtime/render/RenderSurface.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/ScaledBitmaps.h"
#include "runtime/render/Shortcuts.h"
#include "runtime/render/TextPainter.h"
#include "tests/support/ScratchFolder.h"

namespace {

using rt::Bitmap;
using rt::BitmapData;
using rt::Shape;
using rt::Sprite;

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0x0000FF;

int channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xff); }

// Colours within a small tolerance (antialiasing and rounding), as readable failures.
::testing::AssertionResult near(uint32_t actual, uint32_t expected, int tolerance = 3) {
  for (int shift : {24, 16, 8, 0}) {
    if (std::abs(channel(actual, shift) - channel(expected, shift)) > tolerance) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%08X, expected %08X", actual, expected);
      return ::testing::AssertionFailure() << buf;
    }
  }
  return ::testing::AssertionSuccess();
}

std::shared_ptr<Shape> rect(double x, double y, double w, double h, uint32_t color,
                            double alpha = 1.0) {
  auto s = std::make_shared<Shape>();
  s->graphics().beginFill(color, alpha);
  s->graphics().drawRect(x, y, w, h);
  s->graphics().endFill();
  return s;
}

class RendererTest : public ::testing::Test {
 protected:
  RendererTest() : renderer(200, 150) {
    renderer.setScale(1.0);
    stage = std::make_shared<rt::Stage>(200, 150);
  }
  uint32_t at(int x, int y) {
    renderer.render(*stage);
    return renderer.pixel(x, y);
  }

  rt::Renderer renderer;
  std::shared_ptr<rt::Stage> stage;
};

TEST_F(RendererTest, ShapesInsideAndOutside) {
  stage->addChild(rect(20, 20, 50, 40, kRed));
  auto circle = std::make_shared<Shape>();
  circle->graphics().beginFill(kBlue);
  circle->graphics().drawCircle(150, 100, 20);
  stage->addChild(circle);
  renderer.render(*stage);
  EXPECT_TRUE(near(renderer.pixel(30, 30), 0xFFFF0000));
  EXPECT_TRUE(near(renderer.pixel(69, 59), 0xFFFF0000));
  EXPECT_TRUE(near(renderer.pixel(71, 30), kWhite));
  EXPECT_TRUE(near(renderer.pixel(10, 10), kWhite));
  EXPECT_TRUE(near(renderer.pixel(150, 100), 0xFF0000FF));
  EXPECT_TRUE(near(renderer.pixel(150, 85), 0xFF0000FF));
  EXPECT_TRUE(near(renderer.pixel(166, 116), kWhite));  // inside the bounding box only
}

TEST_F(RendererTest, EvenOddFillLeavesAHole) {
  auto s = std::make_shared<Shape>();
  s->graphics().beginFill(kGreen);
  s->graphics().drawRect(10, 10, 100, 100);
  s->graphics().drawRect(40, 40, 40, 40);
  stage->addChild(s);
  EXPECT_TRUE(near(at(20, 20), 0xFF00FF00));
  EXPECT_TRUE(near(at(60, 60), kWhite));
}

TEST_F(RendererTest, AlphaMultipliesDownAndBlends) {
  auto outer = std::make_shared<Sprite>();
  outer->setAlpha(0.5);
  auto half = rect(0, 0, 50, 50, kBlue);
  half->setAlpha(0.5);
  outer->addChild(half);
  outer->addChild(rect(100, 0, 50, 50, kBlue, 0.5));  // fill alpha times object alpha
  stage->addChild(outer);
  stage->addChild(rect(0, 100, 50, 50, kRed, 0.5));
  renderer.render(*stage);
  EXPECT_TRUE(near(renderer.pixel(25, 25), 0xFFBFBFFF));  // a quarter of blue
  EXPECT_TRUE(near(renderer.pixel(125, 25), 0xFFBFBFFF));
  EXPECT_TRUE(near(renderer.pixel(25, 125), 0xFFFF8080));  // half of red over white

  // An object at alpha 0, a hidden one and a hidden container draw nothing.
  auto none = rect(60, 60, 20, 20, kRed);
  none->setAlpha(0.0);
  auto hidden = rect(90, 60, 20, 20, kRed);
  hidden->setVisible(false);
  auto hiddenBox = std::make_shared<Sprite>();
  hiddenBox->addChild(rect(120, 60, 20, 20, kRed));
  hiddenBox->setVisible(false);
  stage->addChild(none);
  stage->addChild(hidden);
  stage->addChild(hiddenBox);
  renderer.render(*stage);
  for (int x : {70, 100, 130}) EXPECT_TRUE(near(renderer.pixel(x, 70), kWhite)) << x;
}

TEST_F(RendererTest, MaskShowsOnlyWhereItsDrawingIs) {
  auto picture = std::make_shared<Sprite>();
  picture->addChild(rect(0, 0, 200, 150, kGreen));
  auto mask = std::make_shared<Shape>();
  mask->graphics().beginFill(kRed, 0.2);  // neither its colour nor its alpha shows
  mask->graphics().drawCircle(0, 0, 30);
  mask->setX(100);
  mask->setY(75);
  stage->addChild(picture);
  stage->addChild(mask);
  picture->setMask(mask);
  renderer.render(*stage);
  EXPECT_TRUE(near(renderer.pixel(100, 75), 0xFF00FF00));
  EXPECT_TRUE(near(renderer.pixel(120, 75), 0xFF00FF00));
  EXPECT_TRUE(near(renderer.pixel(135, 75), kWhite));
  EXPECT_TRUE(near(renderer.pixel(10, 10), kWhite));

  // Moving the mask moves the window.
  mask->setX(40);
  renderer.render(*stage);
  EXPECT_TRUE(near(renderer.pixel(40, 75), 0xFF00FF00));
  EXPECT_TRUE(near(renderer.pixel(100, 75), kWhite));
}

TEST_F(RendererTest, MaskInsideItsOwnSpriteMovesWithIt) {
  auto clip = std::make_shared<Sprite>();
  clip->addChild(rect(0, 0, 100, 100, kBlue));
  auto window = rect(10, 10, 20, 20, 0);
  clip->addChild(window);
  clip->setMask(window);
  clip->setX(50);
  clip->setY(20);
  clip->setScaleX(2);
  stage->addChild(clip);
  renderer.render(*stage);
  EXPECT_TRUE(near(renderer.pixel(75, 35), 0xFF0000FF));   // content (12.5, 15)
  EXPECT_TRUE(near(renderer.pixel(105, 45), 0xFF0000FF));  // content (27.5, 25)
  EXPECT_TRUE(near(renderer.pixel(65, 35), kWhite));
  EXPECT_TRUE(near(renderer.pixel(75, 55), kWhite));

  // A mask that draws nothing shows nothing.
  window->graphics().clear();
  renderer.render(*stage);
  EXPECT_TRUE(near(renderer.pixel(75, 35), kWhite));
}

TEST_F(RendererTest, RotatedAndScaledChildren) {
  auto arm = std::make_shared<Sprite>();
  arm->setX(100);
  arm->setY(75);
  arm->setRotation(90);  // x along the arm points down the stage
  arm->addChild(rect(0, 0, 40, 10, kRed));
  stage->addChild(arm);
  auto big = rect(0, 0, 10, 10, kBlue);
  big->setX(10);
  big->setY(10);
  big->setScaleX(3);
  big->setScaleY(2);
  stage->addChild(big);
  renderer.render(*stage);
  EXPECT_TRUE(near(renderer.pixel(95, 100), 0xFFFF0000));
  EXPECT_TRUE(near(renderer.pixel(95, 112), 0xFFFF0000));
  EXPECT_TRUE(near(renderer.pixel(120, 80), kWhite));
  EXPECT_TRUE(near(renderer.pixel(105, 100), kWhite));
  EXPECT_TRUE(near(renderer.pixel(38, 28), 0xFF0000FF));
  EXPECT_TRUE(near(renderer.pixel(42, 28), kWhite));

  // A collapsed transform draws nothing and spoils nothing after it.
  arm->setScaleX(0);
  stage->addChild(rect(150, 120, 10, 10, kGreen));
  renderer.render(*stage);
  EXPECT_TRUE(near(renderer.pixel(95, 100), kWhite));
  EXPECT_TRUE(near(renderer.pixel(155, 125), 0xFF00FF00));
}

TEST_F(RendererTest, ScrollRectShiftsAndClips) {
  auto strip = std::make_shared<Sprite>();
  strip->addChild(rect(0, 0, 50, 20, kRed));
  strip->addChild(rect(50, 0, 50, 20, kBlue));
  strip->setX(10);
  strip->setY(10);
  strip->setScrollRect(rt::Rectangle(40, 0, 20, 20));
  stage->addChild(strip);
  renderer.render(*stage);
  EXPECT_TRUE(near(renderer.pixel(15, 15), 0xFFFF0000));  // content x 45
  EXPECT_TRUE(near(renderer.pixel(25, 15), 0xFF0000FF));  // content x 55
  EXPECT_TRUE(near(renderer.pixel(35, 15), kWhite));      // beyond the rectangle
}

TEST_F(RendererTest, GradientsAndStrokes) {
  auto g = std::make_shared<Shape>();
  g->graphics().beginGradientFill(rt::GradientType::Linear, {kRed, kBlue}, {1, 1}, {0, 255},
                                  rt::Graphics::gradientBox(100, 50, 0, 0, 0));
  g->graphics().drawRect(0, 0, 100, 50);
  g->graphics().endFill();
  g->graphics().lineStyle(4, 0x000000);
  g->graphics().moveTo(0, 100);
  g->graphics().lineTo(200, 100);
  stage->addChild(g);
  renderer.render(*stage);
  const uint32_t left = renderer.pixel(2, 25), mid = renderer.pixel(50, 25),
                 right = renderer.pixel(97, 25);
  EXPECT_GT(channel(left, 16), 240);
  EXPECT_LT(channel(left, 0), 15);
  EXPECT_NEAR(channel(mid, 16), 128, 8);
  EXPECT_NEAR(channel(mid, 0), 128, 8);
  EXPECT_GT(channel(right, 0), 240);
  EXPECT_TRUE(near(renderer.pixel(100, 100), 0xFF000000));
  EXPECT_TRUE(near(renderer.pixel(100, 101), 0xFF000000));
  EXPECT_TRUE(near(renderer.pixel(100, 104), kWhite));

  // Radial: the centre takes the first colour, the rim the last.
  auto r = std::make_shared<Shape>();
  r->graphics().beginGradientFill(rt::GradientType::Radial, {kGreen, kRed}, {1, 1}, {0, 255},
                                  rt::Graphics::gradientBox(40, 40, 0, 140, 20));
  r->graphics().drawRect(140, 20, 40, 40);
  stage->addChild(r);
  renderer.render(*stage);
  EXPECT_TRUE(near(renderer.pixel(160, 40), 0xFF00FF00, 20));
  EXPECT_TRUE(near(renderer.pixel(141, 21), 0xFFFF0000, 20));
}

TEST_F(RendererTest, BitmapsWithAndWithoutSmoothing) {
  // A 2 x 1 picture, black and white, stretched 50 times.
  auto data = std::make_shared<BitmapData>(2, 1, false, 0xFF000000);
  data->setPixel32(1, 0, kWhite);
  auto sharp = std::make_shared<Bitmap>(data, false);
  sharp->setScaleX(50);
  sharp->setScaleY(20);
  auto smooth = std::make_shared<Bitmap>(data, true);
  smooth->setScaleX(50);
  smooth->setScaleY(20);
  smooth->setY(50);
  stage->addChild(sharp);
  stage->addChild(smooth);
  renderer.render(*stage);
  EXPECT_TRUE(near(renderer.pixel(48, 10), 0xFF000000));
  EXPECT_TRUE(near(renderer.pixel(52, 10), kWhite));
  const int grey = channel(renderer.pixel(50, 60), 16);
  EXPECT_GT(grey, 60);
  EXPECT_LT(grey, 200);
  EXPECT_TRUE(near(renderer.pixel(5, 60), 0xFF000000));  // edges keep their colour
  EXPECT_TRUE(near(renderer.pixel(95, 60), kWhite));

  // A disposed buffer shows nothing.
  data->dispose();
  renderer.render(*stage);
  EXPECT_TRUE(near(renderer.pixel(48, 10), kWhite));
}

// Every channel of every pixel within `levels` of the other's (0: the same pixels).
bool samePixels(const rt::Renderer& a, const rt::Renderer& b, int levels = 0) {
  const auto& sa = a.surface();
  const auto& sb = b.surface();
  if (sa.width() != sb.width() || sa.height() != sb.height()) return false;
  sa.flush();
  sb.flush();
  for (int y = 0; y < sa.height(); ++y) {
    const uint32_t* ra = sa.data() + y * sa.strideWords();
    const uint32_t* rb = sb.data() + y * sb.strideWords();
    if (levels == 0) {
      if (!std::equal(ra, ra + sa.width(), rb)) return false;
      continue;
    }
    for (int x = 0; x < sa.width(); ++x) {
      for (int shift : {24, 16, 8, 0}) {
        if (std::abs(channel(ra[x], shift) - channel(rb[x], shift)) > levels) return false;
      }
    }
  }
  return true;
}

// The same stage drawn by the renderer as it goes and by one that draws every frame in full.
struct AgainstWholeFrames {
  explicit AgainstWholeFrames(rt::Renderer& r, int levels = 0)
      : renderer(r), whole(r.width(), r.height()), levels(levels) {
    whole.setScale(r.scale());
    whole.setIncremental(false);
  }
  ::testing::AssertionResult frame(const rt::Stage& stage, bool expectChange) {
    renderer.render(stage);
    whole.render(stage);
    if (renderer.frameChanged() != expectChange) {
      return ::testing::AssertionFailure() << "frame changed: " << renderer.frameChanged();
    }
    if (!samePixels(renderer, whole, levels)) {
      return ::testing::AssertionFailure() << "pixels differ";
    }
    return ::testing::AssertionSuccess();
  }
  rt::Renderer& renderer;
  rt::Renderer whole;
  int levels;
};

TEST_F(RendererTest, OnlyWhatChangedIsDrawnAgainWithTheSamePixels) {
  auto sky = rect(0, 0, 200, 150, 0x3366CC);
  auto picture = std::make_shared<BitmapData>(30, 20, true, 0x80FF0000);
  picture->setPixel32(3, 4, 0xFF00FF00);
  auto bitmap = std::make_shared<Bitmap>(picture, true);
  bitmap->setX(120);
  bitmap->setY(90);
  auto prop = rect(0, 0, 30, 30, kGreen, 0.5);
  prop->setX(20.5);
  prop->setY(30);
  auto text = std::make_shared<rt::TextField>();
  text->setText("Zorp");
  text->setY(110);
  stage->addChild(sky);
  stage->addChild(bitmap);
  stage->addChild(prop);
  stage->addChild(text);
  // The half-transparent prop, once it only moves, is kept as a picture of its own: its smoothed
  // edges are rounded into that picture and again over what lies under it, which can leave an
  // edge pixel one level off a whole frame's single rounding.
  AgainstWholeFrames frames(renderer, 1);
  EXPECT_TRUE(frames.frame(*stage, true));
  EXPECT_TRUE(frames.frame(*stage, false)) << "nothing changed";
  prop->setX(60.25);
  EXPECT_TRUE(frames.frame(*stage, true)) << "moved";
  prop->setRotation(30);
  EXPECT_TRUE(frames.frame(*stage, true)) << "turned";
  picture->setPixel32(10, 10, 0xFF0000FF);
  EXPECT_TRUE(frames.frame(*stage, true)) << "pixels of a bitmap";
  text->setText("Nibbet");
  EXPECT_TRUE(frames.frame(*stage, true)) << "text";
  stage->setChildIndex(prop.get(), 1);
  EXPECT_TRUE(frames.frame(*stage, true)) << "stacking";
  stage->removeChild(bitmap.get());
  EXPECT_TRUE(frames.frame(*stage, true)) << "removed";
  prop->setVisible(false);
  EXPECT_TRUE(frames.frame(*stage, true)) << "hidden";
  prop->setX(10);
  EXPECT_TRUE(frames.frame(*stage, false)) << "a hidden object moved";
  // Without the opaque sky the background shows, and changing it changes the frame.
  sky->setAlpha(0.5);
  EXPECT_TRUE(frames.frame(*stage, true)) << "sky half transparent";
  renderer.setBackground(0xFF112233);
  frames.whole.setBackground(0xFF112233);
  EXPECT_TRUE(frames.frame(*stage, true)) << "background";
}

TEST_F(RendererTest, WhatChangesUnderAnOpaqueCoverIsNotDrawn) {
  stage->addChild(rect(0, 0, 200, 150, 0x3366CC));
  auto prop = rect(0, 0, 30, 30, kGreen);
  prop->setX(20);
  stage->addChild(prop);
  // A picture whose pixels are all opaque, though its buffer has transparency.
  auto cover = std::make_shared<Bitmap>(std::make_shared<BitmapData>(100, 100, true, 0xFFFF0000));
  stage->addChild(cover);
  AgainstWholeFrames frames(renderer);
  EXPECT_TRUE(frames.frame(*stage, true));
  prop->setX(40);
  EXPECT_TRUE(frames.frame(*stage, false)) << "moved under the cover";
  stage->addChildAt(rect(10, 10, 20, 20, kBlue), 1);
  EXPECT_TRUE(frames.frame(*stage, false)) << "added under the cover";
  prop->setX(120);
  EXPECT_TRUE(frames.frame(*stage, true)) << "out from under it";
  stage->setChildIndex(prop.get(), 3);
  prop->setX(30);
  EXPECT_TRUE(frames.frame(*stage, true)) << "over the cover";
}

// Under a picture that covers the whole frame (a cut-scene's, over the page being built) even
// restacking draws nothing; what comes out from under it, or goes under it, is drawn.
TEST_F(RendererTest, UnderAWholeFrameCoverNothingIsDrawn) {
  auto page = std::make_shared<Sprite>();
  page->addChild(rect(0, 0, 200, 150, 0x3366CC));
  auto a = rect(10, 10, 30, 30, kGreen);
  auto b = rect(20, 20, 30, 30, kBlue);
  page->addChild(a);
  page->addChild(b);
  stage->addChild(page);
  auto cover = std::make_shared<Bitmap>(std::make_shared<BitmapData>(200, 150, false, 0xFF884422));
  stage->addChild(cover);
  auto hand = rect(0, 0, 20, 20, kRed);
  stage->addChild(hand);
  AgainstWholeFrames frames(renderer);
  EXPECT_TRUE(frames.frame(*stage, true));
  page->setChildIndex(b.get(), 1);
  page->addChild(rect(60, 60, 10, 10, kWhite));
  EXPECT_TRUE(frames.frame(*stage, false)) << "restacked and added under the cover";
  hand->setX(30);
  EXPECT_TRUE(frames.frame(*stage, true)) << "over the cover";
  stage->setChildIndex(hand.get(), 0);
  EXPECT_TRUE(frames.frame(*stage, true)) << "gone under the cover";
  stage->setChildIndex(hand.get(), 2);
  EXPECT_TRUE(frames.frame(*stage, true)) << "out from under it";
  cover->setX(-50);
  EXPECT_TRUE(frames.frame(*stage, true)) << "the cover moved away";
}

// A part that only moves is drawn once into a picture of its own and copied at whole pixels: a
// move of less than half a pixel changes nothing, a whole pixel's move shows it as drawn there.
TEST_F(RendererTest, APartThatOnlyMovesIsCopiedAtWholePixels) {
  stage->addChild(rect(0, 0, 200, 150, 0x3366CC));
  auto hill = std::make_shared<Sprite>();
  hill->addChild(rect(0, 0, 120, 40, kGreen));
  auto top = std::make_shared<Shape>();
  top->graphics().beginFill(kRed, 0.7);
  top->graphics().drawCircle(60, 0, 25);
  top->graphics().endFill();
  hill->addChild(top);
  hill->setY(80);
  stage->addChild(hill);
  rt::Renderer whole(renderer.width(), renderer.height());
  whole.setScale(1.0);
  whole.setIncremental(false);
  auto nearWhole = [&]() -> ::testing::AssertionResult {
    whole.render(*stage);
    for (int y = 0; y < renderer.height(); ++y) {
      for (int x = 0; x < renderer.width(); ++x) {
        auto result = near(renderer.pixel(x, y), whole.pixel(x, y), 2);
        if (!result) return result << " at " << x << ", " << y;
      }
    }
    return ::testing::AssertionSuccess();
  };
  // Unchanged but for where it stands over two frames, it is drawn apart in the third.
  for (double x : {40.3, 40.5, 40.7}) {
    hill->setX(x);
    renderer.render(*stage);
    EXPECT_TRUE(renderer.frameChanged()) << x;
  }
  EXPECT_EQ(renderer.layers(), 2u) << "the sky and the hill";
  EXPECT_TRUE(nearWhole());
  hill->setX(40.9);
  renderer.render(*stage);
  EXPECT_FALSE(renderer.frameChanged()) << "less than half a pixel";
  hill->setX(41.7);
  renderer.render(*stage);
  EXPECT_TRUE(renderer.frameChanged());
  EXPECT_TRUE(nearWhole()) << "a whole pixel on";
  // A drawing that changes is drawn as it is again.
  top->graphics().clear();
  renderer.render(*stage);
  EXPECT_EQ(renderer.layers(), 1u);
  EXPECT_TRUE(nearWhole()) << "the top taken off";
  renderer.setLayers(false);
  hill->setX(42.2);
  renderer.render(*stage);
  EXPECT_EQ(renderer.layers(), 0u);
  EXPECT_TRUE(nearWhole()) << "layers off";
}

// A part that got a picture while something beside it moved keeps it when everything settles:
// the whole is not drawn again into one picture of its own.
TEST_F(RendererTest, PartsThatHavePicturesKeepThemWhenTheWholeSettles) {
  auto scene = std::make_shared<Sprite>();
  scene->addChild(rect(10, 10, 150, 100, 0x3366CC));
  auto hand = std::make_shared<Shape>();
  scene->addChild(hand);
  stage->addChild(scene);
  // The hand (too small for a picture) is drawn anew inside the scene every frame: the scene
  // changes, its picture part does not.
  std::vector<size_t> drawn;
  for (int i = 0; i < 6; ++i) {
    hand->graphics().clear();
    hand->graphics().beginFill(kRed, 1.0);
    hand->graphics().drawRect(20 + 7 * i, 0, 1, 1);
    hand->graphics().endFill();
    renderer.render(*stage);
    drawn.push_back(renderer.picturesDrawn());
  }
  EXPECT_EQ(renderer.layers(), 1u) << "the picture part";
  EXPECT_EQ(*std::max_element(drawn.begin(), drawn.end()), 1u);
  // The hand at rest, the scene moving as one: nothing new is drawn into a picture.
  for (int i = 0; i < 6; ++i) {
    scene->setX(3 * i);
    renderer.render(*stage);
    EXPECT_EQ(renderer.picturesDrawn(), 0u) << "frame " << i;
  }
  EXPECT_EQ(renderer.layers(), 1u);
  rt::Renderer whole(renderer.width(), renderer.height());
  whole.setScale(1.0);
  whole.setIncremental(false);
  whole.render(*stage);
  for (int y = 0; y < renderer.height(); y += 3) {
    for (int x = 0; x < renderer.width(); x += 3) {
      ASSERT_TRUE(near(renderer.pixel(x, y), whole.pixel(x, y), 2)) << x << ", " << y;
    }
  }
}

// A part larger than its picture holds, sliding in across the whole screen (a cut-scene): its
// picture holds all of it that comes into view, drawn once for the way rather than anew every
// few frames as it passes the room around the frame; and the frames show what a whole frame
// shows, at most half a pixel away.
TEST_F(RendererTest, APartOnItsWayAcrossTheScreenGetsOnePictureForTheWay) {
  auto part = std::make_shared<Sprite>();
  for (int i = 0; i < 28; ++i) {
    part->addChild(rect(20 * i, 0, 20, 150, i % 2 ? 0x3366CC : 0xCC9933));
  }
  stage->addChild(part);
  rt::Renderer whole(renderer.width(), renderer.height());
  whole.setScale(1.0);
  whole.setIncremental(false);
  size_t drawn = 0;
  for (int frame = 0; frame < 30; ++frame) {
    part->setX(200 - 13 * frame);
    renderer.render(*stage);
    drawn += renderer.picturesDrawn();
    if (frame % 5 != 4) continue;
    whole.render(*stage);
    for (int y = 0; y < renderer.height(); y += 7) {
      for (int x = 0; x < renderer.width(); ++x) {
        ASSERT_TRUE(near(renderer.pixel(x, y), whole.pixel(x, y), 2)) << x << ", " << y;
      }
    }
  }
  EXPECT_EQ(renderer.layers(), 1u);
  EXPECT_EQ(drawn, 1u);
}

// A part that is mostly a bitmap (a cut-scene's picture with its texts) gets no picture of the
// whole, which would cost as much as copying the bitmap; its drawings get their own.
TEST(RendererScaledPictures, APartThatIsMostlyABitmapGetsNoPictureOfTheWhole) {
  auto data = std::make_shared<BitmapData>(160, 120, false, 0xFF336699);
  auto stage = std::make_shared<rt::Stage>(200, 150);
  auto part = std::make_shared<Sprite>();
  part->addChild(std::make_shared<Bitmap>(data, true));
  part->addChild(rect(10, 10, 60, 12, kRed));
  part->addChild(rect(10, 90, 60, 12, kBlue));
  stage->addChild(part);
  rt::Renderer renderer(400, 300);
  renderer.setScale(2);
  AgainstWholeFrames frames(renderer);
  for (int frame = 0; frame < 6; ++frame) {
    part->setX(3 * frame);
    EXPECT_TRUE(frames.frame(*stage, true)) << "frame " << frame;
  }
  EXPECT_EQ(renderer.layers(), 2u) << "the two drawings, apart";
}

// A picture whose pixels are all opaque is copied over what lies under it instead of blended:
// the same pixels as a picture that differs from it only in a corner pixel out of sight that is
// not quite opaque (which is blended), however it is placed.
TEST_F(RendererTest, AnOpaquePictureShowsTheSamePixelsAsOneThatIsBlended) {
  auto pixels = [](bool opaque, int corner) {
    auto data = std::make_shared<BitmapData>(130, 130, true, 0);
    for (int y = 0; y < 130; ++y) {
      for (int x = 0; x < 130; ++x) {
        data->setPixel32(x, y, 0xFF000000 | uint32_t(x * 2) << 16 | uint32_t(y * 2) << 8 | 0x40);
      }
    }
    if (!opaque) data->setPixel32(corner, corner, 0xFE102030);
    return data;
  };
  struct Case {
    const char* name;
    double x, y, scale, rotation, alpha;
    bool smooth;
    int corner = 129;  // the one that is out of sight
  };
  const Case cases[] = {{"at whole pixels", 100, 60, 1, 0, 1, false},
                        {"between pixels", 100.5, 60.25, 1, 0, 1, false},
                        {"half transparent", 100.5, 60.25, 1, 0, 0.5, false},
                        {"scaled twice, smoothed", 90, 40, 2, 0, 1, true},
                        {"scaled twice, half transparent", 90.5, 40, 2, 0, 0.5, false},
                        {"scaled to part of a pixel", -10, -60, 1.55, 0, 1, true, 0},
                        {"scaled and turned", 120, 20, 1.5, 30, 1, true}};
  for (const Case& c : cases) {
    rt::Renderer blended(renderer.width(), renderer.height());
    blended.setScale(1.0);
    for (bool opaque : {true, false}) {
      auto scene = std::make_shared<rt::Stage>(200, 150);
      scene->addChild(rect(0, 0, 200, 150, 0x3366CC));
      scene->addChild(rect(110, 70, 40, 40, kRed, 0.5));
      auto bitmap = std::make_shared<Bitmap>(pixels(opaque, c.corner), c.smooth);
      bitmap->setX(c.x);
      bitmap->setY(c.y);
      bitmap->setScaleX(c.scale);
      bitmap->setScaleY(c.scale);
      bitmap->setRotation(c.rotation);
      bitmap->setAlpha(c.alpha);
      scene->addChild(bitmap);
      (opaque ? renderer : blended).render(*scene);
    }
    EXPECT_TRUE(samePixels(renderer, blended)) << c.name;
  }
}

// A sky of coloured blocks and an opaque hill over part of it are mostly one colour a tile
// (filled, not copied); moved by whole pixels they show exactly what a whole frame draws, block
// edges, tile edges, the hill's cover and the picture's own edges included.
TEST_F(RendererTest, PartsOfOneColourATileShowAsDrawnInFull) {
  auto sky = std::make_shared<Sprite>();
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 6; ++column) {
      const uint32_t colour = 0x204060 + uint32_t(row) * 0x101800 + uint32_t(column) * 0x1A0014;
      sky->addChild(rect(column * 50.0 - 25, row * 45.0 - 25, 50, 45, colour));
    }
  }
  auto hill = std::make_shared<Sprite>();
  hill->addChild(rect(0, 0, 90, 70, kGreen));
  hill->addChild(rect(90, 10, 70, 60, 0x996633));
  auto shade = rect(20, 20, 50, 30, kBlue, 0.5);
  hill->addChild(shade);
  hill->setY(70);
  stage->addChild(sky);
  stage->addChild(hill);
  AgainstWholeFrames frames(renderer);
  struct Step {
    double skyX, skyY, hillX;
    bool changed;
  };
  const Step steps[] = {{0, 0, 10, true},  {0, 0, 10, false}, {0, 0, 10, false},  {-3, 2, 13, true},
                        {-7, 5, 45, true}, {4, -9, 46, true}, {-19, 19, 0, true}, {1, 1, 71, true}};
  for (const Step& s : steps) {
    sky->setX(s.skyX);
    sky->setY(s.skyY);
    hill->setX(s.hillX);
    EXPECT_TRUE(frames.frame(*stage, s.changed)) << s.skyX << ", " << s.skyY << ", " << s.hillX;
  }
  // The picture's edge and the hill's cover cut the sky's filled tiles at every offset from
  // their edges.
  for (int x = 0; x < 32; ++x) {
    sky->setX(x - 16);
    EXPECT_TRUE(frames.frame(*stage, true)) << "the sky at " << x - 16;
  }
  for (int x = 40; x < 72; ++x) {
    hill->setX(x);
    EXPECT_TRUE(frames.frame(*stage, true)) << "the hill at " << x;
  }
  EXPECT_EQ(renderer.layers(), 2u) << "the sky and the hill";
}

// What an opaque picture drawn after them covers of the layers is left out of them; what lies
// over the picture, or shows beside it, is drawn as a whole frame draws it, wherever the picture
// stands, between pixels and scaled too. An opaque picture under a layer hides none of it.
TEST_F(RendererTest, LayersUnderAnOpaquePictureShowAsDrawnInFull) {
  auto sky = std::make_shared<Sprite>();
  for (int column = 0; column < 5; ++column) {
    sky->addChild(rect(column * 50.0 - 20, 0, 50, 150, 0x204060 + uint32_t(column) * 0x1A1014));
  }
  auto under = std::make_shared<Bitmap>(std::make_shared<BitmapData>(60, 40, false, 0xFF00AA00));
  under->setX(30);
  under->setY(90);
  auto hill = std::make_shared<Sprite>();
  hill->addChild(rect(0, 0, 150, 50, 0x996633));
  hill->addChild(rect(20, -20, 40, 30, kBlue, 0.5));
  hill->setY(95);
  auto picture = std::make_shared<BitmapData>(60, 50, false, 0);
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < 60; ++x) {
      picture->setPixel32(x, y, 0xFF000000 | uint32_t(x * 4) << 16 | uint32_t(y * 5));
    }
  }
  auto cover = std::make_shared<Bitmap>(picture, true);
  auto hand = rect(0, 0, 15, 15, kRed, 0.8);
  stage->addChild(sky);
  stage->addChild(under);
  stage->addChild(hill);
  stage->addChild(cover);
  stage->addChild(hand);
  AgainstWholeFrames frames(renderer);
  struct Step {
    double x, y, scale;
  };
  const Step steps[] = {{10, 10, 1},       {10, 10, 1},     {10, 10, 1},
                        {40.5, 60.25, 1},  {41.7, 61.5, 1}, {-20.3, 100, 1},
                        {70.4, 30.6, 2.5}, {-30, -20, 4},   {150.5, 5, 1.25}};
  int i = 0;
  for (const Step& s : steps) {
    // The sky and the hill only move: after the first frames they are copied from pictures.
    sky->setX(i % 3 - 2);
    hill->setX(5 + i % 2);
    cover->setX(s.x);
    cover->setY(s.y);
    cover->setScaleX(s.scale);
    cover->setScaleY(s.scale);
    // Whole pixels: where a part that only moves is copied it stands as drawn.
    hand->setX(std::round(s.x) + 5);
    hand->setY(std::round(s.y) + 5);
    EXPECT_TRUE(frames.frame(*stage, true)) << "step " << i;
    ++i;
  }
  EXPECT_EQ(renderer.layers(), 2u) << "the sky and the hill";
}

// A layer seen through a clip narrower than a pixel paints no pixel over in full, so it hides
// nothing of the layers under it: beside the one column it shows in (whose blend of a copy
// through the clip's edges may round otherwise), the frame is what a whole frame draws.
TEST_F(RendererTest, ALayerSeenThroughLessThanAPixelHidesNothing) {
  auto sky = std::make_shared<Sprite>();
  for (int column = 0; column < 21; ++column) {
    sky->addChild(rect(column * 10.0 - 5, 0, 10, 150, 0x204060 + uint32_t(column % 2) * 0x402010));
  }
  auto window = std::make_shared<Sprite>();
  window->setScrollRect(rt::Rectangle(0, 0, 0.6, 150));
  window->setX(50.2);
  auto hill = std::make_shared<Sprite>();
  hill->addChild(rect(0, 0, 150, 100, kGreen));
  window->addChild(hill);
  stage->addChild(sky);
  stage->addChild(window);
  rt::Renderer whole(renderer.width(), renderer.height());
  whole.setScale(1.0);
  whole.setIncremental(false);
  for (int i = 0; i < 5; ++i) {
    // Both only move: after the first frames they are copied from pictures.
    sky->setX(i % 2);
    hill->setY(30 + i % 2);
    renderer.render(*stage);
    whole.render(*stage);
    int differ = 0;
    for (int y = 0; y < renderer.height(); ++y) {
      for (int x = 0; x < renderer.width(); ++x) {
        if (x != 50 && renderer.pixel(x, y) != whole.pixel(x, y)) ++differ;
      }
    }
    EXPECT_EQ(differ, 0) << "frame " << i;
  }
  EXPECT_EQ(renderer.layers(), 2u) << "the sky and the hill";
}

TEST_F(RendererTest, AMaskThatMovesChangesWhatItShows) {
  auto content = rect(0, 0, 200, 150, kRed);
  auto mask = rect(0, 0, 40, 40, kBlue);
  stage->addChild(content);
  stage->addChild(mask);
  content->setMask(mask);
  AgainstWholeFrames frames(renderer);
  EXPECT_TRUE(frames.frame(*stage, true));
  mask->setX(100);
  EXPECT_TRUE(frames.frame(*stage, true));
  EXPECT_TRUE(near(renderer.pixel(110, 10), 0xFFFF0000));
  EXPECT_TRUE(near(renderer.pixel(10, 10), kWhite));
}

TEST(RendererScaledPictures, ResampledOnceAndDrawnAtWholePixels) {
  // A picture with detail everywhere, shown at twice its size, as a cut-scene on a dense screen.
  auto data = std::make_shared<BitmapData>(160, 120, false, 0);
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 160; ++x) {
      data->setPixel32(x, y,
                       0xFF000000 | uint32_t((x * 7) & 255) << 16 | uint32_t((y * 5) & 255) << 8 |
                           uint32_t((x ^ y) & 255));
    }
  }
  auto stage = std::make_shared<rt::Stage>(200, 150);
  auto picture = std::make_shared<Bitmap>(data, true);
  stage->addChild(picture);
  rt::Renderer renderer(400, 300);
  renderer.setScale(2);
  AgainstWholeFrames frames(renderer);
  for (double x : {0.0, 5.0, 17.5, -3.0}) {
    picture->setX(x);
    picture->setAlpha(x == 5.0 ? 0.5 : 1.0);
    EXPECT_TRUE(frames.frame(*stage, true)) << "at " << x;
  }
  // Between whole pixels the picture is drawn at the nearest one.
  picture->setX(10.2);
  renderer.render(*stage);
  picture->setX(10);
  frames.whole.render(*stage);
  EXPECT_TRUE(samePixels(renderer, frames.whole));
}

TEST(RendererScaledPictures, ADoubledBitmapHasTheBitsCairoGivesIt) {
  // Sizes down to a pixel, odd ones, opaque pictures and see-through ones with any alpha.
  struct Case {
    int w, h;
    bool opaque;
  };
  const Case cases[] = {{1, 1, true},   {1, 5, false},   {7, 1, true},    {37, 23, false},
                        {64, 48, true}, {129, 3, false}, {160, 120, true}};
  uint32_t seed = 12345;
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (const auto& c : cases) {
    auto data = std::make_shared<BitmapData>(c.w, c.h, !c.opaque, 0);
    uint32_t* pixels = data->pixels();
    for (int i = 0; i < c.w * c.h; ++i) {
      // Premultiplied: no channel above the alpha.
      const uint32_t a = c.opaque ? 255 : next() % 256;
      const uint32_t r = a ? next() % (a + 1) : 0, g = a ? next() % (a + 1) : 0;
      const uint32_t b = a ? next() % (a + 1) : 0;
      pixels[i] = a << 24 | r << 16 | g << 8 | b;
    }
    for (bool smooth : {false, true}) {
      SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) +
                   (smooth ? " smooth" : " nearest") + (c.opaque ? " opaque" : ""));
      rt::ScaledBitmaps ours, cairos;
      cairos.setDoubling(false);
      cairo_surface_t* a = ours.get(*data, 2, 2, smooth, CAIRO_ANTIALIAS_GOOD);
      cairo_surface_t* b = cairos.get(*data, 2, 2, smooth, CAIRO_ANTIALIAS_GOOD);
      ASSERT_TRUE(a && b);
      ASSERT_EQ(cairo_image_surface_get_format(a), cairo_image_surface_get_format(b));
      ASSERT_EQ(cairo_image_surface_get_width(a), 2 * c.w);
      ASSERT_EQ(cairo_image_surface_get_height(a), 2 * c.h);
      const int stride = cairo_image_surface_get_stride(a);
      ASSERT_EQ(stride, cairo_image_surface_get_stride(b));
      const auto* pa = cairo_image_surface_get_data(a);
      const auto* pb = cairo_image_surface_get_data(b);
      long different = 0;
      for (int i = 0; i < stride * 2 * c.h; ++i) different += pa[i] != pb[i];
      EXPECT_EQ(different, 0);
    }
  }
}

int inkIn(const rt::Renderer& r, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (channel(r.pixel(x, y), 16) < 100) ++n;
    }
  }
  return n;
}

TEST_F(RendererTest, TextIsDrawnInItsBox) {
  for (const char* text : {"Zażółć", "Привет", "你好世界"}) {
    SCOPED_TRACE(text);
    auto field = std::make_shared<rt::TextField>();
    rt::TextFormat f;
    f.size = 24;
    f.color = 0x000000;
    field->setFormat(f);
    field->setText(text);
    field->setX(20);
    field->setY(30);
    field->setWidth(160);
    field->setHeight(40);
    while (stage->numChildren() > 0) stage->removeChildAt(0);
    stage->addChild(field);
    renderer.render(*stage);
    EXPECT_GT(inkIn(renderer, 20, 30, 180, 70), 80);
    EXPECT_EQ(inkIn(renderer, 0, 75, 200, 150), 0);
  }
}

TEST_F(RendererTest, TextMetricsComeFromTheTextPainter) {
  rt::Renderer::installHooks();
  rt::TextField field;
  rt::TextFormat f;
  f.size = 20;
  field.setFormat(f);
  field.setText("Hello\nworld");
  field.setMultiline(true);
  rt::TextStyle style;
  style.size = 20;
  style.multiline = true;
  const rt::TextMetrics m = rt::TextPainter::shared().measure("Hello\nworld", style);
  EXPECT_NEAR(field.textWidth(), m.width, 0.01);
  EXPECT_NEAR(field.textHeight(), m.height, 0.01);
  EXPECT_EQ(field.numLines(), 2);
}

TEST(RendererScale, DesignUnitsFollowTheWindowHeight) {
  rt::Renderer renderer(400, 300);
  EXPECT_DOUBLE_EQ(renderer.scale(), 300.0 / 768.0);
  renderer.resize(2304, 1536);
  EXPECT_DOUBLE_EQ(renderer.scale(), 2.0);
  renderer.setScale(2.0);
  auto stage = std::make_shared<rt::Stage>();
  stage->addChild(rect(10, 10, 10, 10, kRed));
  renderer.render(*stage);
  EXPECT_TRUE(near(renderer.pixel(21, 21), 0xFFFF0000));
  EXPECT_TRUE(near(renderer.pixel(39, 39), 0xFFFF0000));
  EXPECT_TRUE(near(renderer.pixel(41, 41), kWhite));
  EXPECT_TRUE(near(renderer.pixel(19, 30), kWhite));

  // A window frame at another size: the picture and the scale follow it.
  const rt::RenderSurface& frame = renderer.renderAt(*stage, 1152, 768);
  EXPECT_EQ(frame.width(), 1152);
  EXPECT_EQ(frame.height(), 768);
  EXPECT_DOUBLE_EQ(renderer.scale(), 1.0);
  EXPECT_TRUE(near(frame.pixel(15, 15), 0xFFFF0000));
  EXPECT_TRUE(near(frame.pixel(25, 25), kWhite));
}

// A page-like tree: a background, a masked and rotated prop, a bitmap, a text.
std::shared_ptr<Sprite> makePage() {
  auto page = std::make_shared<Sprite>();
  page->addChild(rect(0, 0, 190, 140, 0x3366CC));
  auto prop = std::make_shared<Sprite>();
  prop->addChild(rect(-20, -20, 40, 40, 0xFFCC00));
  prop->setX(60);
  prop->setY(50);
  prop->setRotation(30);
  prop->setAlpha(0.8);
  page->addChild(prop);
  auto window = std::make_shared<Shape>();
  window->graphics().beginFill(0);
  window->graphics().drawCircle(60, 50, 18);
  page->addChild(window);
  prop->setMask(window);
  auto pixels = std::make_shared<BitmapData>(8, 8, true, 0x80FF0000);
  auto picture = std::make_shared<Bitmap>(pixels, true);
  picture->setX(120);
  picture->setY(20);
  picture->setScaleX(4);
  picture->setScaleY(4);
  page->addChild(picture);
  auto text = std::make_shared<rt::TextField>();
  text->setText("Ala ma kota 猫");
  text->setX(10);
  text->setY(100);
  text->setWidth(170);
  text->setHeight(30);
  page->addChild(text);
  return page;
}

TEST_F(RendererTest, SnapshotEqualsTheDrawnPage) {
  auto page = makePage();
  page->setX(5);
  page->setY(3);
  stage->addChild(page);
  renderer.render(*stage);

  BitmapData snapshot(200, 150, false, kWhite);
  ASSERT_TRUE(snapshot.draw(*page, page->transformMatrix(), std::nullopt, false,
                            BitmapData::Quality::High));
  const rt::RenderSurface& frame = renderer.surface();
  int differing = 0;
  for (int y = 0; y < 150; ++y) {
    for (int x = 0; x < 200; ++x) {
      if (frame.data()[y * frame.strideWords() + x] != snapshot.pixels()[y * 200 + x]) ++differing;
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(inkIn(renderer, 10, 100, 180, 130), 30);  // the text is there at all

  // A clip rectangle limits the drawing; the rest of the buffer keeps its pixels.
  BitmapData clipped(200, 150, true, 0);
  ASSERT_TRUE(clipped.draw(*page, page->transformMatrix(), rt::Rectangle(0, 0, 50, 150)));
  EXPECT_EQ(clipped.getPixel32(20, 20), snapshot.getPixel32(20, 20));
  EXPECT_EQ(clipped.getPixel32(150, 20), 0u);
}

TEST_F(RendererTest, PngOfTheStageHoldsTheFrame) {
  stage->addChild(makePage());
  renderer.render(*stage);
  const auto dir = test_support::testScratch("render");
  const std::string file = (dir / "stage.png").string();
  ASSERT_TRUE(renderer.writePng(file));
  auto image = rt::ImageDecoder::decodeFile(file);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, 200);
  ASSERT_EQ(image->height, 150);
  const rt::RenderSurface& frame = renderer.surface();
  for (int y = 0; y < 150; y += 7) {
    for (int x = 0; x < 200; x += 7) {
      ASSERT_EQ(image->pixels[y * 200 + x], frame.data()[y * frame.strideWords() + x])
          << x << "," << y;
    }
  }
  EXPECT_FALSE(renderer.writePng((dir / "no-such-dir" / "x.png").string()));
}

TEST_F(RendererTest, LowQualitySnapshotHasNoSoftEdges) {
  auto disc = std::make_shared<Shape>();
  disc->graphics().beginFill(0x000000);
  disc->graphics().drawCircle(50, 50, 30.3);
  BitmapData low(100, 100, false, kWhite), high(100, 100, false, kWhite);
  ASSERT_TRUE(low.draw(*disc, {}, std::nullopt, true, BitmapData::Quality::Low));
  ASSERT_TRUE(high.draw(*disc, {}, std::nullopt, true, BitmapData::Quality::High));
  auto greys = [](const BitmapData& b) {
    int n = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) {
        const int c = channel(b.getPixel32(x, y), 16);
        if (c > 10 && c < 245) ++n;
      }
    return n;
  };
  EXPECT_EQ(greys(low), 0);
  EXPECT_GT(greys(high), 20);
}

}  // namespace

// A dense zig-zag (edges a pixel apart, each across most of the frame) once made Cairo's fastest
// smoothing write past its own buffers and corrupt the heap; every smoothed quality now draws it
// with the exact scan converter. Run whole under valgrind, the test shows no invalid write.
TEST(RendererSmoothing, ADenseZigZagIsDrawnWithoutHarmAtEveryQuality) {
  for (const char* quality : {"low", "medium", "high", "best"}) {
    SCOPED_TRACE(quality);
    rt::Renderer renderer(1024, 768);
    renderer.setScale(1.0);
    auto stage = std::make_shared<rt::Stage>(1024, 768);
    stage->quality = quality;
    auto zigzag = std::make_shared<Shape>();
    zigzag->graphics().beginFill(kRed);
    zigzag->graphics().moveTo(0, 0);
    for (int i = 0; i < 400; ++i) zigzag->graphics().lineTo(i, (i % 2) * 700);
    zigzag->graphics().endFill();
    stage->addChild(zigzag);
    for (int frame = 0; frame < 3; ++frame) {
      zigzag->setX(frame * 0.5);
      renderer.render(*stage);
    }
  }
}

namespace {

TEST(RendererShortcuts, AListSwitchesOffTheShortcutsItNamesAndSaysWhichItDoesNotKnow) {
  rt::ScopedLogCapture log;
  const rt::Shortcuts s = rt::Shortcuts::withOff(" layers,bands ,,kept-pictures,sky");
  for (const auto& info : rt::kShortcuts) {
    const bool named =
        info.name == "layers" || info.name == "bands" || info.name == "kept-pictures";
    EXPECT_EQ(s.on(info.shortcut), !named) << info.name;
    EXPECT_FALSE(info.reason.empty()) << info.name;
  }
  EXPECT_TRUE(log.contains("BOOK_RENDER_OFF: no shortcut is named \"sky\"")) << log.text();
  EXPECT_FALSE(log.contains("\"layers\"")) << log.text();
}

}  // namespace

namespace {

using Whole = rt::Renderer::WholeFrame;

TEST_F(RendererTest, TheFrameSaysWhyItWasDrawnWhole) {
  auto a = rect(10, 10, 20, 20, kRed);
  auto b = rect(15, 15, 20, 20, kBlue);
  stage->addChild(a);
  stage->addChild(b);
  auto count = [&](Whole why) { return renderer.wholeFrames()[size_t(why)]; };
  renderer.render(*stage);
  EXPECT_EQ(count(Whole::First), 1);
  a->setX(2);  // a few rows
  renderer.render(*stage);
  long all = 0;
  for (long n : renderer.wholeFrames()) all += n;
  EXPECT_EQ(all, 1);
  stage->setChildIndex(b.get(), 0);  // unchanged leaves swapped
  renderer.render(*stage);
  EXPECT_EQ(count(Whole::Stacking), 1);
  auto big = rect(0, 0, 200, 150, kGreen, 0.5);
  stage->addChild(big);  // every row
  renderer.render(*stage);
  EXPECT_EQ(count(Whole::MostRows), 1);
  renderer.resize(100, 75);
  renderer.render(*stage);
  EXPECT_EQ(count(Whole::First), 2);
  renderer.setBackground(0xFF000000);
  renderer.render(*stage);
  EXPECT_EQ(count(Whole::Settings), 1);
  renderer.setShortcuts(rt::Shortcuts::withOff("bands"));
  a->setX(4);
  renderer.render(*stage);
  EXPECT_EQ(count(Whole::ShortcutOff), 1);
}

}  // namespace

namespace {

// Pixels of the two pictures that differ by more than `levels` in a channel.
int pixelsApart(const rt::Renderer& a, const rt::Renderer& b, int levels) {
  int apart = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const uint32_t p = a.pixel(x, y), q = b.pixel(x, y);
      for (int shift : {24, 16, 8, 0}) {
        if (std::abs(channel(p, shift) - channel(q, shift)) > levels) {
          ++apart;
          break;
        }
      }
    }
  }
  return apart;
}

// A part that only moves, seen through a turned clip, is copied through the clip itself: not
// through the box around it, whose corners would show the part where the clip hides it. The
// clip's box lies on whole pixels, where a box would be copied straight into the picture.
TEST_F(RendererTest, ALayerUnderATurnedClipShowsOnlyWithinTheClip) {
  auto window = std::make_shared<Sprite>();
  window->setScrollRect(rt::Rectangle(0, 0, 100, 50));
  // Turned by a right triangle's angle (cos 0.6, sin 0.8): its box is [60, 160] x [20, 130].
  window->setTransformMatrix(rt::Matrix(0.6, 0.8, -0.8, 0.6, 100, 20));
  auto hill = std::make_shared<Sprite>();
  hill->addChild(rect(-50, -50, 200, 150, kGreen));
  hill->addChild(rect(10, 10, 30, 20, kRed));
  window->addChild(hill);
  stage->addChild(window);
  rt::Renderer whole(renderer.width(), renderer.height());
  whole.setScale(1.0);
  whole.setIncremental(false);
  for (int i = 0; i < 6; ++i) {
    // Five units along the turned axis are three and four whole pixels.
    hill->setX(5.0 * (i % 2));
    renderer.render(*stage);
    whole.render(*stage);
    // The clip's own smoothed edge may round otherwise through a copy.
    EXPECT_LE(pixelsApart(renderer, whole, 2), 20) << "frame " << i;
  }
  EXPECT_EQ(renderer.layers(), 1u) << "the hill";
  EXPECT_TRUE(near(renderer.pixel(70, 25), kWhite)) << "the box's corner, outside the clip";
}

// A line one pixel wide at any scale reaches past the bounds of its drawing when shown smaller:
// a leaf's bounds keep a margin for such edges, so a change of a line along the edge of an
// opaque cover drawn after it is not taken as hidden under the cover.
TEST_F(RendererTest, ALineAlongTheEdgeOfACoverIsNotHiddenUnderIt) {
  auto line = std::make_shared<Shape>();
  auto draw = [&](uint32_t colour) {
    line->graphics().clear();
    line->graphics().lineStyle(0, colour);
    line->graphics().moveTo(479.2, 160);
    line->graphics().lineTo(479.2, 400);
  };
  draw(kRed);
  // At a quarter: the line at x = 119.8, half a pixel wide either side.
  line->setScaleX(0.25);
  line->setScaleY(0.25);
  stage->addChild(line);
  stage->addChild(rect(20, 20, 100, 100, kGreen));
  AgainstWholeFrames frames(renderer);
  EXPECT_TRUE(frames.frame(*stage, true));
  draw(kBlue);
  EXPECT_TRUE(frames.frame(*stage, true)) << "the line's colour beside the cover";
}

// Tiles of one colour side by side in other colours are each filled with their own: a sky of
// columns as wide as a tile, lying on the picture's tiles.
TEST_F(RendererTest, TilesOfOneColourSideBySideKeepTheirOwnColours) {
  auto sky = std::make_shared<Sprite>();
  // The picture starts two pixels before the first column (the leaves' margin): the columns
  // after it lie on tiles of 32 pixels.
  sky->addChild(rect(2, 2, 30, 146, 0x204060));
  for (int column = 0; column < 5; ++column) {
    sky->addChild(rect(32 + column * 32.0, 2, 32, 146, 0x305070 + uint32_t(column) * 0x1A2008));
  }
  stage->addChild(sky);
  AgainstWholeFrames frames(renderer);
  for (int i = 0; i < 6; ++i) {
    sky->setX(i % 2);
    EXPECT_TRUE(frames.frame(*stage, true)) << "frame " << i;
  }
  EXPECT_EQ(renderer.layers(), 1u) << "the sky";
}

}  // namespace

// A mask made of a container with children of its own: its children are part of the mask's
// drawing, not objects of the frame, so nothing of them is kept as a picture of its own; what
// the mask shows moves with it, frame after frame, as a whole frame draws it.
TEST_F(RendererTest, AMaskWithChildrenOfItsOwnShowsAsDrawnInFull) {
  auto sky = rect(0, 0, 200, 150, 0x3366CC);
  stage->addChild(sky);
  auto content = std::make_shared<Sprite>();
  content->addChild(rect(0, 0, 200, 150, kRed));
  content->addChild(rect(40, 40, 60, 30, kGreen));
  auto mask = std::make_shared<Sprite>();
  auto left = rect(0, 0, 30, 30, 0);
  auto right = rect(50, 10, 30, 40, 0);
  mask->addChild(left);
  mask->addChild(right);
  stage->addChild(content);
  stage->addChild(mask);
  content->setMask(mask);
  AgainstWholeFrames frames(renderer);
  for (int frame = 0; frame < 12; ++frame) {
    SCOPED_TRACE(frame);
    mask->setX(10 + frame * 7);
    mask->setY(20 + frame % 3);
    right->setX(50 + frame * 2);  // a child of the mask moves within it
    if (frame == 6) content->setX(5);
    EXPECT_TRUE(frames.frame(*stage, true));
  }
}
