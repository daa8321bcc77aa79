/*
 * Checks that between-frames hooks run in ascending order of their number, even when one removes
 * itself during the pass, and that nested log captures keep their lines apart.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/base/Log.h"
#include "runtime/events/Clock.h"

TEST(BetweenFramesHooks, RunInOrderAndMayRemoveThemselves) {
  std::string trace;
  int second = 0;
  const int first = rt::addBetweenFramesHook([&](double) { trace += "b"; }, 5);
  second = rt::addBetweenFramesHook(
      [&](double) {
        trace += "a";
        rt::removeBetweenFramesHook(second);
      },
      1);
  rt::runBetweenFrames();
  rt::runBetweenFrames();
  rt::removeBetweenFramesHook(first);
  rt::runBetweenFrames();
  // Pass one gives "ab" (1 before 5), pass two "b", pass three nothing.
  EXPECT_EQ(trace, "abb");
}

TEST(DebugLog, CaptureCollectsLinesAndRestores) {
  {
    rt::ScopedLogCapture capture;
    rt::debugLog("LOAD ERROR: x.mp3");
    EXPECT_TRUE(capture.contains("LOAD ERROR: x.mp3\n"));
  }
  rt::ScopedLogCapture outer;
  {
    rt::ScopedLogCapture inner;
    rt::debugLog("inner");
  }
  rt::debugLog("outer");
  EXPECT_EQ(outer.text(), "outer\n");
}
