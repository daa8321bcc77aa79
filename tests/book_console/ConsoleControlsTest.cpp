// The console's switches and levers on the page built from its scene source: lights, shutter,
// small window, radio, speed lever and brake.

#include <gtest/gtest.h>

#include "ConsoleFixture.h"
#include "tests/support/BookGlobals.h"
#include "view/BookClassSpace.h"
#include "view/ExternalClip.h"
#include "view/buttons/MultiFrameButton.h"
#include "view/buttons/PlayStopButton.h"
#include "view/buttons/TwoFrameButton.h"

namespace console_test {
namespace {

using ConsoleControls = ConsoleFixture;

TEST_F(ConsoleControls, ThePageAndItsConsoleComeFromThePackage) {
  EXPECT_TRUE(plane->swiatla_btn && plane->awaryjne_btn);
  EXPECT_TRUE(plane->okno_btn && plane->male_okno_btn && plane->radio_btn);
  EXPECT_TRUE(plane->wycieraczki_btn && plane->speed_btn && plane->hamulec_btn);
  EXPECT_TRUE(plane->okno && plane->za_oknem);
  for (const char* name : {"zaslona", "male_okno", "wycieraczka", "kot", "swiatla_1", "swiatla_2"})
    EXPECT_TRUE(plane->za_oknem->getChildByName(name)) << name;
  ASSERT_TRUE(page->plan_gwiazdy_kosmos);
  // Looked up in the container and not in the page, because the fixture has already moved the
  // page's children there.
  EXPECT_EQ(container->getChildByName("plan_statek"), plane) << "the parallax layers by name";
  EXPECT_EQ(container->getChildByName("plan_gwiazdy_kosmos"), page->plan_gwiazdy_kosmos);

  // The view's pointer rule for containers leaves the console taking presses.
  plane->setMouseEnabled(false);
  EXPECT_TRUE(plane->mouseEnabled());

  // Shutter open and small window closed, both at rest.
  EXPECT_EQ(behind("zaslona").currentLabel(), "otwarte");
  EXPECT_FALSE(behind("zaslona").isPlaying());
  EXPECT_EQ(behind("male_okno").currentLabel(), "closed");
  EXPECT_FALSE(behind("male_okno").isPlaying());
}

TEST(SpaceshipClasses, TheBookRegistersThePageAndConsoleClasses) {
  // This test has no fixture, so it holds the guard for the book's global state itself. It is
  // declared first so that it outlives everything the test registers or creates.
  test_support::BookGlobals globals;
  BookClassSpace::registerBookClasses();
  EXPECT_TRUE(BookClassSpace::hasClass("S07"));
  EXPECT_TRUE(BookClassSpace::hasClass("S07_PlanStatek"));
  // The cast shows that the name leads to the real page class, which a registered name alone would
  // not prove.
  EXPECT_TRUE(std::dynamic_pointer_cast<S07>(BookClassSpace::create("S07")));
}

TEST_F(ConsoleControls, EachLightSwitchShowsItsLightInStateTwoOnly) {
  // Plain references are enough, since the layer behind the window keeps both lights as its
  // children for the whole test.
  auto& cabin = *plane->za_oknem->getChildByName("swiatla_1");
  auto& emergency = *plane->za_oknem->getChildByName("swiatla_2");
  EXPECT_FALSE(cabin.visible());
  EXPECT_FALSE(emergency.visible());

  // The presses overlap on purpose: the cabin light goes out while the emergency light is still
  // on, which shows that neither switch touches the other's light.
  press(plane->swiatla_btn);
  EXPECT_TRUE(cabin.visible());
  EXPECT_FALSE(emergency.visible());
  press(plane->awaryjne_btn);
  EXPECT_TRUE(emergency.visible());
  press(plane->swiatla_btn);
  EXPECT_FALSE(cabin.visible());
  EXPECT_TRUE(emergency.visible());
  press(plane->awaryjne_btn);
  EXPECT_FALSE(emergency.visible());
  // Four presses give four entries, with the same sound for switching on and off.
  EXPECT_EQ(sounds, (Trace{"m07_guzik_glowne_swiatlo@m07", "m07_guzik_awaryjne_swiatlo.mp3@m07",
                           "m07_guzik_glowne_swiatlo@m07", "m07_guzik_awaryjne_swiatlo.mp3@m07"}));
}

TEST_F(ConsoleControls, FirstShutterPressClosesItAndTheNextOpensIt) {
  auto& shutter = behind("zaslona");
  press(plane->okno_btn);
  frames(1);
  EXPECT_TRUE(shutter.isPlaying());
  // The clip may already have moved on from the label by the time it is read, so the check is for
  // that frame or a later one.
  EXPECT_GE(shutter.currentFrame(), shutter.frameOfLabel("zamyka"));
  press(plane->okno_btn);  // the button still moves: ignored
  frames(60);
  EXPECT_EQ(shutter.currentFrame(), 49) << "closed";
  EXPECT_FALSE(shutter.isPlaying());
  // One full closing run makes four requests. The ignored press added none, and the opening run
  // below brings the total to eight.
  EXPECT_EQ(count("m07_zaslonka_szyba@m07"), 4);

  press(plane->okno_btn);
  frames(1);
  EXPECT_GE(shutter.currentFrame(), shutter.frameOfLabel("otwiera"));
  frames(60);
  EXPECT_EQ(shutter.currentFrame(), 1) << "open again";
  EXPECT_FALSE(shutter.isPlaying());
  EXPECT_EQ(count("m07_zaslonka_szyba@m07"), 8);
}

TEST_F(ConsoleControls, FirstSmallWindowPressOpensItAndTheNextClosesIt) {
  auto& window = behind("male_okno");
  press(plane->male_okno_btn);
  frames(30);
  EXPECT_EQ(window.currentFrame(), 20) << "open";
  EXPECT_FALSE(window.isPlaying());
  frames(20);  // the opener reaches its rest frame
  press(plane->male_okno_btn);
  frames(30);
  EXPECT_EQ(window.currentFrame(), 1) << "closed";
  // One request for each direction, opening and closing.
  EXPECT_EQ(count("m07_kreca_sie_kolka@m07"), 2);
}

// Of the six presses only three count. They choose "ship", "13" and "ship" again, and comparing
// the whole trace proves that the presses made during the movement left no entry. The 30 frames
// let the button come to rest before the next round.
TEST_F(ConsoleControls, RadioPressesPlayTheirSoundAndSwitchTheMusicAlternately) {
  for (int i = 0; i < 3; ++i) {
    press(plane->radio_btn);
    press(plane->radio_btn);  // while it moves: nothing at all
    frames(30);
  }
  EXPECT_EQ(sounds, (Trace{"07_radio@default", "ship@music", "m07_zmiana_radia@m07",
                           "07_radio@default", "13@music", "m07_zmiana_radia@m07",
                           "07_radio@default", "ship@music", "m07_zmiana_radia@m07"}));
}

TEST_F(ConsoleControls, SpeedLeverSetsTheStarFieldFrameAndKeepsItWhenItSpringsBack) {
  ASSERT_TRUE(starField) << "the placeholder took the star field while the page was built";
  EXPECT_EQ(starField->currentFrame(), 1);
  EXPECT_FALSE(starField->isPlaying()) << "the field waits for the lever";
  std::vector<int> seen;
  // Press 1 shows frame 2 and press 6 shows frame 7. Press 7 starts over at frame 2, not 1, so
  // frame 1 is seen only before the first press. The frame is read right after each press, and the
  // 25 frames that follow let the lever finish its movement.
  for (int i = 0; i < 7; ++i) {
    press(plane->speed_btn);
    seen.push_back(starField->currentFrame());
    frames(25);
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 6, 7, 2}));
  EXPECT_EQ(count("m07_wajcha_przyspieszenia_odbija@m07"), 1);
  // The lever must set a frame and leave the field standing on it; a field that played would drift
  // away from the chosen speed.
  EXPECT_FALSE(starField->isPlaying());
}

TEST_F(ConsoleControls, TheWipersMarkerStaysHiddenThroughEveryWipe) {
  auto wiper = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
      plane->za_oknem->getChildByName("wycieraczka"));
  ASSERT_TRUE(wiper);
  auto marker = wiper->getChildByName("touch");
  ASSERT_TRUE(marker);
  EXPECT_FALSE(marker->visible());
  // A second wipe is needed to catch a marker that comes back when the wiper's timeline starts
  // again. Fifty frames cover a whole wipe.
  for (int wipe = 0; wipe < 2; ++wipe) {
    press(plane->wycieraczki_btn);
    frames(50);
    EXPECT_FALSE(marker->visible()) << "wipe " << wipe;
  }
}

// Builds the page from a changed scene text in which the star plane has 3 frames, while the star
// field handed to the placeholder still has 7. Only so do the two frame counts differ.
class ShortStarPlane : public ConsoleFixture {
 protected:
  void SetUp() override {
    build([](std::string& text) {
      const std::string from = "clip s07_gwiazdy_kosmos frames=7";
      // If the scene text no longer holds this clip line, find returns npos and replace throws, so
      // the test fails instead of running on the unchanged scene.
      text.replace(text.find(from), from.size(), "clip s07_gwiazdy_kosmos frames=3");
    });
  }
};

TEST_F(ShortStarPlane, SpeedStepsAboveThePlanesFrameCountShowFrameOne) {
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    press(plane->speed_btn);
    seen.push_back(starField->currentFrame());
    frames(25);
  }
  // The limit is the plane's 3 frames, not the field's 7: steps 2 and 3 fit, while steps 4 and 5
  // both fall back to frame 1.
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 1, 1}));
}

TEST_F(ConsoleControls, BrakeFadesTheStarsAndSendsTheCatAwayReleaseBringsThemBack) {
  auto& stars = *page->plan_gwiazdy_kosmos;
  randoms = {0.0};  // the cat's first wait is over: 3 s
  seconds(3.1);
  runCatTo(100);
  press(plane->hamulec_btn);
  // Measured halfway through the fade, so the alpha must lie strictly between its ends; 0.55
  // seconds after the press it has to be exactly 0.
  seconds(0.25);
  EXPECT_GT(stars.alpha(), 0.0);
  EXPECT_LT(stars.alpha(), 1.0);
  seconds(0.3);
  EXPECT_DOUBLE_EQ(stars.alpha(), 0.0);
  EXPECT_EQ(cat().currentFrame(), 1) << "knocked away and back at rest";
  EXPECT_FALSE(plane->kotTimerRunning()) << "braking starts no wait";
  // Far longer than the 3 seconds a wait takes with a random value of 0, so a wait started by
  // braking would have brought the cat back by now.
  seconds(10);
  EXPECT_EQ(cat().currentFrame(), 1);

  press(plane->hamulec_btn);
  // Releasing the brake starts the cat's wait at once, without waiting for the stars to fade in.
  EXPECT_TRUE(plane->kotTimerRunning());
  seconds(0.6);
  EXPECT_DOUBLE_EQ(stars.alpha(), 1.0);
  // One request for pulling the brake and one for releasing it.
  EXPECT_EQ(count("m07_walek_przesuw@m07"), 2);
}

}  // namespace
}  // namespace console_test
