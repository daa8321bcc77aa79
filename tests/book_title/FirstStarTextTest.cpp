/*
 * Drives a FirstStarText_00 with events sent through the global GameDispatcher and with frames run
 * by a headless driver, then checks its frame, visibility and opacity. Adding the hint to the
 * page, which is already on the stage, starts it listening, and removing it stops that. A test
 * that needs a locale or a star count therefore sets it first, then adds the hint, then sends
 * events and runs time. The star count is global, so the fixture puts it back to 0 before and
 * after each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "events/GameDispatcher.h"
#include "events/GameEvent.h"
#include "events/StarEvent.h"
#include "model/LanguageModel.h"
#include "params/StarsParam.h"
#include "runtime/display/Sprite.h"
#include "runtime/headless/HeadlessDriver.h"
#include "runtime/tween/Tween.h"
#include "tests/support/BookGlobals.h"
#include "view/screens/screen_00/FirstStarText_00.h"

namespace {

class FirstStarTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StarsParam::totalStarsFound = 0;
    auto timeline = std::make_shared<rt::Timeline>();
    timeline->totalFrames = 5;
    // The labels are language codes, so the locale "es" must land on frame 3 and "ru" on frame 4.
    timeline->labels = {{"pl", 1}, {"en", 2}, {"es", 3}, {"ru", 4}, {"ch", 5}};
    hint = std::make_shared<FirstStarText_00>(timeline);
    driver.stage().addChild(page);
  }
  void TearDown() override {
    hint.reset();
    page.reset();
    StarsParam::totalStarsFound = 0;
  }
  static void send(const char* type) {
    GameDispatcher::getInstance().dispatchEvent(rt::Event(type));
  }
  static void setLocale(const char* locale) {
    // The model changes before the event goes out, so a listener that reads it finds the new
    // locale.
    LanguageModel::getInstance().setLocale(locale);
    send(GameEvent::LANGUAGE_CHANGED);
  }

  rt::HeadlessDriver driver{1024, 768, 30};
  std::shared_ptr<rt::Sprite> page = std::make_shared<rt::Sprite>();
  std::shared_ptr<FirstStarText_00> hint;

  // Last, so that it resets once every other member is made and before any of them goes.
  test_support::BookGlobals globals;
};

TEST_F(FirstStarTextTest, ShownInTheLanguageUntilTheFirstStarThenFades) {
  LanguageModel::getInstance().setLocale("es");
  page->addChild(hint);
  EXPECT_TRUE(hint->visible());
  EXPECT_EQ(hint->currentFrame(), 3);
  setLocale("ru");
  EXPECT_EQ(hint->currentFrame(), 4);

  send(StarEvent::STAR_SELECTED);
  // At 250 the fade must be under way, strictly between gone and opaque; 250 + 300 = 550 must lie
  // past its end.
  driver.runFor(250);
  EXPECT_TRUE(hint->visible());
  EXPECT_GT(hint->alpha(), 0.0);
  EXPECT_LT(hint->alpha(), 1.0);
  driver.runFor(300);
  EXPECT_FALSE(hint->visible());
  EXPECT_DOUBLE_EQ(hint->alpha(), 1.0) << "opacity back for the next time it shows";
}

TEST_F(FirstStarTextTest, HiddenOnceAStarIsFoundAndBackAfterAReset) {
  StarsParam::totalStarsFound = 2;
  page->addChild(hint);
  EXPECT_FALSE(hint->visible());
  send(StarEvent::STAR_SELECTED);
  driver.runFor(600);
  EXPECT_FALSE(hint->visible());

  send(StarEvent::RESET_STARS);
  EXPECT_TRUE(hint->visible());
  EXPECT_DOUBLE_EQ(hint->alpha(), 1.0);
  // Waiting for the next star again.
  send(StarEvent::STAR_SELECTED);
  driver.runFor(600);
  EXPECT_FALSE(hint->visible());
}

TEST_F(FirstStarTextTest, AResetDuringTheFadeLetsItEndHidden) {
  page->addChild(hint);
  send(StarEvent::STAR_SELECTED);
  driver.runFor(200);
  // The reset arrives 200 into a running fade and does not cancel it: by 200 + 400 = 600 the hint
  // is hidden.
  send(StarEvent::RESET_STARS);
  driver.runFor(400);
  EXPECT_FALSE(hint->visible());
}

TEST_F(FirstStarTextTest, AfterThePageHasGoneTheHubReachesNoHint) {
  page->addChild(hint);
  send(StarEvent::STAR_SELECTED);
  driver.runFor(100);
  page->removeChild(hint.get());
  EXPECT_FALSE(rt::Tween::isTweening(hint.get())) << "the fade is killed on departure";
  // Values that a leftover listener would disturb: a reset would put the opacity back to 1, and a
  // star would start a fade that ends hidden.
  hint->setVisible(true);
  hint->setAlpha(0.5);
  send(StarEvent::RESET_STARS);
  send(StarEvent::STAR_SELECTED);
  driver.runFor(600);
  EXPECT_TRUE(hint->visible());
  EXPECT_DOUBLE_EQ(hint->alpha(), 0.5);
  EXPECT_FALSE(GameDispatcher::getInstance().hasEventListener(StarEvent::RESET_STARS));

  // A later visit listens again.
  StarsParam::totalStarsFound = 0;
  page->addChild(hint);
  send(StarEvent::STAR_SELECTED);
  driver.runFor(600);
  EXPECT_FALSE(hint->visible());
}

}  // namespace
