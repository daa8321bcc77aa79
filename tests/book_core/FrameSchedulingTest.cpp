/*
 * Checks when per-frame listeners and queued one-shot work run, with a bare event dispatcher in
 * place of the stage. The fixture hands that dispatcher to both singletons, and its frame() sends
 * the two frame moments, so ticker listeners run first and queued work after them. Recorder
 * listeners append their names to one shared string, which lets a test read the call order as
 * text. The tests outside the fixture cover a queue that has no stage yet, the refusal of second
 * instances and the playing flag of the clip registry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "control/FrameController.h"
#include "control/FrameTicker.h"
#include "control/MovieClipController.h"
#include "runtime/base/Log.h"
#include "runtime/events/EventDispatcher.h"
#include "tests/support/BookGlobals.h"
#include "utils/SingletonError.h"

namespace {

// Holds the trace by reference, so the string must outlive the recorder. The ticker is given the
// recorder's address, and the same address is what identifies it for removal.
struct Recorder : IFrameUpdatable {
  Recorder(std::string n, std::string& t) : name(std::move(n)), trace(t) {}
  void frameUpdate() override {
    trace += name;
    if (onUpdate) onUpdate();
  }
  std::string name;
  std::string& trace;
  // Runs after the name is appended, so a callback that removes its own recorder still leaves its
  // mark in the trace.
  std::function<void()> onUpdate;
};

// A stand-in stage that only sends the two frame moments this layer listens to.
class FrameStage : public ::testing::Test {
 protected:
  // Runs once all members are constructed, so the reset done by globals cannot undo these two
  // registrations.
  void SetUp() override {
    FrameTicker::getInstance().setStage(stage.get());
    FrameController::getInstance().init(stage.get());
  }
  // The order matters: work queued by an enter-frame listener still meets the frame-constructed
  // moment of the same frame. Sent the other way round, it would wait one frame more.
  void frame() {
    stage->dispatchEvent(rt::Event(rt::Event::ENTER_FRAME));
    stage->dispatchEvent(rt::Event(rt::Event::FRAME_CONSTRUCTED));
  }
  std::shared_ptr<rt::EventDispatcher> stage = std::make_shared<rt::EventDispatcher>();
  std::string trace;

  // Last, so that it resets once every other member is made and before any of them goes.
  test_support::BookGlobals globals;
};

// Adding a second time neither counts nor moves the listener. The order stays A, B, C, so newest
// first gives "CBA" per frame; had the repeat moved A behind B, a frame would read "CAB".
TEST_F(FrameStage, TickerCallsNewestFirstAndRegistersOnce) {
  FrameTicker& ticker = FrameTicker::getInstance();
  Recorder a("A", trace), b("B", trace), c("C", trace), never("N", trace);
  ticker.addListener(&a);
  ticker.addListener(&b);
  ticker.addListener(&a);
  ticker.addListener(nullptr);
  ticker.addListener(&c);
  EXPECT_EQ(ticker.count(), 3);
  frame();
  frame();
  EXPECT_EQ(trace, "CBACBA");
  // Removing a listener that was never added, or null, must not disturb the subscription.
  ticker.removeListener(&never);
  ticker.removeListener(nullptr);
  EXPECT_TRUE(ticker.subscribed());
  ticker.removeListener(&b);
  // The repeated removal has no effect: the count goes from 3 to 2, not to 1.
  ticker.removeListener(&b);
  EXPECT_EQ(ticker.count(), 2);
  ticker.removeListener(&a);
  ticker.removeListener(&c);
  EXPECT_FALSE(ticker.subscribed());
  EXPECT_FALSE(stage->hasEventListener(rt::Event::ENTER_FRAME));
  // Emptying the ticker took its listener off the stage, so the next addition has to subscribe
  // again.
  ticker.addListener(&b);
  EXPECT_TRUE(stage->hasEventListener(rt::Event::ENTER_FRAME));
}

// B is newest and runs first, removing itself and adding L in the middle of the run. A must still
// be called and L must not, which gives "BA"; the next frame calls L and then A, which gives "LA".
TEST_F(FrameStage, TickerRunToleratesChangesDuringTheRun) {
  FrameTicker& ticker = FrameTicker::getInstance();
  Recorder a("A", trace), b("B", trace), late("L", trace);
  b.onUpdate = [&] {
    ticker.removeListener(&b);
    ticker.addListener(&late);
  };
  ticker.addListener(&a);
  ticker.addListener(&b);
  frame();
  EXPECT_EQ(trace, "BA") << "a listener added during a run waits for the next frame";
  frame();
  EXPECT_EQ(trace, "BALA");
  // The ticker stops the enter-frame event: later stage listeners do not see it.
  int later = 0;
  stage->addEventListener(rt::Event::ENTER_FRAME, [&](rt::Event&) { ++later; });
  frame();
  EXPECT_EQ(later, 0);
}

TEST_F(FrameStage, QueueRunsAtTheNextFrameConstructedMomentInOrder) {
  FrameController& queue = FrameController::getInstance();
  std::vector<int> got;
  auto setNextCutscene = [&](int direction) { got.push_back(direction); };
  queue.addNextFrameFunction(setNextCutscene, 0);
  queue.addNextFrameFunction(setNextCutscene, 1);
  // Arguments are kept with the function until the run: the length of "ab" is 2, and 2 + 5 gives
  // the 7 expected below.
  queue.addNextFrameFunction([&](const std::string& s, int n) { got.push_back(n + int(s.size())); },
                             std::string("ab"), 5);
  EXPECT_TRUE(got.empty());
  frame();
  EXPECT_EQ(got, (std::vector<int>{0, 1, 7}));
  EXPECT_FALSE(queue.subscribed()) << "a run that queues nothing leaves it unsubscribed";
  EXPECT_FALSE(stage->hasEventListener(rt::Event::FRAME_CONSTRUCTED));
}

// The frame number is read when the work runs, not when it is queued. Work queued during the run
// of frame 1 is left for frame 2, where it precedes the entry that the enter-frame handler adds
// later.
TEST_F(FrameStage, QueueRule) {
  FrameController& queue = FrameController::getInstance();
  FrameTicker& ticker = FrameTicker::getInstance();
  int frameNo = 0;
  std::vector<std::string> log;
  auto mark = [&](const std::string& what) { log.push_back(what + "@" + std::to_string(frameNo)); };

  // From a touch (between frames): the next frame; what it queues, one frame later.
  queue.addNextFrameFunction([&] {
    mark("touch");
    queue.addNextFrameFunction([&] { mark("chained"); });
  });
  // From an enter-frame handler: later in the same frame.
  std::string unused;
  // The empty name keeps the trace out of this test; only the callback matters.
  Recorder ticking("", unused);
  ticking.onUpdate = [&] {
    // Limited to one frame, since the handler is called in every frame and would otherwise queue
    // an entry each time.
    if (frameNo == 2) queue.addNextFrameFunction([&] { mark("enterFrame"); });
  };
  ticker.addListener(&ticking);
  for (frameNo = 1; frameNo <= 3; ++frameNo) frame();
  EXPECT_EQ(log, (std::vector<std::string>{"touch@1", "chained@2", "enterFrame@2"}));
}

TEST_F(FrameStage, QueueKeepsItsOwnSubscriptionBesideOtherListeners) {
  // Another frame-constructed listener on the stage must not keep the queue from running.
  int other = 0;
  // A queue that took hasEventListener as proof of its own subscription would find this listener,
  // skip subscribing and leave ran false.
  stage->addEventListener(rt::Event::FRAME_CONSTRUCTED, [&](rt::Event&) { ++other; });
  bool ran = false;
  FrameController::getInstance().addNextFrameFunction([&] { ran = true; });
  frame();
  EXPECT_TRUE(ran);
}

// Queuing without a stage logs an error but keeps the entry. init then subscribes for the waiting
// work, so the first frame-constructed event runs it.
TEST(FrameQueueWithoutStage, EntriesWaitForTheStage) {
  test_support::BookGlobals globals;
  FrameController& queue = FrameController::getInstance();
  bool ran = false;
  {
    rt::ScopedLogCapture log;
    queue.addNextFrameFunction([&] { ran = true; });
    EXPECT_TRUE(log.contains("ERROR: FrameController.addNextFrameFunction before init(stage)"));
  }
  auto stage = std::make_shared<rt::EventDispatcher>();
  queue.init(stage.get());
  stage->dispatchEvent(rt::Event(rt::Event::FRAME_CONSTRUCTED));
  EXPECT_TRUE(ran);
}

// The getInstance calls make sure the first instances exist, so each direct construction below is
// a second one and must throw.
TEST(FrameSingletons, SecondInstancesThrow) {
  test_support::BookGlobals globals;
  FrameTicker::getInstance();
  FrameController::getInstance();
  try {
    FrameTicker second;
    FAIL();
  } catch (const SingletonError& e) {
    EXPECT_STREQ(e.what(), "Singleton \"FrameTicker\" może mieć tylko jedną instancję!");
  }
  try {
    FrameController second;
    FAIL();
  } catch (const SingletonError& e) {
    EXPECT_STREQ(e.what(), "Singleton \"FrameController\" może mieć tylko jedną instancję!");
  }
}

// The flag changes even with no clip registered, and clips() then has no value instead of an empty
// list. play() is repeated before clean() so that the final false can only come from clean().
TEST(MovieClipRegistry, OnlyPlayingChangesWithoutClips) {
  test_support::BookGlobals globals;
  MovieClipController::play();
  EXPECT_TRUE(MovieClipController::playing);
  EXPECT_EQ(MovieClipController::count(), 0);
  EXPECT_FALSE(MovieClipController::clips().has_value());
  MovieClipController::stop();
  EXPECT_FALSE(MovieClipController::playing);
  MovieClipController::play();
  MovieClipController::clean();
  EXPECT_FALSE(MovieClipController::playing);
}

}  // namespace
