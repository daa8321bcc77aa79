/*
 * Checks timers and timeouts against a clock moved by hand, so no test waits for real time. The
 * fixture installs a fresh clock before any timer starts, and step() advances it and then runs the
 * between-frames work, where due timers fire.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/events/Clock.h"
#include "runtime/events/Timer.h"

namespace {

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock = std::make_shared<rt::ManualClock>();
    rt::setClock(clock);
  }
  // One step of the frame loop: time moves, then the between-frames work runs.
  void step(double ms) {
    clock->advance(ms);
    rt::runBetweenFrames();
  }
  std::shared_ptr<rt::ManualClock> clock;
  std::vector<std::string> log;
};

TEST_F(TimerTest, OneShotFiresOnceAtTheFirstCheckAfterItsDelay) {
  rt::Timer t(100, 1, [this] { log.push_back("tick"); });
  t.addEventListener(rt::Timer::TIMER, [this](rt::Event&) { log.push_back("timer"); });
  t.addEventListener(rt::Timer::TIMER_COMPLETE, [this](rt::Event&) { log.push_back("complete"); });
  t.start();
  // One millisecond short of the delay. The next step lands exactly on 100, which already counts
  // as due.
  step(99);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(t.running());
  step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"tick", "timer", "complete"}));
  EXPECT_FALSE(t.running());
  EXPECT_EQ(t.currentCount(), 1);
  step(1000);
  EXPECT_EQ(log.size(), 3u);
  t.start();  // a finished timer starts over
  step(100);
  EXPECT_EQ(log.size(), 6u);
}

TEST_F(TimerTest, StopCancelsAndDestroyingCancels) {
  rt::Timer a(10, 1, [this] { log.push_back("a"); });
  a.start();
  a.stop();
  {
    // Still running when the scope ends, so its destructor has to cancel it.
    rt::Timer b(10, 1, [this] { log.push_back("b"); });
    b.start();
  }
  step(50);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(rt::Timer::activeCount(), 0);
}

TEST_F(TimerTest, DueTimersFireInDueOrderAndACallbackCanCancelALaterOne) {
  // Started first but due last. All four are due in the one check at 100 and fire by due time 10,
  // 10, 20, 30, with ties in start order, until killer destroys this one.
  auto late = std::make_unique<rt::Timer>(30, 1, [this] { log.push_back("late"); });
  rt::Timer killer(20, 1, [&] {
    log.push_back("killer");
    late.reset();  // destroyed while due in the same check
  });
  rt::Timer first(10, 1, [this] { log.push_back("first"); });
  rt::Timer sameAsFirst(10, 1, [this] { log.push_back("sameAsFirst"); });
  late->start();
  killer.start();
  first.start();
  sameAsFirst.start();
  step(100);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "sameAsFirst", "killer"}));
}

TEST_F(TimerTest, RepeatingTimerKeepsItsCadenceOncePerCheck) {
  rt::Timer t(10, 3, [this] { log.push_back(std::to_string(clock->nowMs())); });
  t.start();
  step(15);  // due 10
  // Two ticks are due at 30, yet one fires per check. Due times stay on 10, 20, 30 and do not
  // shift to the time of the check.
  step(15);  // due 20 (30 now, 30 due next)
  step(5);   // due 30
  step(100);
  EXPECT_EQ(log.size(), 3u);
  EXPECT_FALSE(t.running());
}

TEST_F(TimerTest, TimerDestroyingItselfInItsCallback) {
  auto t = std::make_unique<rt::Timer>(5, 1);
  // The callback destroys the timer that is calling it, so the timer must not touch itself after
  // the callback returns.
  t->setOnTick([&] { t.reset(); });
  t->start();
  step(5);
  EXPECT_EQ(t, nullptr);
}

TEST_F(TimerTest, SetTimeoutAndClearTimeout) {
  const uint32_t a = rt::setTimeout([this] { log.push_back("a"); }, 50);
  const uint32_t b = rt::setTimeout([this] { log.push_back("b"); }, 20);
  uint32_t c = 0;
  c = rt::setTimeout([&] { log.push_back("c"); }, 60);
  // Runs at 55 in the first step, before c is due at 60. The second step reaches 66 and shows that
  // c stays cancelled.
  rt::setTimeout([&] { rt::clearTimeout(c); }, 55);
  EXPECT_NE(a, 0u);
  EXPECT_NE(a, b);
  rt::clearTimeout(a);
  rt::clearTimeout(12345);  // unknown id: nothing
  step(56);
  step(10);
  EXPECT_EQ(log, (std::vector<std::string>{"b"}));
  EXPECT_EQ(rt::Timer::activeCount(), 0);
}

}  // namespace
