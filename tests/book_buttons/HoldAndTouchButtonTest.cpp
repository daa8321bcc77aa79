// The press-and-hold prop and the skinned touch button.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ButtonFixture.h"
#include "runtime/display/Sprite.h"
#include "view/buttons/ClickAndHold.h"
#include "view/buttons/SimpleTouchButton.h"

namespace buttons_test {
namespace {

// Drives two touch controls through simulated pointer input and checks them against an ordered
// trace of sounds, callbacks and events. The hold tests build a looping clip, put it on the stage
// and let one frame pass before pressing. They then end the hold in different ways and compare
// trace, frame and play state. The touch button tests give a button a drawn skin and check how its
// active flag governs opacity and whether a press reaches the page beneath. They also cover slide
// targets, pixel rounding and skin replacement.
class HoldTest : public ButtonFixture {
 protected:
  // Eight frames from the rest frame 1; the last frame's repeat() loops from frame 2.
  std::shared_ptr<ClickAndHold> hold() {
    TimelineBuilder b(8);
    b.rect("art", 1, 8, 0, 0, 100, 100)
        .script(1, [](rt::MovieClip& c) { dynamic_cast<CoreButton&>(c).setSounds({"hum"}, "m13"); })
        .repeatAt(8);
    auto p = std::make_shared<ClickAndHold>(b.build());
    p->touchBegin = [this](ClickAndHold&) { trace.push_back("begin"); };
    p->touchEnd = [this](ClickAndHold&) { trace.push_back("end"); };
    stage().addChild(p);
    // The frame 1 script that sets the sound list runs in this tick, so a press made before it
    // would find no "hum" to play.
    frames(1);
    return p;
  }
};

TEST_F(HoldTest, HoldLoopsUntilReleasedOverThePropOrLeftOrTheWindowIsLeft) {
  struct Case {
    const char* what;
    std::function<void(rt::HeadlessDriver&)> end;
  };
  const std::vector<Case> cases = {
      {"release over it", [](rt::HeadlessDriver& d) { d.release(50, 50); }},
      {"slide off it", [](rt::HeadlessDriver& d) { d.move(500, 500); }},
      {"leave the window", [](rt::HeadlessDriver& d) { d.leave(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Takes the previous case's prop off the stage, so that the press reaches only the new one.
    // The trace is cleared after this and after hold(), which drops anything the removal or the
    // setup recorded.
    clear(stage());
    auto p = hold();
    trace.clear();
    driver->press(50, 50);
    EXPECT_EQ(trace, (Trace{"play hum@m13", "begin"}));
    std::vector<int> seen;
    for (int i = 0; i < 10; ++i) {
      frames(1);
      seen.push_back(p->currentFrame());
    }
    // Frame 8's repeat() goes on at frame 2, so the hold loops over 2 .. 8.
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 6, 7, 2, 3, 4, 5}));
    c.end(*driver);
    EXPECT_EQ(trace, (Trace{"play hum@m13", "begin", "stop hum@m13", "end"}));
    EXPECT_EQ(p->currentFrame(), 1);
    EXPECT_FALSE(p->isPlaying());
    // The end is reported once; the prop waits for a new press.
    driver->move(50, 50);
    driver->move(600, 600);
    driver->release(600, 600);
    EXPECT_EQ(trace.size(), 4u);
  }
}

// With dispatch off the press still reaches touchBegin, but no sound starts, the timeline stays
// still and the release reports no touchEnd.
TEST_F(HoldTest, DispatchFalseOnlyCallsTouchBegin) {
  auto p = hold();
  p->dispatch = false;
  trace.clear();
  driver->press(50, 50);
  driver->release(50, 50);
  EXPECT_EQ(trace, (Trace{"begin"}));
  EXPECT_FALSE(p->isPlaying());
}

TEST_F(HoldTest, RemovedDuringAHoldWaitsForANewPress) {
  auto p = hold();
  driver->press(50, 50);
  trace.clear();
  stage().removeChild(p);
  // Removal silences the loop but does not report touchEnd, so an owner that waits for "end" gets
  // none in this case.
  EXPECT_EQ(trace, (Trace{"stop hum@m13"}));
  stage().addChild(p);
  EXPECT_EQ(p->currentFrame(), 1);
  EXPECT_FALSE(p->isPlaying());
  // The pointer was never released, yet sliding off adds nothing to the trace, because the removal
  // already ended the hold.
  driver->move(500, 500);
  EXPECT_EQ(trace, (Trace{"stop hum@m13"}));
  driver->press(50, 50);
  EXPECT_EQ(trace, (Trace{"stop hum@m13", "play hum@m13", "begin"}));
}

TEST_F(HoldTest, PressBubblingFromAChildIsIgnored) {
  auto p = hold();
  auto child = std::make_shared<rt::Sprite>();
  child->graphics().beginFill(0x00ff00);
  child->graphics().drawRect(0, 0, 20, 20);
  p->addChild(child);
  trace.clear();
  // The child covers 0 to 20 in both directions, so (10, 10) hits the child while (50, 50) hits
  // the prop's own art.
  driver->press(10, 10);
  EXPECT_EQ(trace, Trace{});
  driver->press(50, 50);
  EXPECT_EQ(trace, (Trace{"play hum@m13", "begin"}));
}

TEST_F(HoldTest, HandCursorOnlyWithTheMouse) {
  auto p = hold();
  EXPECT_TRUE(p->buttonMode());
  // The prop is off the stage while the touch flag changes, so this checks the cursor after a
  // fresh add, not a switch while it is shown.
  stage().removeChild(p);
  InteractiveParams::setTouchEnabled(true);
  stage().addChild(p);
  EXPECT_FALSE(p->buttonMode());
}

class TouchButtonTest : public ButtonFixture {
 protected:
  std::shared_ptr<SimpleTouchButton> skinned() {
    auto b = std::make_shared<SimpleTouchButton>();
    // The skin comes from a factory that builds a new shape on each call. Its 100 by 100 fill
    // gives the presses at (50, 50) something to hit.
    b->setSkinClass([] {
      auto s = std::make_shared<rt::Shape>();
      s->graphics().beginFill(0x3366ff);
      s->graphics().drawRect(0, 0, 100, 100);
      return s;
    });
    b->onTapFunction = [this](CoreTapButton&) { trace.push_back("tap"); };
    return b;
  }
};

TEST_F(TouchButtonTest, ActiveShowsAtFullOpacityAndTakesPresses) {
  auto page = std::make_shared<rt::Sprite>();
  // The page hears a press only when the button lets it through, so "page" in the trace means the
  // button did not take it.
  page->addEventListener(InteractiveParams::DOWN, [this](rt::Event&) { trace.push_back("page"); });
  stage().addChild(page);
  auto b = skinned();
  // Inactive from construction: added, it takes nothing and the press travels on.
  page->addChild(b);
  EXPECT_DOUBLE_EQ(b->alpha(), 0.3);
  EXPECT_FALSE(b->dispatch);
  driver->press(50, 50);
  EXPECT_EQ(trace, (Trace{"page"}));

  trace.clear();
  b->setActive(true);
  EXPECT_DOUBLE_EQ(b->alpha(), 1.0);
  driver->press(50, 50);
  // No "page" follows "tap": an active button stops the press from travelling on.
  EXPECT_EQ(trace, (Trace{"tap"}));

  // Taken off the tree it becomes inactive; the owner sets it again before the next add.
  page->removeChild(b);
  EXPECT_FALSE(b->isActive());
  page->addChild(b);
  trace.clear();
  driver->press(50, 50);
  EXPECT_EQ(trace, (Trace{"page"}));
}

TEST_F(TouchButtonTest, ShowChoosesTheSlideTargetAndTheActiveFlag) {
  auto b = skinned();
  b->startPosition(-200, 700);
  b->endPosition(40, 700);
  // There is no slide target until the first setShow() call; setting the two positions alone does
  // not choose one.
  EXPECT_FALSE(b->tweenTo.has_value());
  b->setShow(true);
  EXPECT_EQ(b->tweenTo, b->end);
  EXPECT_TRUE(b->isActive());
  EXPECT_DOUBLE_EQ(b->alpha(), 1.0);
  b->setShow(false);
  EXPECT_EQ(b->tweenTo, b->start);
  EXPECT_FALSE(b->isActive());
  EXPECT_DOUBLE_EQ(b->alpha(), 0.3);  // at once, also while the owner slides it out
}

TEST_F(TouchButtonTest, PositionsAreWholePixels) {
  auto b = skinned();
  b->setX(5);
  // Passing false stores the start point but leaves the button where it is, so x stays 5. Without
  // that argument the button moves there too.
  b->startPosition(1024.7, 700, false);
  EXPECT_EQ(b->start, rt::Point(1024, 700));
  EXPECT_EQ(b->x(), 5);
  b->startPosition(10.9, -20.5);
  EXPECT_EQ(b->x(), 10);
  // Fractions are cut towards zero, not rounded down: -20.5 becomes -20, where a floor would give
  // -21.
  EXPECT_EQ(b->y(), -20);
  b->endPosition(3.99, 4.01);
  EXPECT_EQ(b->end, rt::Point(3, 4));
}

TEST_F(TouchButtonTest, NewSkinReplacesTheOld) {
  auto b = skinned();
  // Holding this pointer keeps the old skin alive after the swap, so its cleared parent can still
  // be checked.
  auto first = b->skinClip();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->parent(), b.get());
  b->setSkinClass([] { return std::make_shared<rt::Sprite>(); });
  EXPECT_EQ(first->parent(), nullptr);
  EXPECT_EQ(b->numChildren(), 1);
  EXPECT_EQ(b->skinClip()->parent(), b.get());
}

}  // namespace
}  // namespace buttons_test
