// The button base and the tap button: the fixed order of a press, propagation, the enabled and
// dispatch switches, the hit area and the sound requests with their answer.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ButtonFixture.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/MouseEvent.h"
#include "view/buttons/CoreTapButton.h"

namespace buttons_test {
namespace {

// Makes inherited members of the tap button callable from the tests, which draw small buttons in
// code, put them on a page and drive them with the headless pointer. Callbacks, button events,
// presses that get as far as the page and sound requests all write to one trace, so comparing it
// whole checks the order and also that nothing else happened. A press that ends at the bare stage
// leaves no line.
class TestButton : public CoreTapButton {
 public:
  using CoreButton::activateHitArea;
  using CoreButton::playSound;
  using CoreButton::sound;
  using CoreButton::stopAllSounds;
  using CoreButton::stopSound;
  using CoreTapButton::CoreTapButton;
};

class CoreButtonTest : public ButtonFixture {
 protected:
  // A button drawn as a square of the given size at (0, 0), named, tracing its callbacks.
  std::shared_ptr<TestButton> button(const std::string& name, double size = 100,
                                     std::shared_ptr<const rt::Timeline> t = nullptr) {
    // The size counts only for the default one-frame square; a timeline passed in brings its own
    // drawing.
    auto b = std::make_shared<TestButton>(
        t ? t : TimelineBuilder(1).rect("art", 1, 1, 0, 0, size, size).build());
    b->setName(name);
    b->onTapFunction = [this](CoreTapButton& self) { trace.push_back("tap " + self.name()); };
    b->onUpFunction = [this](CoreTapButton& self) { trace.push_back("up " + self.name()); };
    return b;
  }
  // A page container on the stage that traces the presses and button events reaching it.
  std::shared_ptr<rt::Sprite> page() {
    auto p = std::make_shared<rt::Sprite>();
    // Listens for the mouse press only, so in touch mode a "page press" stands for the mouse event
    // that comes along with the touch.
    p->addEventListener(rt::MouseEvent::MOUSE_DOWN,
                        [this](rt::Event&) { trace.push_back("page press"); });
    // Button events have to travel up the display tree to be seen here; the button's name tells
    // which of two nested buttons sent them.
    p->addEventListener(GameButtonEvent::BUTTON_CLICKED, [this](rt::Event& e) {
      auto& b = static_cast<GameButtonEvent&>(e);
      trace.push_back("event " + b.id + " " + b.button->name());
    });
    stage().addChild(p);
    return p;
  }
};

TEST_F(CoreButtonTest, ButtonInsideAButtonStopsThePressUnlessItPropagates) {
  struct Case {
    bool innerPropagates, innerBubbles, outerPropagates;
    Trace expected;
  };
  const Trace inner = {"tap inner", "event down inner"};
  const Trace both = {"tap inner", "event down inner", "tap outer", "event down outer"};
  Trace all = both;
  all.push_back("page press");
  // One flag on the inner button, either propagateEvents or bubbles, lets the press through to the
  // outer one. Only when the outer button propagates too does the page get it, and then last.
  const std::vector<Case> cases = {
      {false, false, false, inner},
      {true, false, false, both},
      {false, true, false, both},
      {true, false, true, all},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.innerPropagates) + std::to_string(c.innerBubbles) +
                 std::to_string(c.outerPropagates));
    trace.clear();
    // Removes the page of the previous case, which would otherwise stay on the stage beneath the
    // new one.
    clear(stage());
    auto p = page();
    auto outer = button("outer", 200);
    auto in = button("inner");
    outer->addChild(in);
    p->addChild(outer);
    // The flags are set after the buttons are on the stage, so they have to be read when the press
    // arrives and not when the listeners are added.
    in->propagateEvents = c.innerPropagates;
    in->bubbles = c.innerBubbles;
    outer->propagateEvents = c.outerPropagates;
    // The point lies in the inner square of 100 and also in the outer one of 200, with the inner
    // one on top.
    driver->press(50, 50);
    EXPECT_EQ(trace, c.expected);
  }
}

TEST_F(CoreButtonTest, CallbackRunsBeforeTheEventAndDispatchFalseSendsNone) {
  auto p = page();
  auto b = button("b");
  p->addChild(b);
  driver->tap(50, 50);
  EXPECT_EQ(trace, (Trace{"tap b", "event down b", "up b", "event up b"}));
  trace.clear();
  b->dispatch = false;
  driver->tap(50, 50);
  // Only the events are gone; both callbacks still run.
  EXPECT_EQ(trace, (Trace{"tap b", "up b"}));
}

TEST_F(CoreButtonTest, PropagateEventsDefaultIsTakenByNewButtons) {
  CoreButton::propagateEventsDefault = true;
  EXPECT_TRUE(button("a")->propagateEvents);
  // The default is static and shared by all buttons, so it goes back to false here. Buttons made
  // earlier keep the value they took.
  CoreButton::propagateEventsDefault = false;
  EXPECT_FALSE(button("b")->propagateEvents);
}

TEST_F(CoreButtonTest, DisabledButtonAddedAgainStopsThePressAndIgnoresIt) {
  auto p = page();
  auto b = button("b");
  p->addChild(b);
  b->setEnabled(false);
  driver->press(50, 50);
  EXPECT_EQ(trace, (Trace{"page press"}));  // no listener: the press travels on

  trace.clear();
  p->removeChild(b);
  // Adding the button to the tree puts its listeners back although it is still disabled, which is
  // why the same press now ends at the button.
  p->addChild(b);
  driver->press(50, 50);
  EXPECT_EQ(trace, Trace{});  // listeners back: stopped, then ignored

  b->setEnabled(true);
  driver->press(50, 50);
  // A single "tap b" also shows that adding the button again and then enabling it did not leave
  // two sets of listeners.
  EXPECT_EQ(trace, (Trace{"tap b", "event down b"}));
}

TEST_F(CoreButtonTest, ReleaseCountsWhereverThePressBegan) {
  auto p = page();
  auto b = button("b");
  b->setX(300);
  p->addChild(b);
  driver->press(50, 50);
  driver->move(350, 50);
  driver->release(350, 50);
  EXPECT_EQ(trace, (Trace{"up b", "event up b"}));  // the press went to the bare stage
}

TEST_F(CoreButtonTest, TouchModeUsesTheTouchNames) {
  // The book's touch setting and the driver's input mode have to agree, and both are set before
  // the button is made and added.
  InteractiveParams::setTouchEnabled(true);
  driver->setInputMode(rt::InputMode::Touch);
  auto p = page();
  auto b = button("b");
  p->addChild(b);
  driver->tap(50, 50);
  // The primary touch point also raises the mouse events; the button takes only the touch ones.
  EXPECT_EQ(trace, (Trace{"tap b", "event down b", "page press", "up b", "event up b"}));
}

TEST_F(CoreButtonTest, SoundListGroupAndRequests) {
  auto b = button("b");
  b->setSoundName("a");
  b->setSoundName("a");
  b->setSoundName("b");
  // The repeated "a" is dropped, so the indexes used below count distinct names.
  EXPECT_EQ(*b->sounds, (std::vector<std::string>{"a", "b"}));
  // An empty group gives "default". The next call shows that a group is put in lower case and that
  // an empty name still takes a slot, here index 3.
  b->sound("", "c");
  EXPECT_EQ(b->soundGroup(), "default");
  b->sound("M03", "");
  EXPECT_EQ(b->soundGroup(), "m03");
  EXPECT_EQ(*b->sounds, (std::vector<std::string>{"a", "b", "c", ""}));

  answers["b"] = 2;
  // A marker value: it stays 7 as long as playSound() returns without making a request.
  b->frameID = 7;
  b->playSound(1);  // off the display tree: nothing
  EXPECT_EQ(trace, Trace{});
  stage().addChild(b);
  b->playSound(5);  // beyond the list
  b->playSound(3);  // an empty slot
  EXPECT_EQ(trace, Trace{});
  EXPECT_EQ(b->frameID, 7);
  b->playSound(1);
  // The answer to the request lands in frameID: 2 for "b" from the table, then 0 for "a", which is
  // not listed there.
  EXPECT_EQ(b->frameID, 2);
  b->playSound(0);
  EXPECT_EQ(b->frameID, 0);
  EXPECT_EQ(trace, (Trace{"play b@m03", "play a@m03"}));

  trace.clear();
  stage().removeChild(b);
  b->stopSound(2);  // also off the display tree
  b->stopSound(9);
  b->stopAllSounds();
  // stopSound(2) gives the first line and index 9 gives none. stopAllSounds() then goes through
  // the list in order and skips the empty slot.
  EXPECT_EQ(trace, (Trace{"stop c@m03", "stop a@m03", "stop b@m03", "stop c@m03"}));

  auto none = button("none");
  stage().addChild(none);
  none->playSound();
  none->stopAllSounds();
  EXPECT_EQ(none->frameID, 0);
  // A button without sound names adds nothing to the four requests from before.
  EXPECT_EQ(trace.size(), 4u);
}

TEST_F(CoreButtonTest, SwitchedOffDuringASegmentStopsAtItsStartAndSendsNoEvents) {
  auto p = page();
  auto b = button(
      "b", 100, TimelineBuilder(10).label("fps45_1", 4).rect("art", 1, 10, 0, 0, 100, 100).build());
  p->addChild(b);
  // With the fixture's FPSParams::max of 45, frameID 1 selects the label "fps45_1" at frame 4, so
  // two frames later the clip is at 6.
  b->frameID = 1;
  ASSERT_TRUE(b->playFrame());
  frames(2);
  EXPECT_EQ(b->currentFrame(), 6);
  b->setActive(false);
  EXPECT_FALSE(b->active());
  // Switching off goes back to the start of the running segment, frame 4, and not to frame 1 of
  // the timeline.
  EXPECT_EQ(b->currentFrame(), 4);
  EXPECT_FALSE(b->isPlaying());
  EXPECT_FALSE(b->playing);
  driver->press(50, 50);
  // The callback still runs on an inactive button; only the event is held back.
  EXPECT_EQ(trace, (Trace{"tap b"}));
}

TEST_F(CoreButtonTest, AreaChildBecomesTheHiddenHitArea) {
  auto p = page();
  auto b = button("b", 100,
                  TimelineBuilder(1)
                      .rect("art", 1, 1, 0, 0, 100, 100)
                      .rect("area", 1, 1, 300, 0, 100, 100)
                      .build());
  p->addChild(b);
  ASSERT_TRUE(b->area);
  EXPECT_FALSE(b->area->visible());
  EXPECT_EQ(b->hitArea(), b->area);
  // The area lies at x 300 to 400, away from the drawing at 0 to 100. It takes the press although
  // it is not visible.
  driver->press(350, 50);
  driver->press(50, 50);  // the drawing no longer takes the pointer: the press goes to the stage
  EXPECT_EQ(trace, (Trace{"tap b", "event down b"}));
}

TEST_F(CoreButtonTest, DisposedButtonIsSilentAndTakesNoPress) {
  auto p = page();
  auto b = button("b");
  b->setSoundName("klik");
  p->addChild(b);
  b->dispose();
  // Disposing asks for a stop of the button's sound even though it was never played.
  EXPECT_EQ(trace, (Trace{"stop klik@default"}));
  EXPECT_FALSE(b->onTapFunction);
  EXPECT_FALSE(b->onUpFunction);
  trace.clear();
  driver->press(50, 50);
  EXPECT_EQ(trace, (Trace{"page press"}));
  p->removeChild(b);
  // Unlike the disabled button, a disposed one does not get its listeners back when it is added
  // again, so this press reaches the page as well.
  p->addChild(b);
  driver->press(50, 50);
  EXPECT_EQ(trace, (Trace{"page press", "page press"}));
}

}  // namespace
}  // namespace buttons_test
