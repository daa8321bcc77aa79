/*
 * Checks the ease curves, then the life of tweens and groups: start, delay, takeover, kill and
 * completion. Tween::to only registers a tween; values move when frame advances the manual clock
 * and runs the between-frames work, so expectations are placed around those calls. Trace strings
 * and counters filled by the callbacks show both how often and in which order things ran. Clock
 * and live tweens are process-wide, so the fixture clears them after a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/events/Clock.h"
#include "runtime/tween/Ease.h"
#include "runtime/tween/Tween.h"
#include "runtime/tween/TweenGroup.h"

namespace {

using rt::Ease;
using rt::Tween;
using rt::TweenGroup;
using rt::TweenOptions;
using rt::TweenProperty;

struct Box {
  double x = 0.0;
  double y = 0.0;
};

// The getter and setter hold field by reference, so the variable must outlive the tween. The empty
// last member means no explicit start: the tween reads its start through the getter.
TweenProperty prop(const std::string& name, double& field, double end) {
  return TweenProperty{name, [&field] { return field; }, [&field](double v) { field = v; }, end,
                       std::nullopt};
}

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock_ = std::make_shared<rt::ManualClock>();
    clock_->set(5000.0);  // tweens must not assume the clock starts at 0
    rt::setClock(clock_);
  }
  void TearDown() override {
    // Tweens are killed and the pending work is run while this test's clock is still installed;
    // only then is the clock replaced.
    Tween::killAll();
    rt::runBetweenFrames();
    rt::setClock(std::make_shared<rt::ManualClock>());
  }
  // Time moves on by ms, then the between-frames work runs.
  void frame(double ms) {
    clock_->advance(ms);
    rt::runBetweenFrames();
  }

  std::shared_ptr<rt::ManualClock> clock_;
};

TEST(Ease, ValuesAtChosenTimes) {
  struct Case {
    const char* name;
    rt::EaseFunction f;
    double at25, at50, at75;
  };
  // quadOut at 0.25 is 1 - 0.75 * 0.75 = 0.4375, and the default ease has to match that curve.
  // With overshoot s, backOut is 1 + (s + 1)(t - 1)^3 + s(t - 1)^2: for s = 0.75 and t = 0.25 that
  // is 1 - 0.73828125 + 0.421875 = 0.68359375.
  const std::vector<Case> cases = {
      {"linear", Ease::linear, 0.25, 0.5, 0.75},
      {"quadIn", Ease::quadIn, 0.0625, 0.25, 0.5625},
      {"quadOut", Ease::quadOut, 0.4375, 0.75, 0.9375},
      {"quadInOut", Ease::quadInOut, 0.125, 0.5, 0.875},
      {"cubicIn", Ease::cubicIn, 0.015625, 0.125, 0.421875},
      {"cubicOut", Ease::cubicOut, 0.578125, 0.875, 0.984375},
      {"cubicInOut", Ease::cubicInOut, 0.0625, 0.5, 0.9375},
      // Overshoot 0 is a plain cubic out.
      {"backOut(0)", Ease::backOut(0.0), 0.578125, 0.875, 0.984375},
      {"backOut()", Ease::backOut(), 0.8174097, 1.0876975, 1.0641366},
      {"backOut(0.75)", Ease::backOut(0.75), 0.68359375, 0.96875, 1.01953125},
      {"default", Ease::defaultEase(), 0.4375, 0.75, 0.9375},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The two ends are held far tighter than the points between, since a curve must leave from 0
    // and arrive at 1 even if it overshoots on the way.
    EXPECT_NEAR(c.f(0.0), 0.0, 1e-12);
    EXPECT_NEAR(c.f(0.25), c.at25, 1e-6);
    EXPECT_NEAR(c.f(0.5), c.at50, 1e-6);
    EXPECT_NEAR(c.f(0.75), c.at75, 1e-6);
    EXPECT_NEAR(c.f(1.0), 1.0, 1e-12);
  }
}

TEST_F(TweenTest, DefaultEaseOverTimeEndsExactlyAndCompletesOnce) {
  Box box;
  int updates = 0;
  int completions = 0;
  TweenOptions o;
  o.onUpdate = [&] { ++updates; };
  o.onComplete = [&] { ++completions; };
  Tween::to(&box, 1.0, {prop("x", box.x, 100.0), prop("y", box.y, -50.0)}, o);
  EXPECT_TRUE(Tween::isTweening(&box));
  EXPECT_EQ(box.x, 0.0);  // nothing moves inside the call

  frame(250.0);
  // The default ease gives 0.4375 at a quarter of the time: 43.75 of 100 and -21.875 of -50.
  EXPECT_NEAR(box.x, 43.75, 1e-9);
  EXPECT_NEAR(box.y, -21.875, 1e-9);
  frame(250.0);
  EXPECT_NEAR(box.x, 75.0, 1e-9);
  frame(600.0);  // past the end: the end value, not beyond
  // The clock stands at 1100 ms of a 1000 ms tween. The ends are compared exactly, so no rounding
  // from the interpolation may remain.
  EXPECT_EQ(box.x, 100.0);
  EXPECT_EQ(box.y, -50.0);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(updates, 3);
  EXPECT_FALSE(Tween::isTweening(&box));

  // A value set by hand after the end shows whether the finished tween still writes.
  box.x = 7.0;
  frame(100.0);
  EXPECT_EQ(box.x, 7.0);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Tween::liveCount(), 0u);
}

TEST_F(TweenTest, BackOutOvershootsThenSettles) {
  double position = 0.0;
  double highest = 0.0;
  TweenOptions o;
  o.ease = Ease::backOut(0.75);
  o.onUpdate = [&] { highest = std::max(highest, position); };
  Tween::to(&position, 0.5, {prop("position", position, 1.0)}, o);
  // 40 frames last 667 ms, beyond the 500 ms tween. The curve peaks at about 1.0204 near t = 0.71,
  // so the bound of 1.02 below is met only by frames close to the peak: frame 21 of 30 gives
  // 1.02025. A coarser step could miss it.
  for (int i = 0; i < 40; ++i) frame(1000.0 / 60.0);
  EXPECT_GT(highest, 1.02);
  EXPECT_EQ(position, 1.0);
}

TEST_F(TweenTest, DelayReadsStartValuesWhenTheTweenStarts) {
  Box box;
  bool done = false;
  TweenOptions o;
  o.delay = 0.5;
  o.ease = Ease::linear;
  o.onComplete = [&] { done = true; };
  Tween::to(&box, 1.0, {prop("x", box.x, 100.0)}, o);

  frame(200.0);
  EXPECT_EQ(box.x, 0.0);
  EXPECT_TRUE(Tween::isTweening(&box));  // waiting counts as tweening
  box.x = 60.0;                          // moved by someone else during the delay
  frame(400.0);                          // 0.1 s into the tween
  // From 60, a tenth of the way to 100 is 64. A start read when the tween was made would give 10.
  EXPECT_NEAR(box.x, 64.0, 1e-9);
  // The total is now 1500 ms, exactly delay plus duration, and that moment already counts as the
  // end.
  frame(900.0);
  EXPECT_EQ(box.x, 100.0);
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, ExplicitStartValueIsUsedInsteadOfTheGetter) {
  double v = 5.0;
  TweenProperty p = prop("v", v, 10.0);
  // The getter would start from 5 and give 7.5 at half time; from 0 it is 5. Since v held 5 before
  // the tween too, the later check for 6 is what proves that it moves.
  p.start = 0.0;
  TweenOptions o;
  o.ease = Ease::linear;
  Tween::to(&v, 1.0, {p}, o);
  frame(500.0);
  EXPECT_NEAR(v, 5.0, 1e-9);
  frame(100.0);
  EXPECT_NEAR(v, 6.0, 1e-9);
}

TEST_F(TweenTest, ZeroDurationSetsEndAndCompletesAtTheNextRun) {
  Box box;
  std::string trace;
  TweenOptions o;
  // Writing x into the trace shows that the end value was set before onUpdate ran, and "u9c" that
  // completion came after both.
  o.onUpdate = [&] { trace += "u" + std::to_string(static_cast<int>(box.x)); };
  o.onComplete = [&] { trace += "c"; };
  Tween::to(&box, 0.0, {prop("x", box.x, 9.0)}, o);
  EXPECT_EQ(box.x, 0.0);
  rt::runBetweenFrames();  // no time needs to pass
  EXPECT_EQ(box.x, 9.0);
  EXPECT_EQ(trace, "u9c");
  frame(16.0);
  EXPECT_EQ(trace, "u9c");
}

TEST_F(TweenTest, KillTweensOfStopsWhereItStandsWithoutCompletion) {
  Box a, b;
  bool aDone = false, bDone = false;
  TweenOptions oa, ob;
  oa.ease = ob.ease = Ease::linear;
  oa.onComplete = [&] { aDone = true; };
  ob.onComplete = [&] { bDone = true; };
  Tween::to(&a, 1.0, {prop("x", a.x, 100.0)}, oa);
  Tween::to(&a, 1.0, {prop("y", a.y, 100.0)}, oa);
  // This tween also names x, but it waits: the first tween still brings x to 50 by 500 ms, so a
  // waiting tween takes nothing over.
  TweenOptions delayed;
  delayed.delay = 5.0;
  delayed.onComplete = [&] { aDone = true; };
  Tween::to(&a, 1.0, {prop("x", a.x, -1.0)}, delayed);
  Tween::to(&b, 1.0, {prop("x", b.x, 100.0)}, ob);

  frame(500.0);
  Tween::killTweensOf(&a);
  EXPECT_FALSE(Tween::isTweening(&a));
  EXPECT_TRUE(Tween::isTweening(&b));
  // 6500 ms in all, past the delayed tween's start at 5000 and end at 6000, so a tween that
  // survived the kill would move a or set aDone.
  frame(6000.0);
  EXPECT_NEAR(a.x, 50.0, 1e-9);
  EXPECT_NEAR(a.y, 50.0, 1e-9);
  EXPECT_FALSE(aDone);
  EXPECT_EQ(b.x, 100.0);
  EXPECT_TRUE(bDone);
}

TEST_F(TweenTest, KillFromInsideCallbacks) {
  // A's completion kills B (which would complete in the same run) and restarts A; B's
  // update kills B itself after it first moves.
  Box a, b, c;
  std::string trace;
  TweenOptions oa;
  oa.onComplete = [&] {
    trace += "A";
    Tween::killTweensOf(&b);
    Tween::killTweensOf(&a);  // itself, already ending: harmless
    TweenOptions again;
    again.onComplete = [&] { trace += "A2"; };
    // The new tween is made after the kill and for the same target, and it must live on: a kill
    // reaches only tweens that exist when it is called.
    Tween::to(&a, 0.1, {prop("x", a.x, 0.0)}, again);
  };
  TweenOptions ob;
  ob.onComplete = [&] { trace += "B"; };
  // The order of these two calls matters. Both tweens end in the 500 ms run, and b loses its
  // completion only because a, started first, completes first.
  Tween::to(&a, 0.5, {prop("x", a.x, 10.0)}, oa);
  Tween::to(&b, 0.5, {prop("x", b.x, 10.0)}, ob);

  TweenOptions oc;
  oc.ease = Ease::linear;
  oc.onUpdate = [&] {
    trace += "u";
    Tween::killTweensOf(&c);
  };
  oc.onComplete = [&] { trace += "C"; };
  Tween::to(&c, 1.0, {prop("x", c.x, 10.0), prop("y", c.y, 10.0)}, oc);

  frame(250.0);
  EXPECT_NEAR(c.x, 2.5, 1e-9);
  frame(250.0);
  EXPECT_EQ(a.x, 10.0);
  EXPECT_FALSE(Tween::isTweening(&b));
  EXPECT_TRUE(Tween::isTweening(&a));  // the restarted tween
  frame(200.0);
  EXPECT_EQ(a.x, 0.0);
  // A single u shows that c had no update after its kill, and the missing B and C that killed
  // tweens do not complete.
  EXPECT_EQ(trace, "uAA2");
  EXPECT_NEAR(c.x, 2.5, 1e-9);
}

TEST_F(TweenTest, KilledInsideASetterStopsAtOnce) {
  Box box;
  bool updated = false;
  TweenOptions o;
  o.onUpdate = [&] { updated = true; };
  // The x property has to come first in the list: its setter kills the tween, and the test then
  // looks at whether the y setter and onUpdate are still reached in that run.
  TweenProperty first{"x", [&] { return box.x; },
                      [&](double v) {
                        box.x = v;
                        Tween::killTweensOf(&box);
                      },
                      1.0, std::nullopt};
  Tween::to(&box, 1.0, {first, prop("y", box.y, 1.0)}, o);
  frame(500.0);
  EXPECT_GT(box.x, 0.0);
  EXPECT_EQ(box.y, 0.0);
  EXPECT_FALSE(updated);
}

TEST_F(TweenTest, NewerTweenTakesOverTheSameProperty) {
  Box box;
  std::string trace;
  TweenOptions show;
  show.ease = Ease::linear;
  show.onComplete = [&] { trace += "show"; };
  Tween::to(&box, 1.0, {prop("x", box.x, 100.0), prop("y", box.y, 100.0)}, show);
  frame(500.0);

  TweenOptions hide;
  hide.ease = Ease::linear;
  hide.onComplete = [&] { trace += "hide"; };
  Tween::to(&box, 1.0, {prop("x", box.x, 0.0)}, hide);
  // hide starts from 50, where the older tween had put x; y goes on with the older tween.
  frame(250.0);
  EXPECT_NEAR(box.x, 37.5, 1e-9);
  EXPECT_NEAR(box.y, 75.0, 1e-9);
  frame(250.0);
  EXPECT_NEAR(box.x, 25.0, 1e-9);
  // The older tween reaches its end with only y left to it, and still counts as completed.
  EXPECT_EQ(box.y, 100.0);
  EXPECT_EQ(trace, "show");
  frame(500.0);
  EXPECT_EQ(box.x, 0.0);
  EXPECT_EQ(trace, "showhide");

  // A tween left with no property of its own is killed without its completion.
  Tween::to(&box, 1.0, {prop("x", box.x, 100.0)}, show);
  frame(100.0);
  // x was the only property of the tween above, so this one leaves it empty. Its onComplete would
  // add another "show" to the trace.
  Tween::to(&box, 0.1, {prop("x", box.x, -5.0)}, hide);
  frame(100.0);
  frame(100.0);
  EXPECT_EQ(box.x, -5.0);
  EXPECT_EQ(trace, "showhidehide");
  EXPECT_FALSE(Tween::isTweening(&box));
}

TEST_F(TweenTest, OverwriteNoneRunsSideBySide) {
  double v = 0.0;
  int done = 0;
  TweenOptions o;
  // With the takeover of the previous test, the second tween would kill the first and done would
  // stop at 1. Only the completions are checked, not which of the two writes v last.
  o.overwrite = rt::Overwrite::None;
  o.onComplete = [&] { ++done; };
  Tween::to(&v, 0.2, {prop("v", v, 1.0)}, o);
  frame(100.0);
  Tween::to(&v, 0.2, {prop("v", v, 2.0)}, o);
  frame(300.0);
  EXPECT_EQ(done, 2);
}

TEST_F(TweenTest, ParallelGroupCompletesOnceAfterTheLastMember) {
  Box a, b;
  std::string trace;
  TweenOptions oa, ob;
  oa.onComplete = [&] { trace += "a"; };
  ob.onComplete = [&] { trace += "b"; };
  auto group = TweenGroup::parallel({Tween::to(&a, 0.5, {prop("x", a.x, 1.0)}, oa),
                                     Tween::to(&b, 1.0, {prop("x", b.x, 1.0)}, ob)},
                                    [&] { trace += "G"; });
  frame(600.0);
  EXPECT_EQ(trace, "a");
  EXPECT_FALSE(group->ended());
  frame(600.0);
  // b ends in this run and the group with it, its own callback coming after that of its last
  // member.
  EXPECT_EQ(trace, "abG");
  EXPECT_TRUE(group->completed());
  frame(600.0);
  EXPECT_EQ(trace, "abG");
}

TEST_F(TweenTest, ParallelGroupEndsWithoutCompletionWhenAMemberIsKilled) {
  Box a, b;
  bool groupDone = false;
  auto group = TweenGroup::parallel(
      {Tween::to(&a, 0.5, {prop("x", a.x, 1.0)}), Tween::to(&b, 1.0, {prop("x", b.x, 1.0)})},
      [&] { groupDone = true; });
  frame(600.0);
  Tween::killTweensOf(&b);
  // a has completed and b was killed, so no member is left running; one kill is enough to make the
  // group end as killed.
  frame(600.0);
  EXPECT_FALSE(groupDone);
  EXPECT_TRUE(group->killed());

  // Killing the group stops its running members.
  auto second =
      TweenGroup::parallel({Tween::to(&a, 1.0, {prop("x", a.x, 5.0)})}, [&] { groupDone = true; });
  frame(100.0);
  second->kill();
  EXPECT_FALSE(Tween::isTweening(&a));
  frame(1000.0);
  EXPECT_FALSE(groupDone);
  // a.x set out from 1 towards 5; staying below 5 shows that the kill does not jump to the end
  // value.
  EXPECT_LT(a.x, 5.0);
}

TEST_F(TweenTest, EmptyGroupCompletesAtTheNextRun) {
  bool done = false;
  auto group = TweenGroup::parallel({}, [&] { done = true; });
  // Even with nothing to wait for, the callback is not run inside the call, so the caller has the
  // handle before it comes.
  EXPECT_FALSE(done);
  rt::runBetweenFrames();
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, CallbacksAreReleasedWhenATweenEnds) {
  auto held = std::make_shared<int>(1);
  std::weak_ptr<int> watch = held;
  double v = 0.0;
  TweenOptions o;
  // The closure owns a share of the int. Moving o into the tween and resetting held leaves the
  // tween's callback as the last owner, so watch expires only if the tween drops its callbacks on
  // ending, although t is still alive.
  o.onComplete = [held] {};
  auto t = Tween::to(&v, 0.1, {prop("v", v, 1.0)}, std::move(o));
  held.reset();
  frame(200.0);
  EXPECT_TRUE(t->completed());
  EXPECT_TRUE(watch.expired());  // even while the handle is still held
}

}  // namespace
