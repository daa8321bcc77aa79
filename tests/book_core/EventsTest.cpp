/*
 * Checks the events of the book and the hub that carries them. The tests go from the single hub
 * instance, through the S shortcut and the sound system that answers requests, to the built book
 * running headless. Listeners added by a test record what passes, and an event can carry an answer
 * back to its sender, as GameSoundEvent does with receivedSoundID. The hub and the hooks on
 * CoreView are global, so the fixture's BookGlobals has to reset them between tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "S.h"
#include "ZorpAndNibbetMobileAndroid.h"
#include "app/BookProgram.h"
#include "app/HeadlessBook.h"
#include "app/HubTrace.h"
#include "control/sound/SoundController.h"
#include "events/ExternalScreenEvent.h"
#include "events/GameButtonEvent.h"
#include "events/GameDispatcher.h"
#include "events/GameEvent.h"
#include "events/GameSoundEvent.h"
#include "events/ScreenEvent.h"
#include "events/StarEvent.h"
#include "model/EmbeddedConfig.h"
#include "model/GameModel.h"
#include "params/GameStates.h"
#include "params/SoundGroupNames.h"
#include "runtime/audio/RecordingSoundService.h"
#include "runtime/events/Clock.h"
#include "runtime/formats/XmlDocument.h"
#include "tests/support/BookGlobals.h"
#include "tests/support/BookOptions.h"
#include "tests/support/ScratchFolder.h"
#include "utils/SingletonError.h"
#include "view/CoreView.h"
#include "view/components/KestrumIntro.h"
#include "vobjects/ConfigVO.h"

namespace {

namespace fs = std::filesystem;

class Hub : public ::testing::Test {
 protected:
  void TearDown() override {}

  // Last, so that it resets once every other member is made and before any of them goes.
  test_support::BookGlobals globals;
};

TEST_F(Hub, SingletonErrorTextAndGetInstanceNeverThrows) {
  GameDispatcher* first = &GameDispatcher::getInstance();
  EXPECT_EQ(first, &GameDispatcher::getInstance());
  // A try block instead of EXPECT_THROW, since the text of the error is checked too; FAIL() ends
  // the test if the constructor returns.
  try {
    GameDispatcher second;
    FAIL() << "no error";
  } catch (const SingletonError& e) {
    EXPECT_STREQ(e.what(), "Singleton \"GameDispatcher\" może mieć tylko jedną instancję!");
  }
  EXPECT_NO_THROW(GameDispatcher::getInstance());
}

// Six calls give three records: the ones with an empty name send nothing. Leaving the group out
// means default, while an explicitly empty group is passed on as it is, which gives
// GSE.playSound|x| with nothing after the last bar.
TEST_F(Hub, SoundShortcutPutsRequestsWithTheirGroup) {
  std::vector<std::string> seen;
  auto record = [&](rt::Event& e) {
    auto* s = e.as<GameSoundEvent>();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->bubbles());
    seen.push_back(s->type() + "|" + s->name + "|" + s->group);
  };
  GameDispatcher& hub = GameDispatcher::getInstance();
  hub.addEventListener(GameSoundEvent::PLAY_SOUND, record);
  hub.addEventListener(GameSoundEvent::STOP_SOUND, record);
  S::play("");
  S::play("", "m07");
  S::stop("");
  S::play("x");
  S::play("x", "");
  S::stop("m07_radio", "m07");
  EXPECT_EQ(seen, (std::vector<std::string>{"GSE.playSound|x|default", "GSE.playSound|x|",
                                            "GSE.stopSound|m07_radio|m07"}));
}

// The book's sound system on the shipped configuration answers a request on the hub before
// the dispatch returns, and a button's request (it bubbles) ends at the sound system.
TEST_F(Hub, TheSoundSystemAnswersARequestInsideItsDispatch) {
  rt::setSoundService(std::make_shared<rt::RecordingSoundService>());
  rt::XmlDocument doc = rt::XmlDocument::parse(std::string(EmbeddedConfig::xml()));
  ASSERT_TRUE(GameModel::getInstance().init(doc, nullptr));
  GameDispatcher& hub = GameDispatcher::getInstance();
  // The controller is made before the listener below is added, so it gets each play request first
  // and can keep it from going further.
  SoundController sounds(hub, GameModel::getInstance());
  std::vector<std::string> later;
  hub.addEventListener(GameSoundEvent::PLAY_SOUND,
                       [&](rt::Event& e) { later.push_back(e.as<GameSoundEvent>()->name); });

  // Neither multi nor switchable: once started (its file loads between frames), a second
  // request finds it playing.
  GameSoundEvent first(GameSoundEvent::PLAY_SOUND, "przycisk_cutscenka",
                       SoundGroupNames::DEFAULT_GROUP);
  hub.dispatchEvent(first);
  rt::runBetweenFrames();
  GameSoundEvent second(GameSoundEvent::PLAY_SOUND, "przycisk_cutscenka",
                        SoundGroupNames::DEFAULT_GROUP);
  hub.dispatchEvent(second);
  // The answer is written into the event during the dispatch, so it is read from the sender's own
  // object; -1 means that no sound was started.
  EXPECT_EQ(first.receivedSoundID, 0);
  EXPECT_EQ(second.receivedSoundID, -1);

  GameSoundEvent fromButton(GameSoundEvent::PLAY_SOUND, "przycisk", SoundGroupNames::DEFAULT_GROUP,
                            true);
  hub.dispatchEvent(fromButton);
  // The refused request still reaches the later listener, but the bubbling one for przycisk does
  // not.
  EXPECT_EQ(later, (std::vector<std::string>{"przycisk_cutscenka", "przycisk_cutscenka"}));
  EXPECT_EQ(sounds.elements().size(), 2u);
}

TEST_F(Hub, TypeStringsAndDefaults) {
  const std::pair<const char*, const char*> types[] = {
      {GameEvent::STEP_NEXT, "stepNext"},
      {GameEvent::STEP_PREV, "stepPrev"},
      {GameEvent::SHOW_INDEX, "showIndex"},
      {GameEvent::NEW_INDEX_SELECTED, "newIndexSelected"},
      {GameEvent::INDEX_VISIBLE, "indexVisible"},
      {GameEvent::INDEX_HIDDEN, "indexHidden"},
      {GameEvent::BLOCK_NAVIGATION, "blockNavigation"},
      {GameEvent::UNBLOCK_NAVIGATION, "unblockNavigation"},
      {GameEvent::UPDATE_NAVIGATION_STATE, "updateNavState"},
      {GameEvent::CUTSCENE_READY, "csReady"},
      {GameEvent::CUTSCENE_WAITING_FOR_GC, "csWaitingGC"},
      {GameEvent::CUTSCENE_HIDDEN, "csHidden"},
      {GameEvent::INTRO_STOPPED, "introStop"},
      {GameEvent::INTRO_FINISHED, "introFinished"},
      {GameEvent::LANGUAGE_CHANGED, "langChanged"},
      {GameEvent::FPS_CHANGED, "fps"},
      {GameEvent::RATE_APP, "rateApp"},
      {GameEvent::RATE_APP_DIRECT, "rateAppDirect"},
      {GameEvent::INIT_LECTOR, "initLector"},
      {GameEvent::PLAY_LECTOR, "playLector"},
      {GameEvent::ACC_STOP_CURRENT_SCREEN, "accStopCurrentScreen"},
      {GameEvent::ACC_UPDATE, "accUpdate"},
      {GameEvent::SHOW_CREDITS, "showCredits"},
      {GameEvent::SHOW_OPTIONS, "showOptions"},
      {GameSoundEvent::PLAY_SOUND, "GSE.playSound"},
      {GameSoundEvent::STOP_SOUND, "GSE.stopSound"},
      {GameSoundEvent::MUTE_GROUP, "GSE.muteGroup"},
      {GameSoundEvent::UNMUTE_GROUP, "GSE.unmuteGroup"},
      {GameSoundEvent::STOP_GROUP, "GSE.stopGroup"},
      {StarEvent::STAR_SELECTED, "starSelected"},
      {StarEvent::RESET_STARS, "resetStars"},
      {ScreenEvent::INIT_COMPLETED, "SE.INIT_COMPLETED"},
      {ScreenEvent::STATE_CHANGED, "SE.STATE_CHANGED"},
      {ScreenEvent::PARAMS_UPDATED, "SE.PARAMS_UPDATED"},
      {GameButtonEvent::BUTTON_CLICKED, "GameButtonEvent.BUTTON_CLICKED"},
      {ExternalScreenEvent::SHOW_SCREEN, "showScreen"},
      {ExternalScreenEvent::VISIBLE, "exVisible"},
      {ExternalScreenEvent::HIDDEN, "exHidden"}};
  // EXPECT_STREQ compares the characters; with EXPECT_EQ two const char* would be compared by
  // address.
  for (const auto& [constant, text] : types) EXPECT_STREQ(constant, text);

  GameEvent g("stepNext");
  EXPECT_FALSE(g.bubbles());
  GameSoundEvent s("GSE.playSound");
  EXPECT_EQ(s.name, "");
  EXPECT_EQ(s.group, "default");
  EXPECT_EQ(s.receivedSoundID, 0);
  // Here and in the next check -1 stands for no star or no screen, as 0 is a real screen id.
  EXPECT_EQ(StarEvent("resetStars").id, -1);
  EXPECT_EQ(ExternalScreenEvent("exHidden").screenID, -1);
  EXPECT_EQ(ScreenEvent("SE.INIT_COMPLETED", nullptr).vo, nullptr);
  GameButtonEvent b(nullptr);
  EXPECT_EQ(b.type(), "GameButtonEvent.BUTTON_CLICKED");
  EXPECT_TRUE(b.bubbles());
  EXPECT_EQ(b.id, "");
}

// The built book while its intro plays: nothing listens for "stepNext" on the hub until the
// intro ends, so an arrow's request then changes no state, puts nothing else on the hub and
// turns no page, then or once the title page is up.
TEST_F(Hub, StepNextWithoutListenerDoesNothing) {
  const fs::path app = fs::path(BOOK_BINARY_DIR) / "app";
  // The book needs its built assets, so a build without them skips the test instead of failing it.
  if (!fs::is_regular_file(app / "assets/all")) GTEST_SKIP() << "assets not built";
  const fs::path storage = test_support::testScratch("hub");
  ASSERT_EQ(
      BookProgram::setUp(test_support::headlessBook(app, storage), test_support::bookProgram()), 0);
  std::vector<int> states;
  std::vector<int> built;
  // The hooks are set before the book exists, so that no early change is lost. They hold the
  // vectors by reference, and these are declared ahead of the book so as to outlive it.
  CoreView::onStateChanged = [&](int state) { states.push_back(state); };
  CoreView::onPageBuilt = [&](int index) { built.push_back(index); };
  HeadlessBook book(1024, 768, [](std::string_view) {});
  book.start();
  CoreView& view = *book.view();
  // The intro may not exist yet right after start(), so the pointer is tested first each time; the
  // ASSERT stops the test if the limit runs out.
  ASSERT_TRUE(book.runUntil([&] { return view.intro() && view.intro()->animation(); }, 600));

  auto& hub = GameDispatcher::getInstance();
  ASSERT_FALSE(hub.hasEventListener(GameEvent::STEP_NEXT));
  std::vector<std::string> heard;
  // The recorder goes on every listed hub event type but stepNext: a listener for that one would
  // break the condition just asserted.
  for (const auto& type : HubTrace::hubEventTypes()) {
    if (type == GameEvent::STEP_NEXT) continue;
    hub.addEventListener(type, [&](rt::Event& e) { heard.push_back(e.type()); });
  }
  const int state = view.state();
  // Starting the book may already have put entries in these lists, so they are compared with a
  // copy instead of with an empty list.
  const std::vector<int> statesBefore = states;
  const std::vector<int> builtBefore = built;

  // True with no listener at all: the result does not tell whether anyone heard the event.
  EXPECT_TRUE(hub.dispatchEvent(GameEvent(GameEvent::STEP_NEXT)));
  EXPECT_EQ(heard, std::vector<std::string>{}) << "no event follows the request";
  EXPECT_EQ(view.state(), state);
  EXPECT_EQ(states, statesBefore);
  EXPECT_EQ(built, builtBefore);
  EXPECT_EQ(GameModel::getInstance().config()->screenIndex(), 0);

  // The intro is left to run out, so that an effect of the request that came late would show as
  // well.
  ASSERT_TRUE(book.runUntil([&] { return book.onPage(); }, 3000));
  EXPECT_EQ(view.state(), GameStates::MENU) << "the title page, as without the request";
  EXPECT_EQ(GameModel::getInstance().config()->screenIndex(), 0);
  EXPECT_EQ(built, std::vector<int>{0}) << "only the title page was built";
  EXPECT_FALSE(book.cutsceneShown());
  // By now heard may also hold events that belong to the normal arrival of the title page, so only
  // the two types that go with a page turn are counted.
  for (const char* turn : {GameEvent::BLOCK_NAVIGATION, GameEvent::CUTSCENE_READY}) {
    EXPECT_EQ(std::count(heard.begin(), heard.end(), turn), 0) << turn;
  }
}

}  // namespace
