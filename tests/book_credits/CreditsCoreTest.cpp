// The credits screen: set-up and readiness, the scroll and its wrap, dragging with inertia, the
// second finger, the buttons, freezing, language changes, the old phone, missing pictures and
// disposal.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CreditsFixture.h"
#include "params/DeviceTypeParams.h"
#include "runtime/display/Bitmap.h"

namespace credits_test {
namespace {

using CreditsTest = CreditsFixture;

TEST_F(CreditsTest, ReadyOnceItsPicturesAreInWithTheStepOfTheUpperRate) {
  // A higher rate does not simply mean a smaller or larger step: 45 gives 2, while 30 and 60 both
  // give 1.
  for (auto [fps, step] : {std::pair{45, 2}, std::pair{30, 1}, std::pair{60, 1}}) {
    SCOPED_TRACE(fps);
    FPSParams::max = fps;
    // makeReady waits until the count is above zero, so a count left from the last round would end
    // the wait before the new screen is ready.
    readyReports = 0;
    if (credits) credits->dispose();
    makeReady();
    EXPECT_EQ(readyReports, 1);
    EXPECT_EQ(credits->step(), step);
    EXPECT_DOUBLE_EQ(credits->bandHeight(), kBand);
    auto bg = credits->getChild<rt::DisplayObjectContainer>("bg_mc");
    auto top = credits->getChild<rt::DisplayObjectContainer>("top_mc");
    ASSERT_EQ(bg->numChildren(), 1);
    ASSERT_EQ(top->numChildren(), 1);
    EXPECT_DOUBLE_EQ(bg->getChildAt(0)->width(), 1152);
    EXPECT_DOUBLE_EQ(top->getChildAt(0)->height(), 140);
    // The credits picture waits for start.
    driver->frames(3);
    EXPECT_EQ(credits->picture(), nullptr);
    EXPECT_EQ(readyReports, 1);
  }
}

TEST_F(CreditsTest, ScrollsUpByTheStepUnderAFixedMaskAndStartsAgainFromTheBottom) {
  makeScrolling();
  auto picture = credits->picture();
  EXPECT_EQ(credits->getChildIndex(picture.get()), 1) << "above the background, below the rest";
  ASSERT_TRUE(credits->pictureMask());
  EXPECT_EQ(picture->mask(), credits->pictureMask());
  // The picture is centred on the 1024 wide stage: (1024 - 300) / 2 = 362. Mask and picture share
  // this x, and only the picture moves vertically.
  EXPECT_DOUBLE_EQ(credits->pictureMask()->x(), (1024 - kPictureWidth) / 2.0);
  EXPECT_DOUBLE_EQ(picture->x(), credits->pictureMask()->x());
  EXPECT_DOUBLE_EQ(credits->pictureMask()->height(), kBand);
  // The frame that delivered the picture already scrolled it by the step.
  EXPECT_DOUBLE_EQ(credits->position(), 1);
  EXPECT_DOUBLE_EQ(pictureY(), kBand - 1) << "the top edge just above the bottom of the band";

  // A full pass is 1000 + 683 = 1683 units: the picture has to cross the band and then leave it by
  // its own height. The loop begins at 2 because the position is already 1, and at 1683 the
  // picture's y is 683 - 1683 = -1000.
  const double cycle = kPolishHeight + kBand;
  for (int i = 2; i <= cycle; ++i) {
    driver->frame();
    ASSERT_DOUBLE_EQ(pictureY(), kBand - i);
  }
  EXPECT_DOUBLE_EQ(pictureY(), -kPolishHeight) << "the bottom edge at the top of the band";
  // The frame after the last position sets it to 0, not 1, so the picture spends one frame wholly
  // below the band.
  driver->frame();
  EXPECT_DOUBLE_EQ(credits->position(), 0);
  EXPECT_DOUBLE_EQ(pictureY(), kBand);
}

// Each frame of the drag moves the pointer by one entry of `moves` (stage units, down positive);
// the release velocity is the last movement per frame, upward positive, and the next frame
// applies it with friction (or falls back to the step once it is no greater).
TEST_F(CreditsTest, ADragMovesThePictureAndItsReleaseFlingsItWithFriction) {
  struct Case {
    const char* name;
    std::vector<double> moves;
    double releaseVelocity;
    double nextVelocity;
  };
  // Friction takes a tenth per frame, so 30 becomes 27 and -25 becomes -22.5. In the slow drag 1
  // would become 0.9, which is below the step, so the velocity stays at 1. Frames without movement
  // do not clear the last one: after -12, 0, 0 the release still has 12.
  const Case cases[] = {
      {"fling up", {-10, -20, -30}, 30, 27},
      {"fling down", {10, 25}, -25, -22.5},
      {"press and release in place", {}, 0, 1},
      {"slow drag at the step", {-1, -1}, 1, 1},
      {"held still before the release", {-12, 0, 0}, 12, 10.8},
      {"fractions are dropped", {-10.7}, 11, 9.9},
  };
  makeScrolling();
  // The cases share one screen, so each starts where the last fling left it. The 100 frames also
  // give that fling time to die down before the next press.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Well inside the cycle, so that no case wraps.
    driver->frames(100);
    const double start = credits->position();
    double y = 400;
    driver->press(512, y);
    ASSERT_TRUE(credits->dragging());
    driver->frame();
    EXPECT_DOUBLE_EQ(credits->position(), start) << "no scrolling of its own while held";
    double moved = 0;
    for (double dy : c.moves) {
      // The pointer counts in whole units, so the movement is the difference of two truncated
      // positions and not dy itself. From 400 by -10.7 it goes to 389.3, which counts as 389, a
      // movement of 11.
      const double before = std::trunc(y);
      y += dy;
      moved += before - std::trunc(y);
      driver->move(512, y);
      driver->frame();
    }
    EXPECT_DOUBLE_EQ(credits->position(), start + moved);
    // After a fling the position can hold a fraction, but the picture is placed by its whole part.
    EXPECT_DOUBLE_EQ(pictureY(), kBand - std::trunc(start + moved));
    driver->release(512, y);
    EXPECT_FALSE(credits->dragging());
    ASSERT_TRUE(credits->velocity());
    EXPECT_DOUBLE_EQ(*credits->velocity(), c.releaseVelocity);
    driver->frame();
    EXPECT_NEAR(*credits->velocity(), c.nextVelocity, 1e-9);
    EXPECT_NEAR(credits->position(), start + moved + c.nextVelocity, 1e-9);
  }
  // Every fling dies down to the plain upward scroll.
  driver->frames(60);
  // Even the fastest case ends well within this time: 30 shrinking by a tenth per frame falls
  // below 1 after about 33 frames.
  EXPECT_DOUBLE_EQ(*credits->velocity(), 1);
}

TEST_F(CreditsTest, ADownwardDragPastTheStartShowsTheEndComingDownFromTheTop) {
  makeScrolling();
  const double start = credits->position();
  driver->press(512, 300);
  driver->frame();
  // The position starts at 1, so the drag runs to 31 units and leaves it at 1 - 31 = -30. A
  // negative position counts back from the end of the cycle, which puts the picture's y at -970.
  // No frame runs in between, so the position follows the moves themselves.
  for (int d = 1; d <= start + 30; ++d) driver->move(512, 300 + d);
  EXPECT_DOUBLE_EQ(credits->position(), -30);
  EXPECT_DOUBLE_EQ(pictureY() + kPolishHeight, 30) << "its lower 30 units at the top of the band";
  // One unit back up gives a position of -29, so the picture follows the pointer in both
  // directions on this side of the start too.
  driver->move(512, 300 + start + 29);
  EXPECT_DOUBLE_EQ(pictureY() + kPolishHeight, 29);
  driver->release(512, 300);
}

TEST_F(CreditsTest, PressesOnTheButtonsRunTheirCommandsAndStartNoDrag) {
  makeScrolling();
  struct Case {
    rt::Point at;
    const char* command;
  };
  for (const Case& c : {Case{kRate, DeviceTypeParams::RATE_REDIRECT},
                        Case{kTwitter, DeviceTypeParams::TWITTER_REDIRECT},
                        Case{kFb, DeviceTypeParams::FB_REDIRECT}}) {
    SCOPED_TRACE(c.command);
    commands->commands.clear();
    // The press lands on a button below the band and must be kept from the drag; the command is
    // then looked for after the release, and exactly one is expected.
    driver->press(c.at.x, c.at.y);
    EXPECT_FALSE(credits->dragging());
    driver->release(c.at.x, c.at.y);
    EXPECT_EQ(commands->commands, (std::vector<std::string>{c.command}));
  }
  // Without a model nothing is run, and nothing breaks.
  GameParams::model = nullptr;
  commands->commands.clear();
  driver->tap(kRate.x, kRate.y);
  EXPECT_TRUE(commands->commands.empty());
}

TEST_F(CreditsTest, FreezingMidDragEndsTheDragAndRestoreScrollsAndDragsAgain) {
  makeScrolling();
  driver->press(512, 400);
  driver->frame();
  driver->move(512, 390);
  credits->freeze();
  EXPECT_FALSE(credits->dragging());
  // Taken after the freeze, this position already contains the 10 units dragged before it. The
  // pointer stays down through the next moves, so a drag that had survived would show up as a
  // change.
  const double frozenAt = credits->position();
  driver->frames(5);
  driver->move(512, 300);
  EXPECT_DOUBLE_EQ(credits->position(), frozenAt) << "neither scrolling nor following";
  driver->release(512, 300);

  credits->restore();
  driver->frame();
  EXPECT_GT(credits->position(), frozenAt);
  const double before = credits->position();
  driver->press(512, 400);
  // The position changes with the move itself, before any frame: 400 - 380 = 20 units.
  driver->move(512, 380);
  EXPECT_DOUBLE_EQ(credits->position(), before + 20);
  driver->release(512, 380);
}

TEST_F(CreditsTest, ALanguageChangeUnderTheIndexReloadsThePictureWhichScrollsAtOnce) {
  makeScrolling();
  driver->frames(40);
  const auto mask = credits->pictureMask();
  // Holding the old bitmap here keeps it readable after the screen has dropped it, so the test can
  // see that it was disposed and not just released.
  const auto oldPixels = credits->picture()->bitmapData();
  // The screen stays frozen to the end of this test, so the scrolling of the new picture happens
  // without a restore.
  credits->freeze();
  setLanguage("en");
  EXPECT_EQ(credits->picture(), nullptr);
  EXPECT_TRUE(oldPixels->disposed());
  ASSERT_TRUE(runUntil([this] { return credits->picture() != nullptr; }));
  // The height tells which file was loaded: 800 is the English picture, 1000 the Polish one.
  EXPECT_EQ(credits->picture()->bitmapData()->height(), kEnglishHeight);
  // The mask is kept and given to the new picture, which must also go back to index 1 to stay
  // below the buttons.
  EXPECT_EQ(credits->pictureMask(), mask);
  EXPECT_EQ(credits->picture()->mask(), mask);
  EXPECT_EQ(credits->getChildIndex(credits->picture().get()), 1);
  // The scroll starts over, and the frame that brings the picture in may already have added one
  // step.
  EXPECT_LE(credits->position(), 1);
  const double y = pictureY();
  driver->frame();
  EXPECT_DOUBLE_EQ(pictureY(), y - 1) << "scrolling from the bottom, frozen or not";
}

// Before start a language change must not trigger a request. When start comes, it asks for the
// picture of the language set by then, which the height of 800 confirms.
TEST_F(CreditsTest, ALanguageChangeBeforeTheFirstRequestLoadsNothingEarly) {
  makeReady();
  setLanguage("en");
  driver->frames(5);
  EXPECT_EQ(credits->picture(), nullptr);
  credits->start();
  ASSERT_TRUE(runUntil([this] { return credits->picture() != nullptr; }));
  EXPECT_EQ(credits->picture()->bitmapData()->height(), kEnglishHeight);
}

TEST_F(CreditsTest, TheOldPhoneShowsItsHalfSizePictureDoubledAndSmoothed) {
  struct Case {
    const char* device;
    const char* version;
    const char* locale;
    const char* url;
  };
  // Device and version are both given in each case. The file ending in "_iphone3" goes to an
  // "iphone" of version "iphone2", while version "iphone3" takes the plain file in spite of that
  // name.
  for (const Case& c : {
           Case{"iphone", "iphone2", "pl", "assets/credits/credits_1_pl_iphone3.png"},
           Case{"iphone", "iphone3", "pl", "assets/credits/credits_1_pl.png"},
           Case{"ipod", "iphone2", "en", "assets/credits/credits_1_en.png"},
           Case{"desktop", "", "ch", "assets/credits/credits_1_ch.png"},
       }) {
    DeviceDetectUtils::device = c.device;
    DeviceDetectUtils::deviceVersion = c.version;
    LanguageModel::getInstance().setLocale(c.locale);
    EXPECT_EQ(CreditsCore::creditsUrl(), c.url);
  }
  // These are set before the screen is made, since the file is chosen when the picture is
  // requested. The half-size file is 150 by 500, so doubling gives the same 300 by 1000 as the
  // full picture.
  DeviceDetectUtils::device = "iphone";
  DeviceDetectUtils::deviceVersion = "iphone2";
  LanguageModel::getInstance().setLocale("pl");
  makeScrolling();
  EXPECT_DOUBLE_EQ(credits->picture()->scaleX(), 2);
  EXPECT_DOUBLE_EQ(credits->picture()->scaleY(), 2);
  EXPECT_TRUE(credits->picture()->smoothing());
  EXPECT_DOUBLE_EQ(credits->pictureMask()->x(), (1024 - kPictureWidth) / 2.0);
  // The doubled height decides the wrap.
  const int toWrap = static_cast<int>(kPolishHeight + kBand - credits->position()) + 1;
  driver->frames(toWrap - 1);
  EXPECT_DOUBLE_EQ(pictureY(), -kPolishHeight);
  driver->frame();
  EXPECT_DOUBLE_EQ(pictureY(), kBand);
}

TEST_F(CreditsTest, AMissingPictureIsReportedAndTheScreenStaysUsable) {
  // Both files go before the screen is made. makeReady still insists on the ready report, so a
  // picture that fails to load must count as finished and not hold the screen back.
  fs::remove(app / "assets/credits/credits_2.jpg");
  fs::remove(app / "assets/credits/credits_1_pl.png");
  makeReady();
  EXPECT_TRUE(driver->logContains("CREDITS: picture not loaded: assets/credits/credits_2.jpg"));
  EXPECT_EQ(credits->getChild<rt::DisplayObjectContainer>("bg_mc")->numChildren(), 0);
  EXPECT_EQ(credits->getChild<rt::DisplayObjectContainer>("top_mc")->numChildren(), 1);
  credits->start();
  driver->frames(5);
  EXPECT_TRUE(driver->logContains("CREDITS: picture not loaded: assets/credits/credits_1_pl.png"));
  EXPECT_EQ(credits->picture(), nullptr);
  // The buttons must work without a credits picture.
  driver->tap(kRate.x, kRate.y);
  EXPECT_EQ(commands->commands, (std::vector<std::string>{DeviceTypeParams::RATE_REDIRECT}));
  // Another language can still bring its picture.
  setLanguage("en");
  ASSERT_TRUE(runUntil([this] { return credits->picture() != nullptr; }));
}

TEST_F(CreditsTest, DisposeFreesEveryPictureAndLetsGoOfEverything) {
  makeScrolling();
  auto pixelsOf = [this](const char* holder) {
    auto c = credits->getChild<rt::DisplayObjectContainer>(holder);
    return std::dynamic_pointer_cast<rt::Bitmap>(c->getChildAt(0))->bitmapData();
  };
  const auto bg = pixelsOf("bg_mc");
  const auto top = pixelsOf("top_mc");
  // The test keeps its own pointers to the picture and the bitmaps, so it can still inspect them
  // after the screen has let them go.
  const auto picture = credits->picture();
  const auto pixels = picture->bitmapData();
  // The screen is disposed in the middle of a drag, so the drag and its move listener on the stage
  // have to be ended by dispose itself, with no release to do it.
  driver->press(512, 400);
  credits->dispose();
  EXPECT_TRUE(bg->disposed());
  EXPECT_TRUE(top->disposed());
  EXPECT_TRUE(pixels->disposed());
  EXPECT_EQ(picture->parent(), nullptr);
  EXPECT_EQ(picture->mask(), nullptr);
  EXPECT_EQ(credits->pictureMask(), nullptr);
  EXPECT_FALSE(credits->dragging());
  // The dispatcher, the ticker and the stage outlive the screen, so anything left registered with
  // them could still call into it.
  EXPECT_EQ(FrameTicker::getInstance().count(), 0);
  EXPECT_FALSE(GameDispatcher::getInstance().hasEventListener(GameEvent::LANGUAGE_CHANGED));
  EXPECT_FALSE(driver->stage().hasEventListener(InteractiveParams::MOVE));
  EXPECT_FALSE(credits->hasEventListener(InteractiveParams::DOWN));
  EXPECT_FALSE(credits->getChild<CoreTapButton>("rate_btn")->onTapFunction);
  // Language changes and frames reach nothing any more; a second dispose is harmless.
  setLanguage("en");
  driver->frames(3);
  EXPECT_EQ(credits->picture(), nullptr);
  credits->dispose();
}

class TouchCreditsTest : public CreditsFixture {
 protected:
  // This replaces the mouse set-up. setUpWith gives the same mode to the driver and to
  // InteractiveParams, which have to agree for the presses to be heard.
  void SetUp() override { setUpWith(rt::InputMode::Touch); }
};

TEST_F(TouchCreditsTest, ASecondFingerNeitherMovesThePictureNorEndsTheDrag) {
  makeScrolling();
  // The last argument is the touch id. The screen remembers the id that began the drag and follows
  // only that one until it is released.
  driver->press(512, 400, 1);
  ASSERT_TRUE(credits->dragging());
  EXPECT_EQ(credits->trackedTouch(), 1);
  driver->frame();
  const double start = credits->position();
  driver->press(700, 400, 2);
  driver->move(700, 300, 2);
  // The second finger has moved 100 units up, which would have scrolled the picture had it been
  // followed.
  EXPECT_DOUBLE_EQ(credits->position(), start);
  driver->release(700, 300, 2);
  EXPECT_TRUE(credits->dragging());
  EXPECT_EQ(credits->trackedTouch(), 1);
  driver->move(512, 380, 1);
  EXPECT_DOUBLE_EQ(credits->position(), start + 20);
  driver->release(512, 380, 1);
  EXPECT_FALSE(credits->dragging());
  // With no finger followed the id is -1, which leaves the screen open to the next touch, whatever
  // its id.
  EXPECT_EQ(credits->trackedTouch(), -1);
  // A new first touch drags again.
  driver->press(512, 400, 3);
  EXPECT_EQ(credits->trackedTouch(), 3);
  driver->release(512, 400, 3);
}

}  // namespace
}  // namespace credits_test
