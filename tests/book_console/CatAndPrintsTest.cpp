// The cat at the windshield, the wipers that knock it off, the prints a tap leaves on the glass,
// and what leaving the page stops.

#include <gtest/gtest.h>

#include "ConsoleFixture.h"
#include "view/buttons/MultiFrameButton.h"
#include "view/buttons/PlayStopButton.h"

namespace console_test {
namespace {

using Cat = ConsoleFixture;
using Prints = ConsoleFixture;

TEST_F(Cat, RunsAfterItsWaitClingsToTheGlassAndWaitsAgain) {
  // The first wait counts from the page's construction: 3 + 0 x 2 seconds with the fixture's 0.
  seconds(2.9);
  EXPECT_EQ(cat().currentFrame(), 1);
  seconds(0.2);
  EXPECT_TRUE(cat().isPlaying());
  EXPECT_FALSE(plane->kotTimerRunning());
  runCatTo(70);
  auto touch = cat().getChildByName("touch");
  ASSERT_TRUE(touch);
  EXPECT_FALSE(touch->visible()) << "hidden on the splash";
  EXPECT_EQ(sounds, (Trace{"m07_kot_leci_na_szybe@m07", "m07_kot_spada_na_szybe@m07"}));
  runCatTo(424);
  EXPECT_EQ(count("m07_kot_ociera_o_szybe@m07"), 1);
  EXPECT_TRUE(plane->kotTimerRunning()) << "the next wait starts at the end of the run";
  frames(1);
  EXPECT_EQ(cat().currentFrame(), 1);
  EXPECT_FALSE(cat().isPlaying());
}

TEST_F(Cat, AWipeThatReachesTheCatKnocksItAwayAndItComesBackLater) {
  seconds(3.1);
  runCatTo(100);
  const double startX = cat().x();
  press(plane->wycieraczki_btn);
  EXPECT_EQ(FrameTicker::getInstance().count(), 1);
  for (int i = 0; i < 40 && cat().isPlaying(); ++i) frames(1);
  EXPECT_FALSE(cat().isPlaying()) << "knocked, stopped where it was";
  const int knockedAt = cat().currentFrame();
  EXPECT_GT(knockedAt, 100);
  EXPECT_EQ(FrameTicker::getInstance().count(), 0);
  auto inner = cat().getChild<rt::MovieClip>("kot");
  ASSERT_TRUE(inner);
  EXPECT_EQ(inner->currentFrame(), 2) << "the knocked look";
  seconds(0.25);
  EXPECT_LT(cat().x(), startX);
  EXPECT_GT(cat().x(), -100);
  seconds(0.3);
  EXPECT_EQ(cat().x(), startX);
  EXPECT_EQ(cat().currentFrame(), 1);
  EXPECT_FALSE(cat().isPlaying());

  // Back 0.5 + 3 + 0 x 2 seconds after the knock.
  seconds(2.8);
  EXPECT_FALSE(cat().isPlaying());
  seconds(0.3);
  EXPECT_TRUE(cat().isPlaying());
  EXPECT_EQ(count("m07_wajcha_wycieraczki@m07"), 2) << "the lever's two cues";
}

TEST_F(Cat, AWipeWhileTheCatWaitsKnocksNothingAndEndsWithTheWiper) {
  fallbackRandom = 0.99;  // a long wait: the cat stays away
  plane->kotTimerStart();
  auto& wiper = behind("wycieraczka");
  press(plane->wycieraczki_btn);
  frames(15);
  press(plane->wycieraczki_btn);  // the lever still moves: the wipe starts again all the same
  frames(1);
  EXPECT_LE(wiper.currentFrame(), 3);
  EXPECT_EQ(FrameTicker::getInstance().count(), 1);
  const double x = cat().x();
  frames(45);
  EXPECT_EQ(FrameTicker::getInstance().count(), 0) << "the wiper's way back ends the test";
  EXPECT_EQ(cat().x(), x);
  EXPECT_TRUE(plane->kotTimerRunning());
  EXPECT_EQ(wiper.currentFrame(), 1);
}

TEST_F(Cat, AWaitRunningWhenTheBrakeIsPulledStillBringsTheCatBack) {
  press(plane->hamulec_btn);  // braking: knock without a new wait, the first wait goes on
  EXPECT_TRUE(plane->kotTimerRunning());
  seconds(3.1);
  EXPECT_TRUE(cat().isPlaying());
  runCatTo(424);
  EXPECT_TRUE(plane->kotTimerRunning());
}

TEST_F(Prints, ATapOnTheGlassLeavesATurnedPrintWithOneOfTwoSounds) {
  randoms = {0.75, 0.6, 0.0, 0.2};
  tapGlass(-200, -80);
  ASSERT_EQ(plane->prints().size(), 1u);
  auto first = plane->prints()[0];
  EXPECT_EQ(first->parent(), plane->okno.get());
  EXPECT_EQ(plane->okno->getChildIndex(first.get()), plane->okno->numChildren() - 1) << "on top";
  EXPECT_NEAR(first->x(), -200, 0.5);
  EXPECT_NEAR(first->y(), -80, 0.5);
  EXPECT_EQ(first->rotation(), 45);
  EXPECT_FALSE(first->mouseEnabled());
  EXPECT_FALSE(first->mouseChildren());
  frames(10);
  EXPECT_EQ(first->currentFrame(), 5) << "shown and at rest";

  tapGlass(-180, -80);  // closer than 30 to a shown print
  EXPECT_EQ(plane->prints().size(), 1u);
  tapGlass(0, 0);
  ASSERT_EQ(plane->prints().size(), 2u);
  EXPECT_EQ(plane->prints()[1]->rotation(), -90);
  EXPECT_EQ(sounds, (Trace{"m07_odcisk_01@m07", "m07_odcisk_02@m07"}));
}

class TouchPrints : public ConsoleFixture {
 protected:
  void SetUp() override {
    touch = true;
    build();
  }
};

TEST_F(TouchPrints, ATouchOnTheGlassLeavesAPrintToo) {
  tapGlass(100, 40);
  ASSERT_EQ(plane->prints().size(), 1u);
  EXPECT_NEAR(plane->prints()[0]->x(), 100, 0.5);
  press(plane->radio_btn);
  EXPECT_EQ(plane->prints().size(), 1u);
  EXPECT_EQ(count("07_radio@default"), 1) << "the console's buttons take touches";
}

TEST_F(Prints, TapsOffTheGlassOrOnAButtonLeaveNothing) {
  driver->tap(60, 400);  // the cabin wall
  press(plane->radio_btn);
  press(plane->okno_btn);
  const rt::Rectangle r = plane->okno->getBounds(&stage());
  driver->tap(r.x + r.width + 20, r.y + r.height / 2);  // just beside the glass
  EXPECT_TRUE(plane->prints().empty());
  EXPECT_EQ(count("m07_odcisk_01@m07") + count("m07_odcisk_02@m07"), 0);
}

TEST_F(Prints, AFourthPrintFadesTheOldestOut) {
  tapGlass(-200, 0);
  tapGlass(-100, 0);
  tapGlass(0, 0);
  auto oldest = plane->prints()[0];
  frames(10);
  tapGlass(100, 0);
  ASSERT_EQ(plane->prints().size(), 3u);
  ASSERT_EQ(plane->fadingPrints().size(), 1u);
  EXPECT_EQ(plane->fadingPrints()[0], oldest);
  EXPECT_EQ(oldest->currentLabel(), "hide");
  EXPECT_TRUE(oldest->isPlaying());
  EXPECT_EQ(plane->prints()[0]->x(), -100);

  tapGlass(-100, 5);  // near the fading one's newer neighbour: refused
  EXPECT_EQ(plane->prints().size(), 3u);
  tapGlass(-200, 5);  // where the fading one is: only shown prints count
  EXPECT_EQ(plane->fadingPrints().size(), 2u);

  frames(25);
  EXPECT_TRUE(plane->fadingPrints().empty());
  EXPECT_EQ(oldest->parent(), nullptr) << "taken off the glass at the end of its fade";
  EXPECT_EQ(plane->prints().size(), 3u);
}

TEST_F(Prints, LeavingThePageStopsTheCatTheWiperTestAndEveryPrint) {
  seconds(3.1);
  runCatTo(100);
  for (double dx : {-250.0, -150.0, -50.0, 50.0}) tapGlass(dx, 60);
  press(plane->wycieraczki_btn);
  press(plane->hamulec_btn);
  ASSERT_EQ(plane->fadingPrints().size(), 1u);
  auto fading = plane->fadingPrints()[0];
  auto okno = plane->okno;

  // The page controller takes the page container off the tree, empties it, then disposes.
  stage().removeChild(container);
  while (container->numChildren() > 0) container->removeChildAt(0);
  page->dispose();
  disposed = true;

  EXPECT_FALSE(plane->kotTimerRunning());
  EXPECT_EQ(FrameTicker::getInstance().count(), 0);
  EXPECT_TRUE(plane->prints().empty());
  EXPECT_TRUE(plane->fadingPrints().empty());
  EXPECT_EQ(fading->parent(), nullptr);
  EXPECT_FALSE(fading->hasSlot("onRemoved"));
  EXPECT_FALSE(cat().hasSlot("onSplash"));
  EXPECT_FALSE(cat().hasSlot("onSplashStop"));
  EXPECT_FALSE(behind("wycieraczka").hasSlot("onBack"));
  EXPECT_FALSE(rt::Tween::isTweening(page->plan_gwiazdy_kosmos.get()));
  EXPECT_FALSE(rt::Tween::isTweening(&cat()));

  // Back on a stage of its own nothing of the old page answers.
  stage().addChild(okno);
  sounds.clear();
  seconds(10);
  driver->tap(512, 235);
  EXPECT_TRUE(sounds.empty());
  EXPECT_TRUE(plane->prints().empty());
}

}  // namespace
}  // namespace console_test
