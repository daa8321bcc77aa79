/*
 * Drives the book's state machine against fakes that write every step as a short text into one
 * shared log, so a test can compare whole sequences across pages, cut-scene, index, external
 * screen and hooks. Arrows and screen events go in through the GameDispatcher hub, the cut-scene
 * reports through its own dispatcher, and the test fires the page's ready callback by hand. Work
 * put off to the next frame waits in a queue until frame() runs it, which separates what happens
 * at once from what comes a frame later. Tests clear the log between steps, so each comparison
 * covers one step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "control/AppStateMachine.h"
#include "control/MovieClipController.h"
#include "events/ExternalScreenEvent.h"
#include "events/GameDispatcher.h"
#include "events/GameEvent.h"
#include "events/StarEvent.h"
#include "model/GameModel.h"
#include "params/FPSParams.h"
#include "params/GameStates.h"
#include "params/StarsParam.h"
#include "runtime/formats/XmlDocument.h"
#include "tests/support/BookGlobals.h"

namespace {

using Log = std::vector<std::string>;

// Stands in for the page controller. It keeps a reference to the fixture's log, so the log has to
// outlive it.
class FakePages : public ITurnPageController {
 public:
  explicit FakePages(Log& log) : _log(log) {}
  void freeze() override { _log.push_back("freeze"); }
  void setSnapshot() override { _log.push_back("snapshot"); }
  void dispose() override { _log.push_back("dispose"); }
  void init(const std::shared_ptr<ScreenVO>& record, std::function<void()> ready) override {
    // A missing record is logged as -1, so it shows up in the comparison instead of crashing the
    // test.
    _log.push_back("build " + std::to_string(record ? record->id() : -1));
    // The callback is kept and not called, so a page counts as built only when the test calls
    // onReady(). That lets a test look at the time between "build" and "start".
    onReady = std::move(ready);
  }
  void start() override { _log.push_back("start"); }
  void restore() override { _log.push_back("restore"); }
  void playMusic() override { _log.push_back("music"); }
  void startAccelerometer() override { _log.push_back("tilt"); }
  void playLector(bool delayed) override { _log.push_back(delayed ? "lector delayed" : "lector"); }
  void reset() override { _log.push_back("pages reset"); }
  std::function<void()> onReady;

 private:
  Log& _log;
};

// Takes the config as well as the log, because the record it reports depends on the current page
// at the moment of init().
class FakeCutscene : public ITurnCutscene {
 public:
  FakeCutscene(Log& log, ConfigVO& config) : _log(log), _config(config) {}
  rt::EventDispatcher& events() override { return _events; }
  void init(int direction) override {
    _direction = direction;
    // Cut-scene n lies between pages n and n + 1. Forward from page 0 therefore uses record 0, and
    // backward from page 5 uses record 4. This works only while the index still names the page
    // being left.
    const int record =
        direction == ITurnCutscene::NEXT ? _config.screenIndex() : _config.screenIndex() - 1;
    _log.push_back("cs init " + std::to_string(record));
  }
  void hide() override { _log.push_back("cs hide"); }
  void tweenOut() override { _log.push_back("cs out"); }
  void dispose() override { _log.push_back("cs dispose"); }
  void freeze() override { _log.push_back("cs freeze"); }
  void restore() override { _log.push_back("cs restore"); }
  int direction() const override { return _direction; }
  void setDirection(int direction) override { _direction = direction; }
  void attach() override { _log.push_back("cs attach"); }
  void detach() override { _log.push_back("cs detach"); }
  // Plays the part of the animation: the machine hears of a finished phase when the test reports
  // it here.
  void report(const char* type) { _events.dispatchEvent(GameEvent(type)); }

 private:
  Log& _log;
  ConfigVO& _config;
  rt::EventDispatcher _events;
  int _direction = ITurnCutscene::NEXT;
};

class FakeIndex : public IIndexOverlay {
 public:
  explicit FakeIndex(Log& log) : _log(log) {}
  void attach() override { _log.push_back("index attach"); }
  void detach() override { _log.push_back("index detach"); }
  void init() override { _log.push_back("index init"); }
  void show() override { _log.push_back("index show"); }
  void hide() override { _log.push_back("index hide"); }
  void dispose() override { _log.push_back("index dispose"); }
  // The machine asks for this when NEW_INDEX_SELECTED arrives, so a test sets chosen before
  // sending that event.
  int newIndexID() const override { return chosen; }
  int chosen = 0;

 private:
  Log& _log;
};

class FakeExternal : public IExternalScreens {
 public:
  explicit FakeExternal(Log& log) : _log(log) {}
  void attach() override { _log.push_back("ex attach"); }
  bool show(int id) override {
    _log.push_back("ex show " + std::to_string(id));
    // The attempt is logged in either case; false tells the machine that there is nothing to show.
    return shows;
  }
  void hide() override { _log.push_back("ex hide"); }
  void freeze() override { _log.push_back("ex freeze"); }
  void restore() override { _log.push_back("ex restore"); }
  void dispose() override { _log.push_back("ex dispose"); }
  bool shows = true;

 private:
  Log& _log;
};

class AppStateMachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Two distinct values, so that "fps 20" in the log means the slow rate used while a page is
    // built and "fps 45" the full one.
    FPSParams::min = 20;
    FPSParams::max = 45;
    std::string xml = "<screens>";
    // Gives 23 records with ids 0 to 22, so page 22 is the last one and the number after "build"
    // equals the screen index.
    for (int i = 0; i < 23; ++i) xml += "<screen id=\"" + std::to_string(i) + "\"/>";
    xml += "</screens>";
    rt::XmlDocument doc = rt::XmlDocument::parse(xml);
    for (const rt::XmlNode& node : doc.root().children()) {
      auto vo = std::make_shared<ScreenVO>();
      vo->init(node, config->ns);
      config->screens.push_back(vo);
    }
    config->screenCount = 23;
    config->setScreenIndex(0);
    auto& hub = GameDispatcher::getInstance();
    hub.addEventListener(GameEvent::BLOCK_NAVIGATION,
                         [this](rt::Event&) { log.push_back("block"); });
    hub.addEventListener(GameEvent::UNBLOCK_NAVIGATION,
                         [this](rt::Event&) { log.push_back("unblock"); });
    AppStateMachine::Hooks hooks;
    // Nothing runs here; the function waits until the test calls frame().
    hooks.nextFrame = [this](std::function<void()> fn) { queue.push_back(std::move(fn)); };
    // The rate is stored as well as logged, because the machine reads it back through the
    // frameRate hook and has to restore it after a deactivation.
    hooks.setFrameRate = [this](int fps) {
      frameRate = fps;
      log.push_back("fps " + std::to_string(fps));
    };
    hooks.frameRate = [this] { return frameRate; };
    // The number is the state handed over: 2 for the title page, 3 for a page, 4 for a cut-scene
    // and 8 for an external screen.
    hooks.updateNavigation = [this](int state) { log.push_back("nav " + std::to_string(state)); };
    hooks.stopGroups = [this](const std::vector<std::string>& groups) {
      // Expects at least one group. "stop lector" means that group alone, and "+pages" that
      // further groups were stopped with it.
      log.push_back("stop " + groups.front() + (groups.size() > 1 ? "+pages" : ""));
    };
    hooks.setMasterVolume = [this](double v) { volume = v; };
    hooks.tiltOn = [this] { return tilt; };
    hooks.setTilt = [this](bool on) { tilt = on; };
    hooks.rateQuestion = [this] { log.push_back("rate question"); };
    hooks.makeIndex = [this] {
      // Each opening makes a new fake and the fixture keeps the latest, so a test has to set
      // chosen after SHOW_INDEX, not before.
      index = std::make_shared<FakeIndex>(log);
      return index;
    };
    hooks.makeExternal = [this] {
      external = std::make_shared<FakeExternal>(log);
      // The flag is copied when the screen is made, so externalShows must be set before the event
      // that opens it.
      external->shows = externalShows;
      return external;
    };
    hooks.showPages = [this](bool shown) { log.push_back(shown ? "pages shown" : "pages hidden"); };
    hooks.pagesInRoot = [this](bool in) { log.push_back(in ? "pages in root" : "pages out"); };
    machine = std::make_unique<AppStateMachine>(
        config, pages,
        [this] {
          ++cutscenesMade;
          cutscene = std::make_shared<FakeCutscene>(log, *config);
          return cutscene;
        },
        hooks);
    // From here on the events sent over the hub reach the machine.
    machine->registerHub();
  }
  // The machine goes before the fields that its hooks and factories refer to through the fixture.
  void TearDown() override { machine.reset(); }

  // The queue is moved out before anything runs, so work queued by these functions waits for the
  // next call, as it would for the next real frame. The clear() gives the moved-from vector a
  // known, empty state.
  void frame() {
    auto now = std::move(queue);
    queue.clear();
    for (auto& fn : now) fn();
  }
  void send(const char* type) { GameDispatcher::getInstance().dispatchEvent(GameEvent(type)); }

  // Start-up's first page: the title page built and ready.
  void showFirstPage(int index) {
    config->setScreenIndex(index);
    // Builds the page directly, without an arrow or a cut-scene; after ready and one frame the log
    // is emptied, so a test sees just its own steps.
    machine->buildCurrentPage();
    pages->onReady();
    frame();
    log.clear();
  }
  // Both halves of a turn, ending with the new page shown.
  void turn(const char* arrowIntoCutscene, const char* arrowOut) {
    // A turn needs two arrows: the first leads from the page into the cut-scene, the second out of
    // it. Each is followed by a frame and then by the report that the machine waits for, so
    // leaving out one step leaves the turn unfinished.
    send(arrowIntoCutscene);
    frame();
    cutscene->report(GameEvent::CUTSCENE_READY);
    send(arrowOut);
    frame();
    cutscene->report(GameEvent::CUTSCENE_WAITING_FOR_GC);
    pages->onReady();
    frame();
    cutscene->report(GameEvent::CUTSCENE_HIDDEN);
  }

  // Declared ahead of the fakes, which hold references to it: members are made in this order and
  // destroyed in reverse.
  Log log;
  std::vector<std::function<void()>> queue;
  std::shared_ptr<ConfigVO> config = std::make_shared<ConfigVO>();
  std::shared_ptr<FakePages> pages = std::make_shared<FakePages>(log);
  std::shared_ptr<FakeCutscene> cutscene;
  std::shared_ptr<FakeIndex> index;
  std::shared_ptr<FakeExternal> external;
  bool externalShows = true;
  std::unique_ptr<AppStateMachine> machine;
  int cutscenesMade = 0;
  int frameRate = 45;
  double volume = 1.0;
  bool tilt = false;

  // Last, so that it resets once every other member is made and before any of them goes.
  test_support::BookGlobals globals;
};

TEST_F(AppStateMachineTest, ForwardTurnRunsEveryStepInItsFrame) {
  showFirstPage(0);
  EXPECT_EQ(machine->state(), GameStates::MENU);

  send(GameEvent::STEP_NEXT);
  // At once the input is blocked and the old page is frozen and captured; the groups are stopped
  // and the cut-scene set up only in the next frame.
  EXPECT_EQ(log, (Log{"block", "freeze", "snapshot"}));
  EXPECT_EQ(machine->state(), GameStates::MENU) << "the cut-scene comes a frame later";
  log.clear();
  frame();
  EXPECT_EQ(log, (Log{"stop lector+pages", "cs attach", "cs init 0"}));
  EXPECT_EQ(machine->state(), GameStates::CUTSCENE);
  log.clear();
  cutscene->report(GameEvent::CUTSCENE_READY);
  // The old page is given up only when the cut-scene reports that it is ready, and then the arrows
  // are freed for the second half.
  EXPECT_EQ(log, (Log{"dispose", "unblock", "nav 4"}));
  log.clear();

  send(GameEvent::STEP_NEXT);
  // The index moves with the second arrow, not the first. Until then the reader can still go back
  // to the page just left.
  EXPECT_EQ(config->screenIndex(), 1);
  EXPECT_EQ(log, (Log{"block"}));
  log.clear();
  frame();
  EXPECT_EQ(log, (Log{"stop lector", "cs hide", "block"}));
  log.clear();
  cutscene->report(GameEvent::CUTSCENE_WAITING_FOR_GC);
  // The new page is built behind the cut-scene at the low frame rate, and the full rate returns
  // when the page is ready.
  EXPECT_EQ(log, (Log{"fps 20", "build 1"}));
  EXPECT_EQ(machine->state(), GameStates::SCREEN);
  EXPECT_EQ(machine->prevState(), GameStates::CUTSCENE);
  EXPECT_EQ(StarsParam::currentID, 1);
  log.clear();
  pages->onReady();
  EXPECT_EQ(log, (Log{"fps 45", "start", "music", "tilt"}));
  log.clear();
  frame();
  EXPECT_EQ(log, (Log{"cs out"}));
  log.clear();
  // Set to false so that the check below proves that the end of the turn starts the clips again.
  MovieClipController::playing = false;
  cutscene->report(GameEvent::CUTSCENE_HIDDEN);
  // The narration comes last, after the cut-scene is gone and the arrows are free.
  EXPECT_EQ(log, (Log{"cs detach", "cs dispose", "unblock", "nav 3", "lector delayed"}));
  EXPECT_TRUE(MovieClipController::playing);
  EXPECT_FALSE(machine->turning());

  // The second turn reuses the cut-scene object.
  turn(GameEvent::STEP_NEXT, GameEvent::STEP_NEXT);
  EXPECT_EQ(config->screenIndex(), 2);
  EXPECT_EQ(machine->state(), GameStates::SCREEN);
  EXPECT_EQ(cutscenesMade, 1);
}

TEST_F(AppStateMachineTest, BackwardAndReturnFromPageFive) {
  showFirstPage(5);
  send(GameEvent::STEP_PREV);
  frame();
  // Going back from page 5 shows the cut-scene between pages 4 and 5, which is record 5 - 1.
  EXPECT_NE(std::find(log.begin(), log.end(), "cs init 4"), log.end());
  cutscene->report(GameEvent::CUTSCENE_READY);
  log.clear();
  // The other arrow goes back to the page the reader came from.
  send(GameEvent::STEP_NEXT);
  // The first arrow has not changed the index, so returning just leaves it at 5 and builds that
  // page again.
  EXPECT_EQ(config->screenIndex(), 5);
  frame();
  cutscene->report(GameEvent::CUTSCENE_WAITING_FOR_GC);
  EXPECT_NE(std::find(log.begin(), log.end(), "build 5"), log.end());

  pages->onReady();
  frame();
  cutscene->report(GameEvent::CUTSCENE_HIDDEN);
  turn(GameEvent::STEP_PREV, GameEvent::STEP_PREV);
  EXPECT_EQ(config->screenIndex(), 4);
  EXPECT_EQ(machine->state(), GameStates::SCREEN);
}

TEST_F(AppStateMachineTest, AfterTheLastPageTheTitlePageComesBack) {
  showFirstPage(22);
  turn(GameEvent::STEP_NEXT, GameEvent::STEP_NEXT);
  // 22 is the last of the 23 records, so the index goes round to 0, and page 0 gives the state
  // MENU and not SCREEN.
  EXPECT_EQ(config->screenIndex(), 0);
  EXPECT_EQ(machine->state(), GameStates::MENU);
  EXPECT_EQ(GameStates::currentState, GameStates::MENU);
  EXPECT_NE(std::find(log.begin(), log.end(), "nav 2"), log.end()) << "the title page's buttons";
}

TEST_F(AppStateMachineTest, TurnRequestsDuringATurnAreIgnored) {
  showFirstPage(22);
  send(GameEvent::STEP_NEXT);
  send(GameEvent::STEP_NEXT);  // before the cut-scene has been set up
  frame();
  EXPECT_EQ(queue.size(), 0u);
  send(GameEvent::STEP_NEXT);  // while it slides in
  EXPECT_EQ(config->screenIndex(), 22);
  cutscene->report(GameEvent::CUTSCENE_READY);
  send(GameEvent::STEP_NEXT);
  send(GameEvent::STEP_NEXT);  // a second arrow while leaving must not move the index again
  // Moving on from 22 gives 0; a second move would have given 1.
  EXPECT_EQ(config->screenIndex(), 0);
  frame();
  cutscene->report(GameEvent::CUTSCENE_WAITING_FOR_GC);
  pages->onReady();
  frame();
  log.clear();
  // The title page's start button during the slide-out: state 2, but the turn is unfinished.
  ASSERT_EQ(machine->state(), GameStates::MENU);
  send(GameEvent::STEP_NEXT);
  frame();
  // Not even "block" is logged: a request during an unfinished turn is dropped before it has any
  // effect.
  EXPECT_EQ(log, Log{});
  cutscene->report(GameEvent::CUTSCENE_HIDDEN);
  // Once it is hidden the button turns the page again.
  log.clear();
  send(GameEvent::STEP_NEXT);
  EXPECT_EQ(log, (Log{"block", "freeze", "snapshot"}));
}

TEST_F(AppStateMachineTest, NoPreviousPageBeforeTheTitlePage) {
  showFirstPage(0);
  send(GameEvent::STEP_PREV);
  // The request is refused before the input is blocked; otherwise the title page would stay
  // without working buttons.
  EXPECT_EQ(log, Log{});
  EXPECT_FALSE(machine->turning());
}

TEST_F(AppStateMachineTest, DeactivationPausesAndActivationRestores) {
  showFirstPage(3);
  MovieClipController::playing = true;
  machine->deactivate();
  // The rate drops to 1 and not to 0, and the earlier 45 is remembered for the activation.
  EXPECT_EQ(frameRate, 1);
  EXPECT_EQ(volume, 0.0);
  EXPECT_FALSE(MovieClipController::playing);
  machine->activate();
  EXPECT_EQ(frameRate, 45);
  EXPECT_EQ(volume, 1.0);
  EXPECT_TRUE(MovieClipController::playing);

  // Activation without a remembered rate falls back to the maximum.
  frameRate = 0;
  machine->deactivate();
  machine->activate();
  EXPECT_EQ(frameRate, 45);
}

TEST_F(AppStateMachineTest, SuspensionSwitchesTheTiltOffUntilActivation) {
  // Both starting values matter: a tilt that was on must come back, and one that was off must not
  // be switched on by the activation.
  for (bool before : {true, false}) {
    tilt = before;
    machine->suspend();
    EXPECT_FALSE(tilt);
    machine->activate();
    EXPECT_EQ(tilt, before);
  }
}

TEST_F(AppStateMachineTest, StarsResetRunsBeforeEveryOtherListener) {
  // The rival registers first, as the star spots of the first page do before the intro ends.
  machine->unregisterHub();
  bool pagesResetFirst = false;
  int foundSeen = -1;
  GameDispatcher::getInstance().addEventListener(StarEvent::RESET_STARS, [&](rt::Event&) {
    pagesResetFirst = !log.empty() && log.back() == "pages reset";
    foundSeen = StarsParam::totalStarsFound;
  });
  // Registered after the rival and yet expected to run first, so the order of registration cannot
  // be what decides.
  machine->registerHub();
  StarsParam::totalStarsFound = 3;
  GameDispatcher::getInstance().dispatchEvent(rt::Event(StarEvent::RESET_STARS));
  EXPECT_TRUE(pagesResetFirst);
  EXPECT_EQ(foundSeen, 0) << "the store is clear when the rival looks";
}

TEST_F(AppStateMachineTest, RateQuestionOnlyWhileNotDeclinedForGood) {
  // With the refusal stored the event has no effect at all; once it is lifted the same event
  // brings up the question.
  GameModel::getInstance().neverRateAgain = true;
  send(GameEvent::RATE_APP);
  EXPECT_EQ(log, Log{});
  GameModel::getInstance().neverRateAgain = false;
  send(GameEvent::RATE_APP);
  EXPECT_EQ(log, Log{"rate question"});
}

TEST_F(AppStateMachineTest, IndexOverACutsceneClosesBackToItOrBuildsTheChosenPage) {
  showFirstPage(3);
  send(GameEvent::STEP_NEXT);
  frame();
  cutscene->report(GameEvent::CUTSCENE_READY);
  log.clear();

  send(GameEvent::SHOW_INDEX);
  // The index opens over the cut-scene by freezing it, not by ending it, so that closing can
  // return to exactly that point.
  EXPECT_EQ(log, (Log{"cs freeze", "index attach", "stop lector", "index init", "index show"}));
  EXPECT_EQ(machine->state(), GameStates::INDEX);
  log.clear();
  send(GameEvent::INDEX_VISIBLE);
  send(GameEvent::STEP_NEXT);  // no arrow shows in state 7: only the blocking
  EXPECT_EQ(log, (Log{"pages hidden", "block"}));
  EXPECT_EQ(config->screenIndex(), 3);
  log.clear();
  // The same event opens and closes the index; which of the two it does depends on the state.
  send(GameEvent::SHOW_INDEX);
  EXPECT_EQ(log, (Log{"pages shown", "index hide", "cs restore"}));
  EXPECT_EQ(machine->state(), GameStates::CUTSCENE);
  log.clear();
  send(GameEvent::INDEX_HIDDEN);
  // The overlay is taken apart only after it reports that it is hidden, so its closing animation
  // can finish.
  EXPECT_EQ(log, (Log{"index dispose", "index detach", "nav 4"}));
  EXPECT_FALSE(machine->index());

  // Open again and choose page 7: the picture goes without its hands.
  send(GameEvent::SHOW_INDEX);
  index->chosen = 7;
  log.clear();
  send(GameEvent::NEW_INDEX_SELECTED);
  // Choosing a page drops the waiting cut-scene directly, with no "cs hide" or "cs out" before it,
  // and then builds the page at the low rate.
  EXPECT_EQ(log, (Log{"cs detach", "cs dispose", "dispose", "fps 20", "build 7"}));
  EXPECT_EQ(config->screenIndex(), 7);
  EXPECT_EQ(machine->state(), GameStates::SCREEN);
  // The turn that was under way is over as well; if it still counted as running, the arrow at the
  // end of this test would be ignored.
  EXPECT_FALSE(machine->turning());
  log.clear();
  pages->onReady();
  EXPECT_EQ(log, (Log{"fps 45", "start", "music", "tilt", "pages shown", "lector delayed"}));
  log.clear();
  frame();
  // The index hides one frame after the new page has started, so it covers the page until then.
  EXPECT_EQ(log, (Log{"index hide"}));
  // The next arrow turns from the chosen page as from any other.
  log.clear();
  send(GameEvent::STEP_NEXT);
  EXPECT_EQ(log, (Log{"block", "freeze", "snapshot"}));
}

TEST_F(AppStateMachineTest, IndexClosedOverAPageStartsTheSamePageAgain) {
  showFirstPage(5);
  send(GameEvent::SHOW_INDEX);
  EXPECT_EQ(log, (Log{"freeze", "index attach", "stop lector", "index init", "index show"}));
  log.clear();
  MovieClipController::playing = false;
  send(GameEvent::SHOW_INDEX);
  // Nothing is built again: the frozen page is simply started once more, together with the tilt.
  EXPECT_EQ(log, (Log{"pages shown", "index hide", "start", "tilt"}));
  EXPECT_TRUE(MovieClipController::playing);
  EXPECT_EQ(machine->state(), GameStates::SCREEN);
}

TEST_F(AppStateMachineTest, CreditsFromTheTitlePageAndBackWithTheNextArrow) {
  showFirstPage(0);
  GameDispatcher::getInstance().dispatchEvent(
      ExternalScreenEvent(ExternalScreenEvent::SHOW_SCREEN, 1));
  EXPECT_EQ(log, (Log{"freeze", "ex attach", "ex show 1"}));
  EXPECT_EQ(machine->state(), GameStates::EXTERNAL_SCREEN);
  log.clear();
  GameDispatcher::getInstance().dispatchEvent(ExternalScreenEvent(ExternalScreenEvent::VISIBLE));
  EXPECT_EQ(log, (Log{"pages out", "nav 8"}));
  log.clear();
  send(GameEvent::STEP_NEXT);
  // Over the credits the next arrow means "close": the index stays where it is and no page turn
  // begins.
  EXPECT_EQ(log, (Log{"block", "ex hide", "pages in root"}));
  // The state changes only with the HIDDEN report, when the screen is disposed of and the title
  // page restored.
  EXPECT_EQ(machine->state(), GameStates::EXTERNAL_SCREEN);
  log.clear();
  GameDispatcher::getInstance().dispatchEvent(ExternalScreenEvent(ExternalScreenEvent::HIDDEN));
  EXPECT_EQ(log, (Log{"ex dispose", "restore", "nav 2"}));
  EXPECT_EQ(machine->state(), GameStates::MENU);
  EXPECT_FALSE(machine->external());
  // A late report of a screen that is gone changes nothing.
  log.clear();
  GameDispatcher::getInstance().dispatchEvent(ExternalScreenEvent(ExternalScreenEvent::HIDDEN));
  EXPECT_TRUE(log.empty());
}

TEST_F(AppStateMachineTest, AScreenThatCannotBeShownLeavesThePageRunning) {
  showFirstPage(0);
  // Has to come before the event, because the fake copies it when it is made.
  externalShows = false;
  MovieClipController::playing = false;
  GameDispatcher::getInstance().dispatchEvent(
      ExternalScreenEvent(ExternalScreenEvent::SHOW_SCREEN, 2));
  // The page was frozen before the attempt, so a refusal must be followed by "restore", or the
  // title page would stand still.
  EXPECT_EQ(log, (Log{"freeze", "ex attach", "ex show 2", "restore"}));
  EXPECT_EQ(machine->state(), GameStates::MENU);
  EXPECT_TRUE(MovieClipController::playing);
  log.clear();
  send(GameEvent::STEP_NEXT);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "block") << "the next arrow turns the page";
}

TEST_F(AppStateMachineTest, APageChosenOverTheCreditsClosesThemAtOnce) {
  showFirstPage(0);
  GameDispatcher::getInstance().dispatchEvent(
      ExternalScreenEvent(ExternalScreenEvent::SHOW_SCREEN, 1));
  GameDispatcher::getInstance().dispatchEvent(ExternalScreenEvent(ExternalScreenEvent::VISIBLE));
  send(GameEvent::SHOW_INDEX);
  index->chosen = 12;
  log.clear();
  send(GameEvent::NEW_INDEX_SELECTED);
  // There is no wait for HIDDEN here: the screen is hidden and disposed of in the same step, since
  // the chosen page replaces what lay beneath it. The pages had left the root on VISIBLE, so they
  // are put back.
  EXPECT_EQ(log, (Log{"ex hide", "ex dispose", "dispose", "fps 20", "build 12", "pages in root"}));
  EXPECT_EQ(machine->state(), GameStates::SCREEN);
  EXPECT_FALSE(machine->external());
  log.clear();
  GameDispatcher::getInstance().dispatchEvent(ExternalScreenEvent(ExternalScreenEvent::HIDDEN));
  EXPECT_TRUE(log.empty()) << "the controller is gone and no longer listened to";
}

}  // namespace
