// Trace tests of timelines and the frame: a small tree of clips with scripts runs a few frames
// and the recorded trace is compared with the expected one.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"

namespace {

using rt::Event;
using rt::MovieClip;
using rt::Timeline;
using Trace = std::vector<std::string>;

class TraceTest : public ::testing::Test {
 protected:
  void SetUp() override { stage = std::make_shared<rt::Stage>(); }

  // A timeline of n frames whose every frame script logs "<name>:<frame>".
  std::shared_ptr<Timeline> logging(int frames) {
    auto t = std::make_shared<Timeline>();
    t->totalFrames = frames;
    for (int f = 1; f <= frames; ++f) {
      t->scripts[f] = [this](MovieClip& c) {
        trace.push_back(c.name() + ":" + std::to_string(c.currentFrame()));
      };
    }
    return t;
  }
  std::shared_ptr<MovieClip> clip(const std::string& name, std::shared_ptr<Timeline> t) {
    auto c = std::make_shared<MovieClip>(std::move(t));
    c->setName(name);
    return c;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) stage->runFrame();
  }
  void listenFramePhases() {
    for (const char* type : {Event::ENTER_FRAME, Event::FRAME_CONSTRUCTED, Event::EXIT_FRAME}) {
      stage->addEventListener(type, [this](Event& e) { trace.push_back(e.type()); });
    }
  }

  std::shared_ptr<rt::Stage> stage;
  Trace trace;
};

TEST_F(TraceTest, FrameOrderParentsBeforeChildrenAndLoop) {
  listenFramePhases();
  stage->setRenderHandler([this](rt::Stage&) { trace.push_back("render"); });
  auto parent = clip("p", logging(3));
  auto a = clip("a", logging(2));
  auto b = clip("b", logging(2));
  parent->addChild(a);
  parent->addChild(b);
  stage->addChild(parent);
  frames(4);
  EXPECT_EQ(trace,
            (Trace{// frame 1: the new clips show frame 1 and run its script
                   "enterFrame", "frameConstructed", "p:1", "a:1", "b:1", "exitFrame", "render",
                   // frame 2
                   "enterFrame", "frameConstructed", "p:2", "a:2", "b:2", "exitFrame", "render",
                   // frame 3: the children loop
                   "enterFrame", "frameConstructed", "p:3", "a:1", "b:1", "exitFrame", "render",
                   // frame 4: the parent loops
                   "enterFrame", "frameConstructed", "p:1", "a:2", "b:2", "exitFrame", "render"}));
}

TEST_F(TraceTest, OneFrameTimelineRunsItsScriptOnce) {
  auto c = clip("c", logging(1));
  stage->addChild(c);
  frames(3);
  EXPECT_EQ(trace, (Trace{"c:1"}));
  EXPECT_EQ(c->currentFrame(), 1);
  EXPECT_TRUE(c->isPlaying());
}

TEST_F(TraceTest, ScriptsRunOnEveryEnterByPlayOrJumpButNotForTheSameFrame) {
  auto c = clip("c", logging(5));
  stage->addChild(c);
  frames(1);  // c:1
  c->gotoAndStop(4);
  trace.push_back("after-jump");
  c->gotoAndStop(4);  // the frame shown: nothing
  c->gotoAndPlay(4);  // the frame shown: only starts playing
  frames(2);          // 5, then the loop to 1
  c->prevFrame();     // frame 1 has no previous frame: nothing runs
  c->nextFrame();
  c->gotoAndPlay(1);
  EXPECT_EQ(trace, (Trace{"c:1", "c:4", "after-jump", "c:5", "c:1", "c:2", "c:1"}));
  EXPECT_TRUE(c->isPlaying());
  c->nextFrame();
  EXPECT_FALSE(c->isPlaying());
}

TEST_F(TraceTest, JumpRaisesNoFrameEvents) {
  auto c = clip("c", logging(3));
  stage->addChild(c);
  frames(1);
  listenFramePhases();
  c->gotoAndStop(3);
  EXPECT_EQ(trace, (Trace{"c:1", "c:3"}));
}

TEST_F(TraceTest, JumpInsideAFrameScriptRunsTheNewScriptAfterTheRunningOne) {
  auto t = logging(6);
  t->scripts[2] = [this](MovieClip& c) {
    trace.push_back("2:before");
    c.gotoAndStop(5);
    trace.push_back("2:after");
  };
  t->scripts[5] = [this](MovieClip& c) {
    trace.push_back("5");
    c.gotoAndPlay(6);  // a jump from the jumped-to frame runs too
  };
  auto c = clip("c", t);
  stage->addChild(c);
  frames(2);
  EXPECT_EQ(trace, (Trace{"c:1", "2:before", "2:after", "5", "c:6"}));
  EXPECT_EQ(c->currentFrame(), 6);
  EXPECT_TRUE(c->isPlaying());
  frames(1);
  EXPECT_EQ(c->currentFrame(), 1);
}

TEST_F(TraceTest, StopInAScriptHoldsAndStoppingDoesNotStopNestedClips) {
  auto t = logging(3);
  t->scripts[2] = [this](MovieClip& c) {
    trace.push_back("c:2:stop");
    c.stop();
  };
  auto c = clip("c", t);
  auto nested = clip("n", logging(3));
  c->addChild(nested);
  stage->addChild(c);
  frames(4);
  EXPECT_EQ(trace, (Trace{"c:1", "n:1", "c:2:stop", "n:2", "n:3", "n:1"}));
  EXPECT_EQ(c->currentFrame(), 2);
}

TEST_F(TraceTest, TimelinesOffTheTreeDoNotAdvance) {
  auto c = clip("off", logging(3));
  frames(3);
  EXPECT_EQ(c->currentFrame(), 1);
  EXPECT_TRUE(trace.empty());  // its frame-1 script waits for the tree
  c->gotoAndStop(2);           // a jump still runs its script at once
  EXPECT_EQ(trace, (Trace{"off:2"}));
  stage->addChild(c);
  c->play();
  frames(1);
  EXPECT_EQ(trace, (Trace{"off:2", "off:3"}));
}

TEST_F(TraceTest, NewClipRunsItsFrameOneScriptAtTheNextScriptPhase) {
  // Made by code between frames: its maker can still set it up before the script runs.
  auto c = clip("c", logging(3));
  c->addFrameScript(1, [this](MovieClip& m) {
    trace.push_back("c:1 onSplash=" + std::to_string(m.hasSlot("onSplash")));
  });
  c->setSlot("onSplash", 1);
  stage->addChild(c);
  EXPECT_TRUE(trace.empty());
  frames(1);
  EXPECT_EQ(trace, (Trace{"c:1 onSplash=1"}));
  EXPECT_EQ(c->currentFrame(), 1);  // shown for one frame before it moves on

  // Made inside a frame (in enter-frame): its script runs in the same frame.
  trace.clear();
  stage->addEventListener(Event::ENTER_FRAME, [this](Event&) {
    if (stage->numChildren() == 1) stage->addChild(clip("late", logging(2)));
  });
  frames(1);
  EXPECT_EQ(trace, (Trace{"c:2", "late:1"}));
}

TEST_F(TraceTest, ClipPlacedByAPlayingParentRunsFrameOneAfterTheParentsScript) {
  auto t = logging(3);
  rt::ChildPlacement kid;
  kid.name = "kid";
  kid.firstFrame = 2;
  kid.lastFrame = 3;
  kid.factory = [this] { return clip("kid", logging(4)); };
  t->children = {kid};
  auto c = clip("c", t);
  stage->addChild(c);
  frames(4);
  EXPECT_EQ(trace, (Trace{"c:1", "c:2", "kid:1", "c:3", "kid:2", "c:1"}));
}

TEST_F(TraceTest, StoppingEnterFrameOnTheStageStopsOnlyLaterStageListeners) {
  stage->addEventListener(Event::ENTER_FRAME, [this](Event& e) {
    trace.push_back("stage-1");
    e.stopImmediatePropagation();
  });
  stage->addEventListener(Event::ENTER_FRAME, [this](Event&) { trace.push_back("stage-2"); });
  auto ticker = std::make_shared<rt::Shape>();  // off the tree, still ticks
  ticker->addEventListener(Event::ENTER_FRAME, [this](Event&) { trace.push_back("ticker"); });
  frames(1);
  EXPECT_EQ(trace, (Trace{"stage-1", "ticker"}));
}

TEST_F(TraceTest, PlacedChildrenKeepIdentityInTheirSpanAndComeAndGo) {
  auto t = std::make_shared<Timeline>();
  t->totalFrames = 4;
  rt::ChildPlacement hand;
  hand.name = "hand";
  hand.depth = 2;
  hand.firstFrame = 2;
  hand.lastFrame = 3;
  hand.factory = [] { return std::make_shared<rt::Shape>(); };
  hand.keyframes = {{.frame = 2, .x = 0, .tween = true}, {.frame = 3, .x = 10}};
  rt::ChildPlacement body;
  body.name = "body";
  body.depth = 1;
  body.firstFrame = 1;
  body.lastFrame = 4;
  body.factory = [] { return std::make_shared<rt::Shape>(); };
  t->children = {hand, body};
  auto c = clip("c", t);
  auto byCode = std::make_shared<rt::Shape>();
  byCode->setName("byCode");
  c->addChild(byCode);

  auto watch = [this](rt::DisplayObject& o) {
    o.addEventListener(Event::ADDED_TO_STAGE,
                       [this, &o](Event&) { trace.push_back("+" + o.name()); });
    o.addEventListener(Event::REMOVED_FROM_STAGE,
                       [this, &o](Event&) { trace.push_back("-" + o.name()); });
  };
  stage->addEventListener(Event::ADDED, [this, watch](Event& e) {
    watch(*static_cast<rt::DisplayObject*>(e.target()));
  });
  stage->addChild(c);
  auto body1 = c->getChildByName("body");
  ASSERT_NE(body1, nullptr);
  EXPECT_EQ(c->getChildByName("hand"), nullptr);

  c->gotoAndStop(2);
  auto hand1 = c->getChildByName("hand");  // reachable as soon as the jump returns
  ASSERT_NE(hand1, nullptr);
  EXPECT_EQ(c->getChildIndex(hand1.get()), c->getChildIndex(body1.get()) + 1);
  c->gotoAndStop(3);
  EXPECT_EQ(c->getChildByName("hand"), hand1);
  EXPECT_DOUBLE_EQ(hand1->x(), 10);
  c->gotoAndStop(4);
  EXPECT_EQ(c->getChildByName("hand"), nullptr);
  c->gotoAndStop(2);
  EXPECT_NE(c->getChildByName("hand"), hand1);  // a new span, a new instance
  EXPECT_EQ(c->getChildByName("body"), body1);
  EXPECT_EQ(c->getChildByName("byCode"), byCode);
  EXPECT_EQ(trace, (Trace{"+c", "+hand", "-hand", "+hand"}));
}

// Placement finds children by index and depth, never by searching them against each other:
// 20,000 children (hours before) build in one pass, in depth order whatever the list order.
TEST_F(TraceTest, AWideTimelineBuildsItsChildrenInDepthOrder) {
  constexpr int kWide = 20000;
  auto t = std::make_shared<Timeline>();
  t->totalFrames = 3;
  auto shape = [] { return std::make_shared<rt::Shape>(); };
  // Frame 1 and on: even depths, listed in a scrambled order. Frame 2 and on: a few odd
  // depths between them. Frame 3: the even ones above 100 leave.
  for (int i = 0; i < kWide; ++i) {
    const int depth = 2 * ((i * 7919) % kWide);
    rt::ChildPlacement p;
    p.name = "c" + std::to_string(depth);
    p.depth = depth;
    p.lastFrame = depth > 100 ? 2 : 3;
    p.factory = shape;
    t->children.push_back(p);
  }
  for (int depth : {31, 1, 2 * kWide + 1, 7}) {
    rt::ChildPlacement p;
    p.name = "c" + std::to_string(depth);
    p.depth = depth;
    p.firstFrame = 2;
    p.lastFrame = 3;
    p.factory = shape;
    t->children.push_back(p);
  }
  auto c = clip("c", t);
  auto byCode = std::make_shared<rt::Shape>();
  byCode->setName("byCode");
  c->addChild(byCode);

  auto depthsInOrder = [&c]() {
    std::vector<int> depths;
    for (const auto& child : c->children()) {
      if (child->name() != "byCode") depths.push_back(std::stoi(child->name().substr(1)));
    }
    return depths;
  };
  auto expectSortedBelowCode = [&](size_t count) {
    const auto depths = depthsInOrder();
    EXPECT_EQ(depths.size(), count);
    EXPECT_TRUE(std::is_sorted(depths.begin(), depths.end()));
    EXPECT_EQ(c->getChildAt(c->numChildren() - 1), byCode);
  };
  EXPECT_EQ(c->numChildren(), kWide + 1);
  expectSortedBelowCode(kWide);
  c->gotoAndStop(2);
  expectSortedBelowCode(kWide + 4);
  EXPECT_EQ(c->getChildIndex(c->getChildByName("c1").get()), 1);
  c->gotoAndStop(3);
  expectSortedBelowCode(51 + 4);
  EXPECT_EQ(depthsInOrder().back(), 2 * kWide + 1);
}

TEST_F(TraceTest, KeyframesTweenAndDoNotOverrideCodeWhileStill) {
  auto t = std::make_shared<Timeline>();
  t->totalFrames = 5;
  rt::ChildPlacement p;
  p.name = "arm";
  p.firstFrame = 1;
  p.lastFrame = 5;
  p.factory = [] { return std::make_shared<rt::Shape>(); };
  p.keyframes = {{.frame = 1, .x = 0, .alpha = 0, .tween = true},
                 {.frame = 3, .x = 100, .alpha = 1},
                 {.frame = 5, .x = 50}};
  t->children = {p};
  auto c = clip("c", t);
  auto arm = c->getChildByName("arm");
  const std::vector<std::pair<int, double>> expected = {{1, 0}, {2, 50}, {3, 100}, {5, 50}};
  for (auto [frame, x] : expected) {
    c->gotoAndStop(frame);
    EXPECT_DOUBLE_EQ(arm->x(), x) << "frame " << frame;
  }
  c->gotoAndStop(2);
  EXPECT_DOUBLE_EQ(arm->alpha(), 0.5);
  c->gotoAndStop(3);
  arm->setX(7);       // moved by code
  c->gotoAndStop(4);  // same keyframe values as frame 3: the timeline leaves it
  EXPECT_DOUBLE_EQ(arm->x(), 7);
  c->gotoAndStop(5);
  EXPECT_DOUBLE_EQ(arm->x(), 50);
}

TEST_F(TraceTest, LabelsFirstOfANameCountsAndUnknownLabelsThrow) {
  auto t = logging(6);
  t->labels = {{"intro", 1}, {"show", 3}, {"show", 5}, {"end", 6}};
  auto c = clip("c", t);
  c->gotoAndStop("show");
  EXPECT_EQ(c->currentFrame(), 3);
  EXPECT_EQ(c->currentLabel(), "show");
  EXPECT_EQ(c->currentFrameLabel(), "show");
  c->gotoAndStop(4);
  EXPECT_EQ(c->currentLabel(), "show");
  EXPECT_EQ(c->currentFrameLabel(), "");
  EXPECT_EQ(c->currentLabels().size(), 4u);
  EXPECT_THROW(c->gotoAndPlay("missing"), std::invalid_argument);
  EXPECT_EQ(c->currentFrame(), 4);
  c->gotoAndStop(99);  // clamped
  EXPECT_EQ(c->currentFrame(), 6);
  EXPECT_EQ(c->totalFrames(), 6);
}

// A subclass's stop() is the one that frame scripts reach.
class BindingClip : public MovieClip {
 public:
  using MovieClip::MovieClip;
  void stop() override {
    MovieClip::stop();
    ++stops;
  }
  int stops = 0;
};

TEST_F(TraceTest, FrameScriptsReachOverrides) {
  auto t = std::make_shared<Timeline>();
  t->totalFrames = 2;
  t->scripts[2] = [](MovieClip& c) { c.stop(); };
  auto c = std::make_shared<BindingClip>(t);
  stage->addChild(c);
  frames(3);
  EXPECT_EQ(c->stops, 1);
  EXPECT_EQ(c->currentFrame(), 2);
}

// A clip whose stop is logged and may change the tree.
class StopLoggingClip : public MovieClip {
 public:
  StopLoggingClip(const std::string& name, Trace& trace) : _trace(trace) { setName(name); }
  void stop() override {
    MovieClip::stop();
    _trace.push_back("stop " + name());
    if (onStop) onStop();
  }
  std::function<void()> onStop;

 private:
  Trace& _trace;
};

TEST_F(TraceTest, StopAllMovieClipsStopsChildrenFirstAndWalksACopyOfEachList) {
  auto make = [this](const std::string& name) {
    return std::make_shared<StopLoggingClip>(name, trace);
  };
  auto root = make("root");
  auto a = make("a");
  auto b = make("b");
  auto deep = make("deep");
  auto holder = std::make_shared<rt::Sprite>();  // walked through, not a clip
  holder->addChild(deep);
  root->addChild(a);
  root->addChild(b);
  root->addChild(holder);
  // A stop that drops its own clip: a walk of the live list by index would skip b.
  a->onStop = [&] { root->removeChild(a.get()); };
  root->stopAllMovieClips();
  EXPECT_EQ(trace, (Trace{"stop a", "stop b", "stop deep", "stop root"}));
  for (const auto& c : {root, a, b, deep}) EXPECT_FALSE(c->isPlaying()) << c->name();

  // The container's own walk leaves the container's timeline alone.
  trace.clear();
  root->play();
  root->rt::DisplayObjectContainer::stopAllMovieClips();
  EXPECT_EQ(trace, (Trace{"stop b", "stop deep"}));
  EXPECT_TRUE(root->isPlaying());
}

TEST_F(TraceTest, ScriptThatAlwaysJumpsIsCutOff) {
  auto t = std::make_shared<Timeline>();
  t->totalFrames = 2;
  int runs = 0;
  t->scripts[1] = [&runs](MovieClip& c) {
    ++runs;
    c.gotoAndPlay(2);
  };
  t->scripts[2] = [&runs](MovieClip& c) {
    ++runs;
    c.gotoAndPlay(1);
  };
  auto c = clip("c", t);
  stage->addChild(c);
  frames(1);
  EXPECT_EQ(runs, 1000);
}

TEST_F(TraceTest, RenderEventOnlyAfterInvalidate) {
  stage->addEventListener(Event::RENDER, [this](Event&) { trace.push_back("render"); });
  frames(1);
  stage->invalidate();
  frames(2);
  EXPECT_EQ(trace, (Trace{"render"}));
}

}  // namespace
