// The prop bases: multi-step props that move on one rest frame per press, one-shot props that
// play one animation per press, and two-state switches.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ButtonFixture.h"
#include "view/buttons/MultiFrameButton.h"
#include "view/buttons/PlayStopButton.h"
#include "view/buttons/TwoFrameButton.h"

namespace buttons_test {
namespace {

class PropBehavioursTest : public ButtonFixture {
 protected:
  void SetUp() override {
    ButtonFixture::SetUp();
    traceButtonEvents();
  }
  template <class T>
  std::shared_ptr<T> prop(std::shared_ptr<const rt::Timeline> t) {
    auto p = std::make_shared<T>(std::move(t));
    p->onTapFunction = [this](CoreTapButton& b) { trace.push_back("tap " + describe(b)); };
    stage().addChild(p);
    frames(1);  // the frame-1 script (sound list, stop) runs in the first frame on the tree
    return p;
  }
  static std::string describe(CoreTapButton& b) {
    if (auto* m = dynamic_cast<MultiFrameButton*>(&b)) return "step " + std::to_string(m->step());
    if (auto* t = dynamic_cast<TwoFrameButton*>(&b)) return "state " + std::to_string(t->state());
    return "at " + std::to_string(b.currentFrame());
  }
  void press() { driver->press(50, 50); }
};

// A multi-step prop with rest frames 1, 3, 5, ... up to `restFrames` of them; the timeline runs
// one frame past the last rest frame and back to frame 1.
TimelineBuilder multiStep(int restFrames) {
  TimelineBuilder b(restFrames * 2);
  b.rect("art", 1, restFrames * 2, 0, 0, 100, 100);
  for (int r = 0; r < restFrames; ++r) b.stopAt(1 + 2 * r);
  return b;
}

TEST_F(PropBehavioursTest, MultiStepRotatesItsSoundListOverSevenPresses) {
  auto b = multiStep(7);
  b.script(1, [](rt::MovieClip& c) {
    dynamic_cast<CoreButton&>(c).setSounds({"a", "a", "a", "a", "a", "a", "b"}, "m07");
  });
  auto p = prop<MultiFrameButton>(b.build());
  Trace sounds;
  for (int i = 1; i <= 8; ++i) {
    SCOPED_TRACE(i);
    trace.clear();
    press();
    ASSERT_EQ(trace.size(), 3u);
    sounds.push_back(trace[0]);
    EXPECT_EQ(trace[1], "tap step " + std::to_string(i + 1));
    EXPECT_EQ(trace[2], "event down");
    frames(2);
    EXPECT_EQ(p->currentFrame(), i % 7 * 2 + 1);
    EXPECT_FALSE(p->isPlaying());
  }
  EXPECT_EQ(sounds, (Trace{"play a@m07", "play a@m07", "play a@m07", "play a@m07", "play a@m07",
                           "play a@m07", "play b@m07", "play a@m07"}));
}

TEST_F(PropBehavioursTest, MultiStepPressWhileMovingHasNoEffect) {
  auto b = multiStep(2);
  b.script(1, [](rt::MovieClip& c) { dynamic_cast<CoreButton&>(c).setSounds({"a"}, "m01"); });
  auto p = prop<MultiFrameButton>(b.build());
  press();
  frames(1);
  trace.clear();
  press();  // the timeline runs: no step, no sound, no callback, no event; the press is stopped
  EXPECT_EQ(trace, Trace{});
  EXPECT_EQ(p->step(), 2);
  frames(1);
  EXPECT_EQ(p->currentFrame(), 3);
  EXPECT_EQ(p->id, 0);  // the one-entry list wrapped
}

TEST_F(PropBehavioursTest, MultiStepCountWrapsAtStepsAndResetsOnFrameOne) {
  struct Case {
    int steps;
    bool resetOnFrameOne;
    Trace taps;
  };
  const std::vector<Case> cases = {
      {-1, false, {"tap step 2", "tap step 3", "tap step 4", "tap step 5"}},
      {2, false, {"tap step 2", "tap step 1", "tap step 2", "tap step 1"}},
      // Three rest frames: the third press runs back to frame 1, whose reset() restarts the count.
      {-1, true, {"tap step 2", "tap step 3", "tap step 4", "tap step 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    clear(stage());
    auto b = multiStep(3);
    const int steps = c.steps;
    b.script(1, [steps](rt::MovieClip& m) { dynamic_cast<MultiFrameButton&>(m).steps = steps; });
    if (c.resetOnFrameOne) {
      b.script(1, [](rt::MovieClip& m) { dynamic_cast<MultiFrameButton&>(m).reset(); });
    }
    prop<MultiFrameButton>(b.build());
    trace.clear();
    for (int i = 0; i < 4; ++i) {
      press();
      frames(2);
    }
    Trace taps;
    for (const auto& t : trace) {
      if (t.rfind("tap", 0) == 0) taps.push_back(t);
    }
    EXPECT_EQ(taps, c.taps);
  }
}

TEST_F(PropBehavioursTest, MultiStepBindsTheAreaOfEachRestFrame) {
  TimelineBuilder b(4);
  b.rect("art", 1, 4, 0, 0, 400, 100)
      .rect("area", 1, 2, 0, 0, 100, 100)
      .rect("area", 3, 4, 300, 0, 100, 100)
      .stopAt(1)
      .stopAt(3);
  auto p = prop<MultiFrameButton>(b.build());
  driver->press(350, 50);
  EXPECT_EQ(trace, Trace{});
  press();
  frames(2);
  EXPECT_EQ(p->currentFrame(), 3);
  trace.clear();
  press();  // the first area is gone
  driver->press(350, 50);
  EXPECT_EQ(trace, (Trace{"tap step 3", "event down"}));
}

TEST_F(PropBehavioursTest, MultiStepOnlyObeysBubbles) {
  auto outer = std::make_shared<rt::Sprite>();
  outer->addEventListener(InteractiveParams::DOWN, [this](rt::Event&) { trace.push_back("page"); });
  stage().addChild(outer);
  for (bool bubbles : {false, true}) {
    SCOPED_TRACE(bubbles);
    auto p = std::make_shared<MultiFrameButton>(multiStep(2).build());
    p->propagateEvents = true;
    p->bubbles = bubbles;
    clear(*outer);
    outer->addChild(p);
    frames(1);
    trace.clear();
    press();
    EXPECT_EQ(trace, bubbles ? (Trace{"event down", "page"}) : (Trace{"event down"}));
  }
}

// A one-shot prop: rest frame 1, sound list ["boom"], animation 1 to 6 with repeat() on 6, and a
// variant-1 segment from the label fps45_1 (frame 10) to 12.
std::shared_ptr<const rt::Timeline> oneShot() {
  TimelineBuilder b(12);
  b.rect("art", 1, 12, 0, 0, 100, 100)
      .label("fps45_1", 10)
      .script(1, [](rt::MovieClip& c) { dynamic_cast<CoreButton&>(c).setSounds({"boom"}, "m02"); })
      .repeatAt(6)
      .repeatAt(12);
  return b.build();
}

TEST_F(PropBehavioursTest, OneShotPressedDuringItsAnimationRunsOnlyCallbackAndEvent) {
  auto p = prop<PlayStopButton>(oneShot());
  press();
  EXPECT_EQ(trace, (Trace{"play boom@m02", "tap at 1", "event down"}));
  frames(2);
  trace.clear();
  press();
  EXPECT_EQ(trace, (Trace{"tap at 3", "event down"}));
  EXPECT_EQ(p->currentFrame(), 3);
  frames(3);  // 4, 5, 6: repeat() returns to rest
  EXPECT_EQ(p->currentFrame(), 1);
  EXPECT_FALSE(p->isPlaying());
  EXPECT_FALSE(p->playing);
  trace.clear();
  press();
  EXPECT_EQ(trace, (Trace{"play boom@m02", "tap at 1", "event down"}));
  EXPECT_TRUE(p->isPlaying());
}

TEST_F(PropBehavioursTest, OneShotSegmentFollowsTheSoundSystemsAnswer) {
  struct Case {
    int answer;
    int frameAfterPress;
    bool moves;
    int frameThreeFramesOn;
  };
  // Variant 1 reaches its repeat() on frame 12 after two frames and rests at frame 1.
  for (const Case& c : {Case{0, 1, true, 4}, Case{1, 10, true, 1}, Case{-1, 1, false, 1}}) {
    SCOPED_TRACE(c.answer);
    clear(stage());
    answers["boom"] = c.answer;
    auto p = prop<PlayStopButton>(oneShot());
    trace.clear();
    press();
    // The callback and the event run also when the prop refuses to move.
    EXPECT_EQ(trace, (Trace{"play boom@m02", "tap at " + std::to_string(c.frameAfterPress),
                            "event down"}));
    EXPECT_EQ(p->frameID, c.answer);
    EXPECT_EQ(p->isPlaying(), c.moves);
    EXPECT_EQ(p->playing, c.moves);
    frames(3);
    EXPECT_EQ(p->currentFrame(), c.frameThreeFramesOn);
  }
}

TEST_F(PropBehavioursTest, DisabledOneShotAddedAgainNeitherPlaysNorSounds) {
  auto p = prop<PlayStopButton>(oneShot());
  p->setEnabled(false);
  stage().removeChild(p);
  stage().addChild(p);
  frames(1);
  trace.clear();
  press();
  EXPECT_EQ(trace, Trace{});
  EXPECT_FALSE(p->isPlaying());
}

TEST_F(PropBehavioursTest, OneShotEndingWithStopStaysBusy) {
  TimelineBuilder b(4);
  b.rect("art", 1, 4, 0, 0, 100, 100).stopAt(4);
  auto p = prop<PlayStopButton>(b.build());
  press();
  frames(3);
  EXPECT_EQ(p->currentFrame(), 4);
  EXPECT_TRUE(p->playing);
  trace.clear();
  press();
  EXPECT_EQ(trace, (Trace{"tap at 4", "event down"}));
  EXPECT_EQ(p->currentFrame(), 4);
}

// A two-state prop: frame 1 and 2 each stop; frame 1 sets the pair [on, off] in m05.
std::shared_ptr<const rt::Timeline> twoState(Trace& scripts) {
  TimelineBuilder b(2);
  b.rect("art", 1, 2, 0, 0, 100, 100)
      .script(1,
              [&scripts](rt::MovieClip& c) {
                scripts.push_back("frame 1");
                dynamic_cast<CoreButton&>(c).setSounds({"on", "off"}, "m05");
              })
      .stopAt(1)
      .script(2, [&scripts](rt::MovieClip&) { scripts.push_back("frame 2"); })
      .stopAt(2);
  return b.build();
}

TEST_F(PropBehavioursTest, TwoStateSetByShowStateOrStateOrAPress) {
  struct Case {
    const char* what;
    std::function<void(TwoFrameButton&)> act;
    Trace expected;
    unsigned int state;
  };
  const std::vector<Case> cases = {
      {"current state", [](TwoFrameButton& b) { b.showState(1, true); }, {}, 1},
      {"showState(2)", [](TwoFrameButton& b) { b.showState(2); }, {"stop on@m05"}, 2},
      {"state = 2", [](TwoFrameButton& b) { b.setState(2); }, {"stop on@m05", "play off@m05"}, 2},
      {"press",
       [this](TwoFrameButton&) { press(); },
       {"stop on@m05", "play off@m05", "tap state 2", "event down"},
       2},
      {"two presses",
       [this](TwoFrameButton&) {
         press();
         press();
       },
       {"stop on@m05", "play off@m05", "tap state 2", "event down", "stop off@m05", "play on@m05",
        "tap state 1", "event down"},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear(stage());
    Trace scripts;
    auto p = prop<TwoFrameButton>(twoState(scripts));
    trace.clear();
    c.act(*p);
    EXPECT_EQ(trace, c.expected);
    EXPECT_EQ(p->state(), c.state);
    EXPECT_EQ(p->currentFrame(), static_cast<int>(c.state));
  }
}

TEST_F(PropBehavioursTest, TwoStateKeepsItsStateAcrossRemoval) {
  Trace scripts;
  auto p = prop<TwoFrameButton>(twoState(scripts));
  press();
  stage().removeChild(p);
  scripts.clear();
  stage().addChild(p);
  // Through the default frame, whose script runs, into frame 2, whose script runs again.
  EXPECT_EQ(scripts, (Trace{"frame 1", "frame 2"}));
  EXPECT_EQ(p->state(), 2u);
  EXPECT_EQ(p->currentFrame(), 2);
}

TEST_F(PropBehavioursTest, DisabledTwoStateIgnoresThePressWithoutStoppingIt) {
  auto outer = std::make_shared<rt::Sprite>();
  outer->addEventListener(InteractiveParams::DOWN, [this](rt::Event&) { trace.push_back("page"); });
  stage().addChild(outer);
  Trace scripts;
  auto p = std::make_shared<TwoFrameButton>(twoState(scripts));
  outer->addChild(p);
  frames(1);
  // Disabled, then added again: its listeners are back, and it lets the press travel on.
  p->setEnabled(false);
  stage().removeChild(outer);
  stage().addChild(outer);
  press();
  EXPECT_EQ(trace, (Trace{"page"}));
  EXPECT_EQ(p->state(), 1u);
}

}  // namespace
}  // namespace buttons_test
