/*
 * Tweens properties of display objects by name, with time moved by hand. A test starts a tween
 * with DisplayTween::to, then calls frame, which advances the clock and runs the between-frames
 * work in which tweens write their values. The clock and the live tweens are shared by the whole
 * process, so the fixture installs a new clock before a test and kills leftover tweens after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/Clock.h"
#include "runtime/tween/DisplayTween.h"
#include "runtime/tween/Ease.h"
#include "runtime/tween/Tween.h"

namespace {

using rt::DisplayTween;
using rt::Tween;

class DisplayTweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock_ = std::make_shared<rt::ManualClock>();
    rt::setClock(clock_);
  }
  void TearDown() override {
    Tween::killAll();
    rt::runBetweenFrames();
    rt::setClock(std::make_shared<rt::ManualClock>());
  }
  void frame(double ms) {
    clock_->advance(ms);
    rt::runBetweenFrames();
  }
  std::shared_ptr<rt::ManualClock> clock_;
};

TEST_F(DisplayTweenTest, NamedPropertiesMoveTheObject) {
  auto s = std::make_shared<rt::Sprite>();
  s->setX(10);
  s->setAlpha(1);
  rt::TweenOptions o;
  o.ease = rt::Ease::linear;
  // layouts becomes 1.0 at half time only if onUpdate runs after the setters of the same run:
  // position must already be 0.5 when it is doubled.
  double layouts = 0;
  double position = 0;
  o.onUpdate = [&] { layouts = position * 2; };
  DisplayTween::to(
      *s, 1.0,
      {{"x", 110}, {"y", -40}, {"alpha", 0}, {"rotation", 90}, {"scaleX", 3}, {"scaleY", 0.5}}, o,
      {rt::TweenProperty{"position", [&] { return position; }, [&](double v) { position = v; }, 1.0,
                         std::nullopt}});
  EXPECT_TRUE(Tween::isTweening(s.get()));
  // Half of a linear second: x, from 10 to 110, stands at 60, and scaleY, from 1 to 0.5, at 0.75.
  frame(500);
  EXPECT_NEAR(s->x(), 60, 1e-9);
  EXPECT_NEAR(s->y(), -20, 1e-9);
  EXPECT_NEAR(s->alpha(), 0.5, 1e-9);
  EXPECT_NEAR(s->rotation(), 45, 1e-9);
  EXPECT_NEAR(s->scaleX(), 2, 1e-9);
  EXPECT_NEAR(s->scaleY(), 0.75, 1e-9);
  EXPECT_NEAR(layouts, 1.0, 1e-9);
  Tween::killTweensOf(s.get());
  frame(1000);
  EXPECT_NEAR(s->x(), 60, 1e-9);
}

TEST_F(DisplayTweenTest, UnknownNameThrows) {
  rt::Sprite s;
  // The good name comes first, yet no tween may be left behind by the throw.
  EXPECT_THROW(DisplayTween::to(s, 1.0, {{"x", 1}, {"colour", 2}}), std::invalid_argument);
  EXPECT_FALSE(Tween::isTweening(&s));
}

TEST_F(DisplayTweenTest, WidthTweenScalesTheDrawing) {
  auto box = std::make_shared<rt::Shape>();
  box->graphics().beginFill(0);
  box->graphics().drawRect(0, 0, 50, 20);
  DisplayTween::to(*box, 0.2, {{"width", 100}});
  frame(300);
  // The drawing is 50 wide, so a width of 100 is reached through scaleX 2.
  EXPECT_NEAR(box->width(), 100, 1e-6);
  EXPECT_NEAR(box->scaleX(), 2, 1e-6);
}

TEST_F(DisplayTweenTest, AnObjectDroppedWhileTweenedIsLeftAlone) {
  auto s = std::make_shared<rt::Sprite>();
  bool done = false;
  rt::TweenOptions o;
  o.onComplete = [&] { done = true; };
  DisplayTween::to(*s, 0.5, {{"x", 100}}, o);
  frame(100);
  s.reset();  // the tween holds it weakly
  // These frames fall at 200 ms, inside the tween, and at 600 ms, past its end: completion still
  // comes with no object left to move.
  frame(100);
  frame(400);
  EXPECT_TRUE(done);
}

}  // namespace
