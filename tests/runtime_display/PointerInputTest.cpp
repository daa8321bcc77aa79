/*
 * Drives a headless stage with mouse, touch and keyboard input and compares the events that
 * objects receive with an expected trace. The fixture puts two square buttons on the stage, and
 * its record helpers append a line for each event to a shared trace, so the order of events is
 * checked as well as their content. Tests clear the trace between steps to look at one step at a
 * time. The last tests use a driver of their own to check the clock, timers and collected log
 * lines.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/base/Log.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/events/Timer.h"
#include "runtime/events/TouchEvent.h"
#include "runtime/headless/HeadlessDriver.h"

namespace {

using rt::Event;
using Trace = std::vector<std::string>;

// The filled 100 by 100 square gives the sprite an area the pointer can hit. In the fixture a
// covers x from 0 to 100 and b from 200 to 300, with bare stage between them.
std::shared_ptr<rt::Sprite> button(const std::string& name, double x, double y) {
  auto s = std::make_shared<rt::Sprite>();
  s->setName(name);
  s->setX(x);
  s->setY(y);
  s->graphics().beginFill(0xFF0000);
  s->graphics().drawRect(0, 0, 100, 100);
  return s;
}

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    driver.stage().setName("stage");
    a = button("a", 0, 0);
    b = button("b", 200, 0);
    driver.stage().addChild(a);
    driver.stage().addChild(b);
  }
  // Logs "<type>@<object>" on an object for the given types (at target phase only).
  void record(rt::DisplayObject& o, std::initializer_list<const char*> types) {
    for (const char* t : types) {
      o.addEventListener(t, [this, &o](Event& e) {
        // Events that bubble up from a child also reach this listener; without this check one
        // press on a would be logged for the stage too.
        if (e.target() != &o) return;
        std::string line = e.type() + "@" + o.name();
        if (auto* m = e.as<rt::MouseEvent>()) {
          // Coordinates are in the listening object's own space and cut to whole numbers: stage x
          // 250 is 50 on b, which sits at x 200.
          line += "(" + std::to_string(int(m->localX)) + "," + std::to_string(int(m->localY)) + ")";
        }
        if (auto* t2 = e.as<rt::TouchEvent>()) {
          line += "#" + std::to_string(t2->touchPointID) + (t2->isPrimaryTouchPoint ? "p" : "");
        }
        trace.push_back(line);
      });
    }
  }
  void recordMouse(rt::DisplayObject& o) {
    record(o, {"mouseDown", "mouseUp", "click", "rollOut", "rollOver", "mouseMove"});
  }
  void recordTouch(rt::DisplayObject& o) {
    record(o, {"touchBegin", "touchEnd", "touchTap", "touchRollOut", "touchMove"});
  }

  rt::HeadlessDriver driver;
  std::shared_ptr<rt::Sprite> a, b;
  Trace trace;
};

TEST_F(InputTest, MousePressReleaseClickAndRolls) {
  recordMouse(*a);
  recordMouse(*b);
  recordMouse(driver.stage());
  driver.tap(10, 20);
  // Rolls reach every object of the chain that the pointer enters, outermost first.
  EXPECT_EQ(trace, (Trace{"rollOver@stage(10,20)", "rollOver@a(10,20)", "mouseDown@a(10,20)",
                          "mouseUp@a(10,20)", "click@a(10,20)"}));
  trace.clear();
  driver.press(50, 50);
  // The roll-out is reported in a's space even though the pointer has left it, hence (250,50),
  // while b sees the same point as (50,50).
  driver.move(250, 50);
  driver.release(250, 50);  // released over another object: no click
  EXPECT_EQ(trace, (Trace{"mouseDown@a(50,50)", "rollOut@a(250,50)", "rollOver@b(50,50)",
                          "mouseMove@b(50,50)", "mouseUp@b(50,50)"}));
  trace.clear();
  driver.move(500, 500);
  driver.leave();
  // The stage was under the pointer all along: no roll-over for it, one roll-out at the end.
  EXPECT_EQ(trace, (Trace{"rollOut@b(300,500)", "mouseMove@stage(500,500)", "rollOut@stage(0,0)"}));
}

TEST_F(InputTest, TouchModeWithTouchIdsAndThePrimaryPointAsMouse) {
  driver.setInputMode(rt::InputMode::Touch);
  record(*a, {"touchBegin", "touchEnd", "touchTap", "touchRollOut", "mouseDown", "mouseUp", "click",
              "rollOut"});
  record(*b, {"touchBegin", "touchEnd", "touchTap", "mouseDown", "mouseUp"});
  driver.press(10, 10, 7);
  // Finger 7 went down first and is still held, so it alone is primary and also produces mouse
  // events. Finger 8 gives b touch events without the "p" mark and no mouseDown.
  driver.press(210, 10, 8);  // a second finger: touch events only
  driver.release(210, 10, 8);
  driver.move(150, 10, 7);  // the first finger leaves a
  // x 150 lies between the buttons, so this release goes to the stage, which is not recorded here;
  // a gets no touchEnd, tap or click.
  driver.release(150, 10, 7);
  EXPECT_EQ(trace, (Trace{"touchBegin@a#7p", "mouseDown@a(10,10)", "touchBegin@b#8", "touchEnd@b#8",
                          "touchTap@b#8", "touchRollOut@a#7p", "rollOut@a(150,10)"}));
  trace.clear();
  // Lifting the finger takes the touch point away, so the tap ends with a touchRollOut although
  // nothing moved.
  driver.tap(20, 20, 9);  // a new first finger is primary again
  EXPECT_EQ(trace, (Trace{"touchBegin@a#9p", "mouseDown@a(20,20)", "touchEnd@a#9p", "touchTap@a#9p",
                          "mouseUp@a(20,20)", "click@a(20,20)", "touchRollOut@a#9p"}));
}

TEST_F(InputTest, ImmediateStopKeepsAPressFromLaterListenersAndContainers) {
  auto holder = std::make_shared<rt::Sprite>();
  holder->setName("holder");
  driver.stage().addChild(holder);
  // This moves a from the stage into holder, so a press on it would normally bubble through
  // holder.
  holder->addChild(a);
  a->addEventListener("mouseDown", [this](Event& e) {
    trace.push_back("first");
    e.stopImmediatePropagation();
  });
  a->addEventListener("mouseDown", [this](Event&) { trace.push_back("second"); });
  holder->addEventListener("mouseDown", [this](Event&) { trace.push_back("holder"); });
  driver.press(10, 10);
  EXPECT_EQ(trace, (Trace{"first"}));
}

TEST_F(InputTest, KeysGoToTheFocusOrTheStage) {
  // The casts give both list entries the same pointer type, which the loop's braced list needs.
  for (rt::DisplayObject* o : {static_cast<rt::DisplayObject*>(&driver.stage()),
                               static_cast<rt::DisplayObject*>(a.get())}) {
    o->addEventListener("keyDown", [this, o](Event& e) {
      trace.push_back(o->name() + ":" + std::to_string(e.as<rt::KeyboardEvent>()->keyCode) +
                      (e.target() == o ? "" : "(bubbled)"));
    });
  }
  driver.keyDown(rt::KeyboardEvent::LEFT);
  driver.stage().setFocus(a.get());
  driver.key(rt::KeyboardEvent::RIGHT);
  // Focus was still set to a, but the next key goes straight to the stage as its target, with no
  // "(bubbled)" mark.
  driver.stage().removeChild(a.get());  // a focus off the stage no longer counts
  driver.keyDown(rt::KeyboardEvent::UP);
  EXPECT_EQ(trace, (Trace{"stage:37", "a:39", "stage:39(bubbled)", "stage:38"}));
}

TEST_F(InputTest, InputDuringAFrameWaitsForTheFrameToEnd) {
  recordMouse(*a);
  driver.stage().addEventListener(Event::ENTER_FRAME, [this](Event&) {
    trace.push_back("enterFrame");
    // The size check limits the press to the first enterFrame. The press is held back until
    // exitFrame has been sent, so its events come last in the trace.
    if (trace.size() == 1) driver.press(10, 10);
  });
  driver.stage().addEventListener(Event::EXIT_FRAME,
                                  [this](Event&) { trace.push_back("exitFrame"); });
  driver.frame();
  EXPECT_EQ(trace, (Trace{"enterFrame", "exitFrame", "rollOver@a(10,10)", "mouseDown@a(10,10)"}));
}

TEST_F(InputTest, DraggingFollowsThePointerWithinBounds) {
  driver.press(10, 10);
  // Without centring, the drag keeps the grab offset of (10,10): moving to x 60 gives 50. Bounds
  // of zero height pin y to 0, and x 400 would give 390 but is held at the right edge, 150.
  a->startDrag(false, rt::Rectangle(0, 0, 150, 0));
  driver.move(60, 80);
  EXPECT_DOUBLE_EQ(a->x(), 50);
  EXPECT_DOUBLE_EQ(a->y(), 0);
  driver.move(400, 10);
  EXPECT_DOUBLE_EQ(a->x(), 150);
  a->stopDrag();
  driver.move(10, 10);
  EXPECT_DOUBLE_EQ(a->x(), 150);
}

TEST_F(InputTest, ObjectsKnowThePointerInTheirOwnSpace) {
  // The pointer is 60 stage units right of b's origin; doubled width halves that to 30, while y is
  // unscaled.
  b->setScaleX(2);
  driver.move(260, 30);
  EXPECT_DOUBLE_EQ(b->mouseX(), 30);
  EXPECT_DOUBLE_EQ(b->mouseY(), 30);
  a->addEventListener("mouseDown", [this](Event& e) {
    EXPECT_EQ(e.targetAs<rt::Sprite>(), a.get());
    EXPECT_EQ(e.targetAs<rt::Stage>(), nullptr);
    trace.push_back("down");
  });
  driver.press(10, 10);
  EXPECT_EQ(trace, (Trace{"down"}));
}

TEST_F(InputTest, HandCursorOverButtonModeSprites) {
  a->setButtonMode(true);
  driver.move(10, 10);
  EXPECT_TRUE(driver.stage().handCursor());
  // The cursor changes at once, with no pointer move in between.
  a->setUseHandCursor(false);
  EXPECT_FALSE(driver.stage().handCursor());
  driver.move(210, 10);
  EXPECT_FALSE(driver.stage().handCursor());
}

TEST(HeadlessDriver, FramesMoveTheClockAndRunTimersBetweenFrames) {
  rt::HeadlessDriver driver(1024, 768, 25);
  Trace trace;
  // At 25 frames a second each step is 40 ms. The timer is due at 100 but runs at 120, since the
  // clock moves a whole step and due timers run just before that step's frame. At 50 frames a
  // second the step becomes 20 ms, giving 140 and 160.
  rt::Timer t(100, 1,
              [&] { trace.push_back("timer@" + std::to_string(int(rt::clock().nowMs()))); });
  t.start();
  driver.stage().addEventListener(Event::ENTER_FRAME, [&](Event&) {
    trace.push_back("frame@" + std::to_string(int(rt::clock().nowMs())));
  });
  driver.frames(3);
  driver.stage().setFrameRate(50);  // takes effect for the next frame
  driver.frames(2);
  EXPECT_EQ(trace,
            (Trace{"frame@40", "frame@80", "timer@120", "frame@120", "frame@140", "frame@160"}));
  trace.clear();
  // The run covers at least the time asked for in whole frames: 50 ms at 20 ms each takes three,
  // from 160 to 220.
  driver.runFor(50);
  EXPECT_EQ(trace, (Trace{"frame@180", "frame@200", "frame@220"}));
}

TEST(HeadlessDriver, CollectsDebugLines) {
  // The driver gathers lines from the global debugLog() in order, with no call to attach it.
  rt::HeadlessDriver driver;
  rt::debugLog("exp Connected");
  rt::debugLog("EXTERNAL_URL: x");
  EXPECT_TRUE(driver.logContains("exp Connected"));
  EXPECT_EQ(driver.logLines(), (Trace{"exp Connected", "EXTERNAL_URL: x"}));
  driver.clearLog();
  EXPECT_TRUE(driver.logLines().empty());
}

}  // namespace
