/*
 * Pins down the coordinate and size arithmetic of the display tree with figures small enough to
 * work out by hand: matrix order, conversion between an object's own space and the stage, and
 * bounds under scaling, scroll rectangles and strokes. Several tests keep changing the same
 * object, so later expectations depend on the state left by earlier steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

namespace {

constexpr double kEps = 1e-9;

void expectPoint(const rt::Point& p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-6);
  EXPECT_NEAR(p.y, y, 1e-6);
}

std::shared_ptr<rt::Shape> box(double x, double y, double w, double h) {
  auto s = std::make_shared<rt::Shape>();
  s->graphics().beginFill(0xFF0000);
  s->graphics().drawRect(x, y, w, h);
  s->graphics().endFill();
  return s;
}

TEST(Geometry, MatrixComposesAndInverts) {
  const rt::Matrix m = rt::Matrix::box(2, 3, std::acos(-1) / 2, 10, 20);
  const rt::Point p = m.transformPoint({1, 1});
  // Scale, then rotate, then translate: (1, 1) becomes (2, 3), a quarter turn makes it (-3, 2),
  // and the offset gives (7, 22).
  expectPoint(p, 10 - 3, 20 + 2);
  expectPoint(m.inverted().transformPoint(p), 1, 1);
  const rt::Matrix t = rt::Matrix::translation(5, 0).then(rt::Matrix{2, 0, 0, 2, 0, 0});
  // The translation applies first, so the origin goes to (5, 0) and then doubles to (10, 0); the
  // other order would give 5.
  expectPoint(t.transformPoint({0, 0}), 10, 0);
  EXPECT_FALSE(rt::Matrix(0, 0, 0, 0, 1, 1).invertible());
}

TEST(Geometry, LocalAndGlobalThroughScaleRotationAndScrollRect) {
  auto stage = std::make_shared<rt::Stage>();
  auto outer = std::make_shared<rt::Sprite>();
  outer->setX(100);
  outer->setY(50);
  outer->setScaleX(2);
  outer->setScaleY(2);
  auto inner = std::make_shared<rt::Sprite>();
  inner->setRotation(90);
  inner->setX(10);
  stage->addChild(outer);
  outer->addChild(inner);
  // Inner turns (5, 0) into (0, 5) and shifts it to (10, 5); outer doubles that and adds (100,
  // 50), giving (120, 60).
  expectPoint(inner->localToGlobal({5, 0}), 100 + 2 * 10, 50 + 2 * 5);
  expectPoint(inner->globalToLocal({120, 60}), 5, 0);

  outer->setScrollRect(rt::Rectangle{30, 0, 100, 100});  // content shifted left by 30
  expectPoint(outer->localToGlobal({30, 0}), 100, 50);
  expectPoint(outer->globalToLocal({100, 50}), 30, 0);

  inner->setRotation(450);
  EXPECT_NEAR(inner->rotation(), 90, kEps);
  inner->setRotation(-270);
  EXPECT_NEAR(inner->rotation(), 90, kEps);
}

TEST(Geometry, BoundsCountHiddenChildrenAndFollowTransforms) {
  auto p = std::make_shared<rt::Sprite>();
  auto a = box(0, 0, 10, 10);
  auto b = box(0, 0, 10, 10);
  b->setX(30);
  b->setVisible(false);
  p->addChild(a);
  p->addChild(b);
  EXPECT_EQ(p->getBounds(), rt::Rectangle(0, 0, 40, 10));
  EXPECT_DOUBLE_EQ(p->width(), 40);

  p->setScaleX(0.5);
  EXPECT_DOUBLE_EQ(p->width(), 20);
  // The new scale comes from the unscaled width, 80 / 40 = 2, and not from the current scale of
  // 0.5.
  p->setWidth(80);
  EXPECT_DOUBLE_EQ(p->scaleX(), 2);
  EXPECT_EQ(p->getBounds(), rt::Rectangle(0, 0, 40, 10));  // own space does not scale

  auto holder = std::make_shared<rt::Sprite>();
  holder->addChild(p);
  p->setX(5);
  EXPECT_EQ(p->getBounds(holder.get()), rt::Rectangle(5, 0, 80, 10));

  p->setScrollRect(rt::Rectangle{10, 0, 15, 5});
  // The scroll rectangle replaces the content's extent: 15 wide at scale 2 is 30, placed at p's
  // own x of 5.
  EXPECT_EQ(p->getBounds(holder.get()), rt::Rectangle(5, 0, 30, 5));

  EXPECT_EQ(std::make_shared<rt::Sprite>()->getBounds(), rt::Rectangle());
}

TEST(Geometry, StrokesWidenBoundsAndTextFieldsAreTheirBox) {
  auto s = std::make_shared<rt::Shape>();
  s->graphics().lineStyle(4, 0x000000);
  s->graphics().moveTo(0, 0);
  s->graphics().lineTo(10, 0);
  // Half the thickness, 2, is added on every side, beyond the ends of the line too.
  EXPECT_EQ(s->getBounds(), rt::Rectangle(-2, -2, 14, 4));

  auto t = std::make_shared<rt::TextField>();
  EXPECT_DOUBLE_EQ(t->width(), 100);
  t->setText("a long line of words");
  t->setWidth(40);
  t->setHeight(20);
  EXPECT_EQ(t->getBounds(), rt::Rectangle(0, 0, 40, 20));
  // Resizing a text field changes its box and leaves the scale alone, unlike the sprite above.
  EXPECT_DOUBLE_EQ(t->scaleX(), 1);
  t->setWordWrap(true);
  EXPECT_GT(t->numLines(), 1);
  t->setAutoSize(rt::TextAutoSize::Left);
  EXPECT_DOUBLE_EQ(t->width(), 40);  // wrapping keeps the width and grows the height
  EXPECT_GT(t->height(), 20);
}

}  // namespace
