// The rising bubbles of the sea floor: when they come, how many, how they are reused, the star
// one of them carries, pops, and what the page leaves behind.

#include <cmath>
#include <memory>

#include "ChestFixture.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/Timer.h"
#include "view/screens/screen_08/S08.h"
#include "view/screens/screen_08/S08_Bubble.h"

namespace chest_test {
namespace {

constexpr const char* SEA = "GameScreen_08_i2";

class BubblesTest : public ChestFixture {
 protected:
  void SetUp() override {
    ChestFixture::SetUp();
    // 0.5 everywhere: a star (above 0.15), the middle look, a sway to the left.
    rt::setRandomSource([this] { return random; });
    sea = visit<S08>(SEA, PAGE_8);
    ASSERT_TRUE(sea && sea->plan_banki);
  }

  int onLayer() const { return sea->plan_banki->numChildren(); }
  int made() const {
    int n = 0;
    for (const auto& b : sea->bubbles()) n += b ? 1 : 0;
    return n;
  }
  int carryingStar() const {
    int n = 0;
    for (const auto& b : sea->bubbles()) n += b && b->star() ? 1 : 0;
    return n;
  }
  // Puts a bubble just above the top edge; the next frame ends it.
  void sendOffTheTop(S08_Bubble& bubble) {
    bubble.setY(-bubble.height());
    bubble.speed = 0;
    bubble.acceleration = 0;
  }

  double random = 0.5;
  std::shared_ptr<S08> sea;
};

TEST_F(BubblesTest, OneEvery1250MsAtMostFourAndAFullPageWaits) {
  driver.runFor(1200);
  EXPECT_EQ(onLayer(), 0);
  driver.runFor(100);
  ASSERT_EQ(onLayer(), 1);
  auto first = sea->bubbles()[0];
  EXPECT_EQ(first->id, 0);
  EXPECT_TRUE(first->updatable);
  EXPECT_FALSE(first->readyToReset);
  EXPECT_EQ(first->currentFrame(), 2) << "1 + round(2 * 0.5)";
  EXPECT_GT(first->y(), ScreenSize::scaledHeight) << "starts below the bottom edge";
  EXPECT_EQ(first->fluctuationY, -75);
  EXPECT_EQ(first->fluctuationSpeed, 192);

  driver.runFor(3 * 1250);
  EXPECT_EQ(onLayer(), 4);
  EXPECT_EQ(made(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(sea->bubbles()[i]->id, i);
  // Nothing to reuse: the spawn waits, and no fifth bubble appears.
  driver.runFor(2 * 1250);
  EXPECT_EQ(onLayer(), 4);
  EXPECT_EQ(made(), 4);
  EXPECT_LT(first->y(), ScreenSize::scaledHeight) << "rising";
}

TEST_F(BubblesTest, AccelerationFollowsTheFrameRate) {
  struct Case {
    double random, expected;
  };
  // At 45 frames per second every value is 4/3 of its value at 60.
  for (const Case& c : {Case{0.0, 0.01 * 4 / 3}, Case{0.999, (0.01 + 0.999 * 0.05) * 4 / 3}}) {
    random = c.random;
    sea = visit<S08>(SEA, PAGE_8);
    driver.runFor(1300);
    ASSERT_TRUE(sea->bubbles()[0]);
    EXPECT_NEAR(sea->bubbles()[0]->acceleration, c.expected, 1e-12) << c.random;
  }
}

TEST_F(BubblesTest, RisingSwaysAroundItsLineAndLeavingTheTopIsReplacedAtOnce) {
  driver.runFor(1300);
  auto first = sea->bubbles()[0];
  driver.frame();
  const double phase = (ScreenSize::scaledHeight - first->y()) / first->fluctuationSpeed;
  EXPECT_NEAR(first->x(), first->startX + first->fluctuationY * std::sin(phase), 1e-9);

  sendOffTheTop(*first);
  driver.frame();
  EXPECT_FALSE(first->updatable);
  EXPECT_TRUE(first->readyToReset);
  EXPECT_EQ(first->parent(), nullptr) << "waits off the layer in its slot";
  ASSERT_TRUE(sea->bubbles()[1]) << "replaced at once by a new bubble in the first empty slot";
  EXPECT_EQ(sea->bubbles()[1]->parent(), sea->plan_banki.get());

  // With every slot filled, the first reusable bubble in slot order comes back: here a popped
  // bubble still rising, while the one leaving the top waits off the layer.
  driver.runFor(3 * 1250 + 100);  // slots 2 and 3, then slot 0 again
  ASSERT_EQ(made(), 4);
  ASSERT_EQ(first->parent(), sea->plan_banki.get()) << "slot 0 was reused by the waiting spawn";
  auto popped = sea->bubbles()[2];
  const rt::Point at = onStage(*popped->bubble());
  driver.press(at.x, at.y);
  driver.release(at.x, at.y);
  ASSERT_TRUE(popped->readyToReset);
  EXPECT_TRUE(popped->updatable) << "a popped bubble rises on";
  const double risenTo = popped->y();
  auto leaving = sea->bubbles()[3];
  sendOffTheTop(*leaving);
  driver.frame();
  EXPECT_EQ(leaving->parent(), nullptr);
  EXPECT_GT(popped->y(), risenTo) << "reused: back below the bottom edge";
  EXPECT_FALSE(popped->readyToReset);
  EXPECT_EQ(popped->bubble()->currentFrame(), 1) << "its pop animation reset";
}

TEST_F(BubblesTest, APressPopsABubbleWithItsSoundAndTheSilentDefaultRequest) {
  driver.runFor(1300);
  auto bubble = sea->bubbles()[0];
  bubble->setStar(false);  // a press on its middle must reach the bubble itself
  driver.frame();
  const rt::Point at = onStage(*bubble);
  sounds.clear();
  driver.press(at.x, at.y);
  EXPECT_EQ(sounds, (Trace{"play m08_pekanie_bajek_2st@m08", "play pop@default"}));
  EXPECT_EQ(bubble->bubble()->currentFrame(), bubble->bubble()->frameOfLabel("pop"));
  EXPECT_TRUE(bubble->readyToReset);
  EXPECT_TRUE(bubble->updatable);
}

TEST_F(BubblesTest, OneStarAtATimeUntilItIsFound) {
  driver.runFor(1300);
  auto carrier = sea->bubbles()[0];
  ASSERT_TRUE(carrier->star());
  EXPECT_TRUE(sea->starInBubble());
  driver.runFor(2 * 1250 + 100);
  ASSERT_EQ(made(), 3);
  EXPECT_EQ(carryingStar(), 1) << "never two at once";

  // The carrier leaves the top and gives the star up; the spawn that replaces it (a new bubble
  // in the empty slot 3) takes it.
  sendOffTheTop(*carrier);
  driver.frame();
  EXPECT_FALSE(carrier->star());
  ASSERT_TRUE(sea->bubbles()[3]);
  auto next = sea->bubbles()[3];
  EXPECT_TRUE(next->star());
  EXPECT_EQ(carryingStar(), 1);

  // Pressing the star finds it; the bubble does not pop and rises on with it.
  driver.frames(2);
  ASSERT_TRUE(next->starClip->star());
  const rt::Point at = onStage(*next->starClip);
  sounds.clear();
  driver.tap(at.x, at.y);
  EXPECT_EQ((*StarsParam::stars())[0], 1);
  EXPECT_EQ(count("play m08_pekanie_bajek_2st@m08"), 0);
  EXPECT_FALSE(next->readyToReset);
  EXPECT_TRUE(next->updatable);

  // Later bubbles carry none, also on the next visit.
  for (const auto& b : sea->bubbles()) {
    if (b != next) sendOffTheTop(*b);
  }
  driver.runFor(3 * 1250 + 100);
  for (const auto& b : sea->bubbles()) {
    if (b != next) {
      EXPECT_FALSE(b->star());
    }
  }
  sea = visit<S08>(SEA, PAGE_8);
  driver.runFor(1300 + 3 * 1250);
  EXPECT_EQ(made(), 4);
  EXPECT_EQ(carryingStar(), 0);
}

TEST_F(BubblesTest, ASecondStartRestartsTheTimerAndLeavingLeavesNothing) {
  driver.runFor(1000);
  sea->start();  // the page index closes over the page
  driver.runFor(1000);
  EXPECT_EQ(onLayer(), 0) << "the wait began again";
  driver.runFor(300);
  EXPECT_EQ(onLayer(), 1);
  EXPECT_EQ(FrameTicker::getInstance().count(), 1);

  driver.runFor(2 * 1250);
  auto kept = sea->bubbles()[0];
  leave();
  EXPECT_EQ(FrameTicker::getInstance().count(), 0);
  EXPECT_EQ(kept->parent(), nullptr);
  EXPECT_FALSE(kept->star());
  EXPECT_EQ(rt::Timer::activeCount(), 0);
  for (const auto& b : sea->bubbles()) EXPECT_EQ(b, nullptr);
  driver.runFor(2500);
  for (const auto& b : sea->bubbles()) EXPECT_EQ(b, nullptr);
}

}  // namespace
}  // namespace chest_test
