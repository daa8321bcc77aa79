/*
 * Exercises the two ways of asking what lies at a point. hitTestPoint and getObjectsUnderPoint
 * query a given object or subtree, while the stage's hitTarget picks the one interactive object
 * that would receive the pointer, taking account of visibility, the mouse switches, hit areas,
 * masks and scroll rectangles. The fixture supplies a fresh named stage for each picking test, and
 * targets are compared by name, so objects have to be named before they can be told apart.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"

namespace {

using rt::Point;

// The fill is left open on purpose of brevity only in the sense that no endFill call is needed:
// tests that use this disc expect it to be hit as it stands.
std::shared_ptr<rt::Shape> disc(double cx, double cy, double r) {
  auto s = std::make_shared<rt::Shape>();
  s->graphics().beginFill(0x00FF00);
  s->graphics().drawCircle(cx, cy, r);
  return s;
}

std::shared_ptr<rt::Sprite> boxSprite(const std::string& name, double x, double y, double w,
                                      double h) {
  auto s = std::make_shared<rt::Sprite>();
  s->setName(name);
  s->graphics().beginFill(0x0000FF);
  s->graphics().drawRect(x, y, w, h);
  return s;
}

// A missing target becomes the text "null", so a failed expectation prints a readable name instead
// of dereferencing a null pointer.
std::string nameOf(rt::InteractiveObject* o) { return o ? o->name() : "null"; }

TEST(HitTest, ShapeTestVersusBoundsAndHiddenCounted) {
  auto stage = std::make_shared<rt::Stage>();
  auto holder = std::make_shared<rt::Sprite>();
  holder->setX(100);
  stage->addChild(holder);
  auto d = disc(50, 50, 50);
  holder->addChild(d);
  // The corner of the bounding box is outside the disc.
  EXPECT_TRUE(d->hitTestPoint(105, 5, false));
  // The holder puts the disc's centre at (150, 50). This point is 45 away on both axes, about 64
  // in all, which exceeds the radius of 50 yet stays inside the bounding box.
  EXPECT_FALSE(d->hitTestPoint(105, 5, true));
  EXPECT_TRUE(d->hitTestPoint(150, 50, true));
  EXPECT_TRUE(holder->hitTestPoint(150, 50, true));

  d->setVisible(false);
  holder->setVisible(false);
  // Hiding the object or its parent makes no difference to hitTestPoint, whereas hitTarget skips
  // hidden objects.
  EXPECT_TRUE(d->hitTestPoint(150, 50, true));
  EXPECT_TRUE(holder->hitTestPoint(150, 50, true));

  // Strokes count; an open path's fill is closed for the test; even-odd leaves a hole.
  auto s = std::make_shared<rt::Shape>();
  s->graphics().lineStyle(6, 0);
  s->graphics().moveTo(0, 200);
  s->graphics().lineTo(100, 200);
  s->graphics().lineStyle();
  s->graphics().beginFill(0);
  s->graphics().drawRect(0, 300, 100, 100);
  // Both rectangles belong to one fill. (10, 310) lies in the outer one only and counts as filled;
  // (50, 350) lies in both, an even count, and so falls in the hole.
  s->graphics().drawRect(25, 325, 50, 50);
  s->graphics().endFill();
  stage->addChild(s);
  // A stroke 6 thick around y = 200 reaches from 197 to 203, so 202 hits and 205 misses.
  EXPECT_TRUE(s->hitTestPoint(50, 202, true));
  EXPECT_FALSE(s->hitTestPoint(50, 205, true));
  EXPECT_TRUE(s->hitTestPoint(10, 310, true));
  EXPECT_FALSE(s->hitTestPoint(50, 350, true));
}

class PickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    stage = std::make_shared<rt::Stage>();
    stage->setName("stage");
  }
  // Takes stage coordinates. A spot with nothing on it yields "stage" and not "null", because the
  // stage itself is the last resort.
  std::string at(double x, double y) { return nameOf(stage->hitTarget({x, y})); }
  std::shared_ptr<rt::Stage> stage;
};

TEST_F(PickTest, FrontmostVisibleEnabledObjectWins) {
  auto back = boxSprite("back", 0, 0, 100, 100);
  auto front = boxSprite("front", 50, 0, 100, 100);
  stage->addChild(back);
  stage->addChild(front);
  // Back covers x from 0 to 100 and front from 50 to 150. They overlap at 75, where the child
  // added later wins.
  EXPECT_EQ(at(75, 50), "front");
  EXPECT_EQ(at(25, 50), "back");
  EXPECT_EQ(at(500, 500), "stage");
  front->setVisible(false);
  EXPECT_EQ(at(75, 50), "back");
  front->setVisible(true);
  front->setMouseEnabled(false);  // its own drawing lets presses through
  EXPECT_EQ(at(75, 50), "back");
}

TEST_F(PickTest, DisabledContainerDrawingFallsThroughButAnEnabledAncestorClaimsIt) {
  auto button = boxSprite("button", 0, 0, 100, 100);
  stage->addChild(button);

  // A pointer-disabled overlay with a plain shape in front of the button.
  auto overlay = std::make_shared<rt::Sprite>();
  overlay->setName("overlay");
  overlay->setMouseEnabled(false);
  overlay->addChild(disc(50, 50, 40));
  stage->addChild(overlay);
  // The stage is an enabled ancestor of the overlay too, but it does not claim the press while an
  // enabled object further back is hit.
  EXPECT_EQ(at(50, 50), "button");

  // A button whose artwork is a nested, pointer-disabled container: the button takes the press.
  auto prop = std::make_shared<rt::Sprite>();
  prop->setName("prop");
  prop->setX(200);
  auto art = std::make_shared<rt::Sprite>();
  art->setName("art");
  art->setMouseEnabled(false);
  art->addChild(disc(50, 50, 40));
  prop->addChild(art);
  stage->addChild(prop);
  // The disc's centre lands at 200 + 50 = 250. Neither the shape nor its disabled container can be
  // the target, so the press goes up to the nearest enabled ancestor.
  EXPECT_EQ(at(250, 50), "prop");
  EXPECT_EQ(at(205, 5), "stage");  // inside the bounds, outside the drawing
}

TEST_F(PickTest, MouseChildrenOffMakesTheContainerTheTarget) {
  auto panel = boxSprite("panel", 0, 0, 200, 200);
  auto child = boxSprite("child", 10, 10, 50, 50);
  panel->addChild(child);
  stage->addChild(panel);
  EXPECT_EQ(at(20, 20), "child");
  // The child still provides a hit at this point, but the panel is now reported in its place.
  panel->setMouseChildren(false);
  EXPECT_EQ(at(20, 20), "panel");
  // Both switches off: the whole panel is transparent.
  panel->setMouseEnabled(false);
  EXPECT_EQ(at(20, 20), "stage");
}

// Ignores every attempt to change the switch, which shows that the setter is virtual and that
// picking follows the resulting state, not the call.
class AlwaysEnabled : public rt::Sprite {
 public:
  void setMouseEnabled(bool) override {}
};

TEST_F(PickTest, PointerSetterCanBeANoOp) {
  auto plane = std::make_shared<AlwaysEnabled>();
  plane->setName("plane");
  plane->graphics().beginFill(0);
  plane->graphics().drawRect(0, 0, 10, 10);
  plane->setMouseEnabled(false);
  stage->addChild(plane);
  // The flag keeps its initial value of true because the override never passes the call on to the
  // base class.
  EXPECT_TRUE(plane->mouseEnabled());
  EXPECT_EQ(at(5, 5), "plane");
}

TEST_F(PickTest, HiddenHitAreaDefinesTheRegion) {
  auto button = std::make_shared<rt::Sprite>();
  button->setName("button");
  button->addChild(disc(10, 10, 10));  // small artwork
  auto area = boxSprite("area", 0, 0, 100, 100);
  area->setVisible(false);
  area->setMouseEnabled(false);
  button->addChild(area);
  // The area replaces the artwork as the region that reacts: (90, 90) is far outside the disc of
  // radius 10 but inside the 100 by 100 area. Being hidden and pointer-disabled does not stop the
  // area from serving this purpose.
  button->setHitArea(area);
  stage->addChild(button);
  EXPECT_EQ(at(90, 90), "button");
  EXPECT_EQ(at(150, 90), "stage");
}

TEST_F(PickTest, MasksAndScrollRectsClipThePointer) {
  auto masked = boxSprite("masked", 0, 0, 100, 100);
  auto m = disc(0, 0, 30);
  stage->addChild(m);
  stage->addChild(masked);
  masked->setMask(m);
  // (10, 10) is about 14 from the mask's centre, within its radius of 30, while (80, 80) is on the
  // masked drawing but about 113 away.
  EXPECT_EQ(at(10, 10), "masked");
  EXPECT_EQ(at(80, 80), "stage");  // the mask itself takes nothing either

  auto scrolled = boxSprite("scrolled", 0, 0, 100, 100);
  scrolled->setX(200);
  // Content from x = 50 to 70 shows at stage x = 200 to 220, so a stage x maps to content by
  // subtracting 150.
  scrolled->setScrollRect(rt::Rectangle{50, 0, 20, 20});
  stage->addChild(scrolled);
  EXPECT_EQ(at(210, 10), "scrolled");  // content (60, 10)
  EXPECT_EQ(at(230, 10), "stage");     // content (80, 10): drawn, but clipped
}

TEST_F(PickTest, ObjectsUnderPointRearmostFirst) {
  auto group = std::make_shared<rt::Sprite>();
  group->setName("group");
  auto b1 = std::make_shared<rt::Sprite>();
  b1->setName("b1");
  auto s1 = disc(50, 50, 50);
  s1->setName("s1");
  b1->addChild(s1);
  auto s2 = disc(50, 50, 10);
  s2->setName("s2");
  auto far = disc(500, 500, 10);
  far->setName("far");
  group->addChild(b1);
  group->addChild(s2);
  group->addChild(far);
  stage->addChild(group);
  std::vector<std::string> names;
  for (const auto& o : group->getObjectsUnderPoint({50, 50})) names.push_back(o->name());
  // The list names the objects whose own drawing is hit, not the containers around them. It runs
  // from back to front, so b1's shape precedes s2, and "far" is left out because it does not reach
  // the point.
  EXPECT_EQ(names, (std::vector<std::string>{"s1", "s2"}));
  EXPECT_EQ(group->getObjectsUnderPoint({50, 50}).front()->parent()->name(), "b1");
}

}  // namespace
