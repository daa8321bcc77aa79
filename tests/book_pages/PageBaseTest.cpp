/*
 * Checks the small pieces that pages are built from: the page base class, the clip that shows the
 * current language, and the placeholder that asks for outside content. The clip and the
 * placeholder do their work when they are put on the stage, so the tests set up the language or
 * the registry first and add the object afterwards. Both reach the rest of the book through shared
 * single instances, which carry state from one step to the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "control/ExternalClipController.h"
#include "events/GameDispatcher.h"
#include "events/GameEvent.h"
#include "events/ScreenEvent.h"
#include "interfaces/IScreenController.h"
#include "model/LanguageModel.h"
#include "runtime/display/MovieClip.h"
#include "runtime/headless/HeadlessDriver.h"
#include "tests/support/BookGlobals.h"
#include "utils/SingletonError.h"
#include "view/ExternalClip.h"
#include "view/MultilanguageClip.h"
#include "view/ScreenCore.h"

namespace {

// The smallest page there can be: its init() reports ready at once.
class Overlay : public ScreenCore {
 public:
  void init() override { inited(); }
};

// A clip with frames for every language but Chinese.
std::shared_ptr<MultilanguageClip> languageClip() {
  // One frame for each label, so the frame number tells the language: pl 1, en 2, es 3, ru 4.
  auto timeline = std::make_shared<rt::Timeline>();
  timeline->totalFrames = 4;
  timeline->labels = {{"pl", 1}, {"en", 2}, {"es", 3}, {"ru", 4}};
  auto clip = std::make_shared<MultilanguageClip>(timeline);
  clip->setName("tytul");
  return clip;
}

class PageBase : public ::testing::Test {
 protected:
  void TearDown() override {}
  // The model is changed before the event goes out, because a listener that hears it looks up the
  // language that is current then.
  void switchTo(const char* locale) {
    LanguageModel::getInstance().setLocale(locale);
    GameDispatcher::getInstance().dispatchEvent(rt::Event(GameEvent::LANGUAGE_CHANGED));
  }
  rt::HeadlessDriver driver;

  // Last, so that it resets once every other member is made and before any of them goes.
  test_support::BookGlobals globals;
};

TEST_F(PageBase, ScreenParentLifeAndReadySignal) {
  auto page = std::make_shared<Overlay>();
  EXPECT_EQ(page->screenParent(), page.get()) << "itself until the controller gives another";
  bool heard = false;
  // heard turns true only if the event carries no page record; the signal alone is not enough.
  page->addEventListener(ScreenEvent::INIT_COMPLETED,
                         [&](rt::Event& e) { heard = static_cast<ScreenEvent&>(e).vo == nullptr; });
  page->init();
  EXPECT_TRUE(heard);
  rt::Sprite holder;
  page->setScreenParent(&holder);
  EXPECT_EQ(page->screenParent(), &holder);
  page->dispose();
  EXPECT_EQ(page->screenParent(), nullptr);
}

TEST_F(PageBase, LanguageClipFollowsSwitchesOnlyWhileOnTheTree) {
  auto clip = languageClip();
  switchTo("es");
  // The clip was made before the switch but is not on the stage yet, so it stays at frame 1 until
  // it is added, and then goes straight to 3.
  EXPECT_EQ(clip->currentFrame(), 1) << "nothing before it is shown";
  driver.stage().addChild(clip);
  EXPECT_EQ(clip->currentFrame(), 3);
  EXPECT_FALSE(clip->isPlaying());
  switchTo("en");
  EXPECT_EQ(clip->currentFrame(), 2);

  driver.stage().removeChild(clip);
  switchTo("ru");
  EXPECT_EQ(clip->currentFrame(), 2) << "off the tree it does not follow";
  driver.stage().addChild(clip);
  EXPECT_EQ(clip->currentFrame(), 4) << "back on the tree it shows the language now";
}

TEST_F(PageBase, LanguageClipWithoutTheFrameStaysAndSaysSo) {
  auto clip = languageClip();
  driver.stage().addChild(clip);
  // There is no "ch" label, so the clip stays at frame 1, and the log names both the language and
  // the clip.
  switchTo("ch");
  EXPECT_EQ(clip->currentFrame(), 1);
  EXPECT_TRUE(driver.logContains("[ ERROR ] - BRAK KLATKI Z JĘZYKIEM ch W KLIPIE:tytul"));
}

TEST_F(PageBase, PlaceholderWithoutAControllerAsksNothingAndDropsItsMarker) {
  auto placeholder = std::make_shared<ExternalClip>();
  placeholder->setName("ex_gwiazdy");
  placeholder->addChild(std::make_shared<rt::Sprite>());  // the artwork's marker
  driver.stage().addChild(placeholder);
  // The marker goes even though no controller is registered and nothing takes its place.
  EXPECT_EQ(placeholder->numChildren(), 0);
  EXPECT_FALSE(placeholder->child());
  EXPECT_FALSE(driver.logContains("EXTERNAL CLIP"));
  EXPECT_FALSE(placeholder->mouseEnabled());
  EXPECT_FALSE(placeholder->mouseChildren());
}

TEST_F(PageBase, PlaceholderAsksForItsNameWithoutThePrefix) {
  // Keeps the name it was asked for and returns nothing, so the request is tested without any
  // content.
  struct Asked : IScreenController {
    std::shared_ptr<rt::DisplayObject> getExternalContent(const std::string& name) override {
      last = name;
      return nullptr;
    }
    std::string last;
  } asked;
  ExternalClipController::getInstance().screenController = &asked;
  auto placeholder = std::make_shared<ExternalClip>();
  placeholder->setName("ex_gwiazdy");
  driver.stage().addChild(placeholder);
  EXPECT_EQ(asked.last, "gwiazdy");
  EXPECT_TRUE(driver.logContains("=====>> EXTERNAL CLIP:ex_gwiazdy"));
  // The registry holds a plain pointer to the local object above, so it is cleared before that
  // object goes.
  ExternalClipController::getInstance().screenController = nullptr;
}

TEST_F(PageBase, RegistryIsASingleton) {
  // Makes sure the one instance exists, so that the construction below is the second and has to
  // throw.
  ExternalClipController::getInstance();
  try {
    ExternalClipController second;
    FAIL();
  } catch (const SingletonError& e) {
    EXPECT_STREQ(e.what(), "Singleton \"ExternalClipController\" może mieć tylko jedną instancję!");
  }
}

}  // namespace
