#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "control/FrameController.h"
#include "control/FrameTicker.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/Timeline.h"
#include "tests/support/BookGlobals.h"

namespace {

// The queue rule on the runtime's own frame: where work is queued decides when it runs.
TEST(FrameOnStage, QueuedWorkRunsAtTheFrameMomentItsOriginAllows) {
  test_support::BookGlobals globals;
  auto stage = std::make_shared<rt::Stage>();
  FrameTicker::getInstance().setStage(stage.get());
  FrameController& queue = FrameController::getInstance();
  queue.init(stage.get());

  std::vector<std::string> log;
  auto mark = [&](const std::string& what) {
    log.push_back(what + "@" + std::to_string(stage->frameCount()));
  };

  // A touch between frames: runs in the next frame, and what it queues one frame later.
  stage->addEventListener("mouseDown", [&](rt::Event&) {
    queue.addNextFrameFunction([&] {
      mark("touch");
      queue.addNextFrameFunction([&] { mark("chained"); });
    });
  });
  // An enter-frame handler on a display object: the same frame.
  auto sprite = std::make_shared<rt::Sprite>();
  stage->addChild(sprite);
  bool once = false;
  sprite->addEventListener(rt::Event::ENTER_FRAME, [&](rt::Event&) {
    if (once || stage->frameCount() != 2) return;
    once = true;
    queue.addNextFrameFunction([&] { mark("enterFrame"); });
  });
  // A frame script (after the frame-constructed moment): the next frame.
  auto timeline = std::make_shared<rt::Timeline>();
  timeline->totalFrames = 2;
  timeline->scripts[2] = [&](rt::MovieClip& clip) {
    clip.stop();
    queue.addNextFrameFunction([&] { mark("script"); });
  };
  auto clip = std::make_shared<rt::MovieClip>(timeline);

  // Frames are counted from 0 while they run.
  stage->injectPointer(rt::PointerAction::Down, 5, 5);
  EXPECT_TRUE(log.empty());
  stage->runFrame();  // 0: the touch's work
  stage->addChild(clip);
  stage->runFrame();  // 1: the chained work; the clip shows frame 1
  stage->runFrame();  // 2: enter-frame work; the clip enters frame 2 and its script queues
  stage->runFrame();  // 3: the script's work
  stage->runFrame();  // 4: nothing left
  EXPECT_EQ(log, (std::vector<std::string>{"touch@0", "chained@1", "enterFrame@2", "script@3"}));
  EXPECT_FALSE(queue.subscribed());
}

}  // namespace
