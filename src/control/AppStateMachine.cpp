/*
 * Runs the page turns, the page index and the external screens as one state machine fed by hub
 * events. A turn takes two arrows: the first freezes the page and brings a cut-scene in, the
 * second builds the page to show next and lets the cut-scene leave. The steps are chained by
 * next-frame calls and by events of the cut-scene itself, and _phase keeps a second turn from
 * starting in between. _prevState tells what lay under the index and how a newly built page is to
 * be revealed, so the order of setState() calls matters.
 */
#include "control/AppStateMachine.h"

#include <climits>
#include <utility>

#include "control/FrameController.h"
#include "control/MovieClipController.h"
#include "events/ExternalScreenEvent.h"
#include "events/GameDispatcher.h"
#include "events/GameEvent.h"
#include "events/StarEvent.h"
#include "model/GameModel.h"
#include "params/FPSParams.h"
#include "params/GameStates.h"
#include "params/SoundGroupNames.h"
#include "params/StarsParam.h"
#include "utils/WhileAlive.h"

namespace {
// The stars store must be clear before any star spot or hint looks at it.
constexpr int kResetStarsPriority = INT_MAX;
}  // namespace

AppStateMachine::AppStateMachine(std::shared_ptr<ConfigVO> config,
                                 std::shared_ptr<ITurnPageController> pages,
                                 std::function<std::shared_ptr<ITurnCutscene>()> makeCutscene,
                                 Hooks hooks)
    : _config(std::move(config)),
      _pages(std::move(pages)),
      _makeCutscene(std::move(makeCutscene)),
      _hooks(std::move(hooks)),
      _state(GameStates::currentState),
      _prevState(GameStates::currentState) {}

AppStateMachine::~AppStateMachine() {
  unregisterHub();
  // The cut-scene is shared and may outlive this object, so its listeners are taken off as well as
  // the hub's.
  if (_cutscene) _cutscene->events().removeListenersOf(this);
}

void AppStateMachine::registerHub() {
  if (_registered) return;
  _registered = true;
  auto& hub = GameDispatcher::getInstance();
  hub.addEventListener(GameEvent::STEP_NEXT, this, &AppStateMachine::onStepNext);
  hub.addEventListener(GameEvent::STEP_PREV, this, &AppStateMachine::onStepPrev);
  hub.addEventListener(GameEvent::SHOW_INDEX, this, &AppStateMachine::onShowIndex);
  hub.addEventListener(GameEvent::INDEX_VISIBLE, this, &AppStateMachine::onIndexVisible);
  hub.addEventListener(GameEvent::NEW_INDEX_SELECTED, this, &AppStateMachine::onNewIndexSelected);
  hub.addEventListener(GameEvent::INDEX_HIDDEN, this, &AppStateMachine::onIndexHidden);
  hub.addEventListener(ExternalScreenEvent::SHOW_SCREEN, this, &AppStateMachine::onShowScreen);
  hub.addEventListener(StarEvent::RESET_STARS, this, &AppStateMachine::onResetStars, false,
                       kResetStarsPriority);
  hub.addEventListener(GameEvent::RATE_APP, this, &AppStateMachine::onRateApp);
  hub.addEventListener(GameEvent::RATE_APP_DIRECT, this, &AppStateMachine::onRateAppDirect);
  hub.addEventListener(GameEvent::LANGUAGE_CHANGED, this, &AppStateMachine::onLanguageChanged);
}

void AppStateMachine::unregisterHub() {
  if (!_registered) return;
  _registered = false;
  GameDispatcher::getInstance().removeListenersOf(this);
}

void AppStateMachine::setState(int state) {
  // Going from SCREEN to INDEX and back leaves INDEX as the previous state; setting SCREEN twice
  // leaves SCREEN in both.
  _prevState = _state;
  _state = state;
  GameStates::currentState = state;
  if (_hooks.stateChanged) _hooks.stateChanged(state);
}

void AppStateMachine::nextFrame(std::function<void()> fn) {
  // Held weakly, so queued work does not keep the token alive and is dropped once the machine is
  // destroyed.
  std::weak_ptr<int> alive = _alive;
  auto guarded = whileAlive(alive, [fn = std::move(fn)] { fn(); });
  if (_hooks.nextFrame) {
    _hooks.nextFrame(std::move(guarded));
  } else {
    FrameController::getInstance().addNextFrameFunction(std::move(guarded));
  }
}

void AppStateMachine::block() {
  GameDispatcher::getInstance().dispatchEvent(GameEvent(GameEvent::BLOCK_NAVIGATION));
}

void AppStateMachine::unblock() {
  GameDispatcher::getInstance().dispatchEvent(GameEvent(GameEvent::UNBLOCK_NAVIGATION));
}

void AppStateMachine::updateNavigation() {
  if (_hooks.updateNavigation) _hooks.updateNavigation(_state);
}

void AppStateMachine::onStepNext(rt::Event&) {
  if (_state == GameStates::MENU || _state == GameStates::SCREEN) {
    stepFromPage(ITurnCutscene::NEXT);
  } else if (_state == GameStates::CUTSCENE) {
    stepFromCutscene(ITurnCutscene::NEXT);
  } else if (_state == GameStates::EXTERNAL_SCREEN) {
    closeExternal();
  } else if (_state == GameStates::INDEX) {
    block();
  }
}

void AppStateMachine::onStepPrev(rt::Event&) {
  if (_state == GameStates::MENU || _state == GameStates::SCREEN) {
    // Nothing lies before the title page.
    if (_config->screenIndex() > 0) stepFromPage(ITurnCutscene::PREV);
  } else if (_state == GameStates::CUTSCENE) {
    stepFromCutscene(ITurnCutscene::PREV);
  } else if (_state == GameStates::EXTERNAL_SCREEN) {
    closeExternal();
  } else if (_state == GameStates::INDEX) {
    block();
  }
}

void AppStateMachine::stepFromPage(int direction) {
  // A request on top of an unfinished turn (the title page's start button ignores the bar's
  // blocking while the last cut-scene still slides out) is dropped, not held.
  if (_phase != Phase::Idle) return;
  // Set before any call out, so a step requested from within one of them, or later in the same
  // frame, is dropped.
  _phase = Phase::Entering;
  block();
  _pages->freeze();
  _pages->setSnapshot();
  // The cut-scene is set up a frame later, with the page already frozen and its snapshot taken.
  // The page index stays as it is, since the reader may still turn back.
  nextFrame([this, direction] { setUpCutscene(direction); });
}

void AppStateMachine::setUpCutscene(int direction) {
  // Made on the first turn and reused by later ones; disposing it does not clear the pointer.
  if (!_cutscene) _cutscene = _makeCutscene();
  std::vector<std::string> groups = {SoundGroupNames::LECTOR_GROUP};
  const auto& pageGroups = SoundGroupNames::pageGroups();
  groups.insert(groups.end(), pageGroups.begin(), pageGroups.end());
  if (_hooks.stopGroups) _hooks.stopGroups(groups);
  _cutscene->attach();
  // Added before init(), so a ready event sent during that call is not missed.
  _cutscene->events().addEventListener(GameEvent::CUTSCENE_READY, this,
                                       &AppStateMachine::onCutsceneReady);
  _cutscene->init(direction);
  setState(GameStates::CUTSCENE);
}

void AppStateMachine::onCutsceneReady(rt::Event&) {
  _cutscene->events().removeEventListener(GameEvent::CUTSCENE_READY, this,
                                          &AppStateMachine::onCutsceneReady);
  // The old page is kept until the cut-scene reports ready; disposing it earlier would take it
  // away while the picture is still coming in.
  _pages->dispose();
  if (_hooks.gcHint) _hooks.gcHint();
  // Shown comes before unblock(), so an arrow let through by it is already answered.
  _phase = Phase::Shown;
  unblock();
  updateNavigation();
}

void AppStateMachine::stepFromCutscene(int direction) {
  // Only a cut-scene that has come in and is not yet leaving answers the arrows; otherwise a
  // second arrow would move the page index twice or grip a picture still sliding in.
  if (_phase != Phase::Shown || !_cutscene) return;
  _phase = Phase::Leaving;
  // Going on in the direction of entry moves the index, while turning back returns to the page
  // just left: entered with NEXT at index 4, NEXT gives 5 and PREV keeps 4. The test has to come
  // before setDirection() overwrites the entry direction.
  if (_cutscene->direction() == direction) {
    _config->setScreenIndex(_config->screenIndex() + (direction == ITurnCutscene::NEXT ? 1 : -1));
  }
  block();
  _cutscene->setDirection(direction);
  nextFrame([this] { removeCutscene(); });
}

void AppStateMachine::removeCutscene() {
  if (!_cutscene) return;
  if (_hooks.stopGroups) _hooks.stopGroups({SoundGroupNames::LECTOR_GROUP});
  _cutscene->hide();
  _cutscene->events().addEventListener(GameEvent::CUTSCENE_WAITING_FOR_GC, this,
                                       &AppStateMachine::onCutsceneWaitingGC);
  _cutscene->events().addEventListener(GameEvent::CUTSCENE_HIDDEN, this,
                                       &AppStateMachine::onCutsceneHidden);
  block();
}

void AppStateMachine::onCutsceneWaitingGC(rt::Event&) {
  _cutscene->events().removeEventListener(GameEvent::CUTSCENE_WAITING_FOR_GC, this,
                                          &AppStateMachine::onCutsceneWaitingGC);
  // The page is built while the cut-scene is still in place; pageReady() then lets it move out.
  buildCurrentPage();
}

void AppStateMachine::buildCurrentPage() {
  if (_hooks.gcHint) _hooks.gcHint();
  if (_hooks.setFrameRate) _hooks.setFrameRate(FPSParams::min);
  const auto& record = _config->currentScreen();
  // pageReady() chooses its path by _prevState, which the setState() below fills, so the ready
  // callback has to arrive after that call.
  _pages->init(record, whileAlive(_alive, [this] { pageReady(); }));
  // Without a record the id is 0, which leads to MENU.
  const int id = record ? record->id() : 0;
  StarsParam::currentID = id;
  setState(id == 0 ? GameStates::MENU : GameStates::SCREEN);
}

void AppStateMachine::pageReady() {
  if (_hooks.setFrameRate) _hooks.setFrameRate(FPSParams::max);
  _pages->start();
  _pages->playMusic();
  _pages->startAccelerometer();
  if (_hooks.loadAhead) _hooks.loadAhead();
  // After a cut-scene, playLector() waits for onCutsceneHidden(); after the index it is called
  // here, as that event does not follow.
  if (_prevState == GameStates::CUTSCENE && _cutscene) {
    nextFrame([this] {
      if (_cutscene) _cutscene->tweenOut();
    });
  } else if (_prevState == GameStates::INDEX) {
    if (_hooks.showPages) _hooks.showPages(true);
    nextFrame([this] {
      // Tested again, because onIndexHidden() may have dropped the overlay in the meantime.
      if (_index) _index->hide();
    });
    const auto& record = _config->currentScreen();
    if (record && record->lectorAutoPlay) _pages->playLector(true);
  }
}

void AppStateMachine::onCutsceneHidden(rt::Event&) {
  _cutscene->events().removeEventListener(GameEvent::CUTSCENE_HIDDEN, this,
                                          &AppStateMachine::onCutsceneHidden);
  _cutscene->detach();
  _cutscene->dispose();
  _phase = Phase::Idle;
  // The state was already set when the page was built; setting it again replaces CUTSCENE as the
  // previous state, so both now name the page.
  setState(_config->screenIndex() > 0 ? GameStates::SCREEN : GameStates::MENU);
  unblock();
  updateNavigation();
  const auto& record = _config->currentScreen();
  if (record && record->lectorAutoPlay) _pages->playLector(true);
  MovieClipController::play();
}

// One event both opens and closes the index: in INDEX it closes, in the four states tested below
// it opens, and elsewhere it is ignored.
void AppStateMachine::onShowIndex(rt::Event&) {
  if (_state == GameStates::INDEX) {
    // Closed over what it was opened on.
    if (_hooks.showPages) _hooks.showPages(true);
    if (_index) _index->hide();
    // Wakes the one layer that was frozen on opening. A cut-scene keeps its _phase meanwhile, so
    // one that was Shown answers the arrows again.
    if (_prevState == GameStates::MENU || _prevState == GameStates::SCREEN) {
      _pages->start();
      _pages->startAccelerometer();
      MovieClipController::play();
    } else if (_prevState == GameStates::CUTSCENE) {
      if (_cutscene) _cutscene->restore();
    } else if (_prevState == GameStates::EXTERNAL_SCREEN) {
      if (_external) _external->restore();
    }
    setState(_prevState);
    return;
  }
  if (_state != GameStates::MENU && _state != GameStates::SCREEN &&
      _state != GameStates::CUTSCENE && _state != GameStates::EXTERNAL_SCREEN) {
    return;
  }
  if (_state == GameStates::CUTSCENE) {
    if (_cutscene) _cutscene->freeze();
  } else if (_state == GameStates::EXTERNAL_SCREEN) {
    if (_external) _external->freeze();
  } else {
    _pages->freeze();
  }
  // onIndexHidden() drops the overlay, so each opening makes a new one unless the index is
  // reopened before that event.
  if (!_index && _hooks.makeIndex) {
    _index = _hooks.makeIndex();
    if (_index) _index->attach();
  }
  if (_hooks.stopGroups) _hooks.stopGroups({SoundGroupNames::LECTOR_GROUP});
  if (_index) {
    _index->init();
    _index->show();
  }
  setState(GameStates::INDEX);
}

void AppStateMachine::onIndexVisible(rt::Event&) {
  // The state test ignores an event that arrives after the index was closed again, which would
  // otherwise hide a page in use.
  if (_state == GameStates::INDEX && _hooks.showPages) _hooks.showPages(false);
}

void AppStateMachine::onNewIndexSelected(rt::Event&) {
  if (_state != GameStates::INDEX || !_index) return;
  // Kept aside because buildCurrentPage() sets the state and so makes _prevState INDEX.
  const int from = _prevState;
  if (from == GameStates::CUTSCENE && _cutscene) {
    // The picture goes without its hands: the chosen page is built under the index.
    _cutscene->events().removeListenersOf(this);
    _cutscene->detach();
    _cutscene->dispose();
    // The turn ends here without CUTSCENE_HIDDEN; otherwise the arrows would stay refused on the
    // new page.
    _phase = Phase::Idle;
  } else if (from == GameStates::EXTERNAL_SCREEN && _external) {
    // Off before hide(), so that a HIDDEN event does not reach onExternalHidden(), which would
    // restore the page being replaced.
    listenForExternal(false);
    _external->hide();
    _external->dispose();
    _external.reset();
  }
  _config->setScreenIndex(_index->newIndexID());
  _pages->dispose();
  if (_hooks.gcHint) _hooks.gcHint();
  buildCurrentPage();
  if (from == GameStates::EXTERNAL_SCREEN && _hooks.pagesInRoot) _hooks.pagesInRoot(true);
}

void AppStateMachine::onIndexHidden(rt::Event&) {
  MovieClipController::play();
  if (_index) {
    _index->dispose();
    _index->detach();
    _index.reset();
  }
  updateNavigation();
}

void AppStateMachine::onShowScreen(rt::Event& event) {
  auto* request = dynamic_cast<ExternalScreenEvent*>(&event);
  // An external screen is refused during a turn, whose own steps dispose and rebuild the page.
  if (!request || _phase != Phase::Idle) return;
  if (_state != GameStates::MENU && _state != GameStates::SCREEN) return;
  _pages->freeze();
  if (!_external && _hooks.makeExternal) {
    _external = _hooks.makeExternal();
    if (_external) _external->attach();
  }
  if (_external) listenForExternal(true);
  // A refused show() leaves the state alone and keeps _external for the next request.
  if (!_external || !_external->show(request->screenID)) {
    // No screen comes: the page goes on as after a closed screen.
    listenForExternal(false);
    _pages->restore();
    MovieClipController::play();
    return;
  }
  setState(GameStates::EXTERNAL_SCREEN);
}

void AppStateMachine::listenForExternal(bool on) {
  auto& hub = GameDispatcher::getInstance();
  // The flag makes a repeated call do nothing, so callers need not know whether the listeners are
  // on.
  if (on && !_externalListening) {
    hub.addEventListener(ExternalScreenEvent::HIDDEN, this, &AppStateMachine::onExternalHidden);
    hub.addEventListener(ExternalScreenEvent::VISIBLE, this, &AppStateMachine::onExternalVisible);
  } else if (!on && _externalListening) {
    hub.removeEventListener(ExternalScreenEvent::HIDDEN, this, &AppStateMachine::onExternalHidden);
    hub.removeEventListener(ExternalScreenEvent::VISIBLE, this,
                            &AppStateMachine::onExternalVisible);
  }
  _externalListening = on;
}

void AppStateMachine::onExternalVisible(rt::Event&) {
  // VISIBLE is heard once per showing; _externalListening stays true because HIDDEN is still
  // awaited.
  GameDispatcher::getInstance().removeEventListener(ExternalScreenEvent::VISIBLE, this,
                                                    &AppStateMachine::onExternalVisible);
  // Nothing under the screen is drawn while it covers the page.
  if (_hooks.pagesInRoot) _hooks.pagesInRoot(false);
  updateNavigation();
}

void AppStateMachine::closeExternal() {
  block();
  if (_external) _external->hide();
  // The pages return as soon as the screen is told to leave; the state changes later, in
  // onExternalHidden().
  if (_hooks.pagesInRoot) _hooks.pagesInRoot(true);
}

void AppStateMachine::onExternalHidden(rt::Event&) {
  listenForExternal(false);
  if (_external) {
    _external->dispose();
    _external.reset();
  }
  _pages->restore();
  MovieClipController::play();
  const auto& record = _config->currentScreen();
  setState(record && record->id() != 0 ? GameStates::SCREEN : GameStates::MENU);
  updateNavigation();
}

void AppStateMachine::onResetStars(rt::Event&) {
  // The store is cleared first, so the page's own reset runs after the old stars are gone.
  StarsParam::reset();
  _pages->reset();
}

void AppStateMachine::onRateApp(rt::Event&) {
  // This flag silences just the question; onRateAppDirect() does not look at it.
  if (GameModel::getInstance().neverRateAgain) return;
  if (_hooks.rateQuestion) _hooks.rateQuestion();
}

void AppStateMachine::onRateAppDirect(rt::Event&) {
  if (_hooks.rateRedirect) _hooks.rateRedirect();
}

void AppStateMachine::onLanguageChanged(rt::Event&) {
  if (_hooks.rateTexts) _hooks.rateTexts();
  if (_hooks.showLanguage) _hooks.showLanguage();
}

void AppStateMachine::deactivate() {
  if (_hooks.setMasterVolume) _hooks.setMasterVolume(0.0);
  MovieClipController::stop();
  if (_hooks.focusView) _hooks.focusView();
  // Read before the rate drops to 1, or activate() would bring back 1.
  if (_hooks.frameRate) _rememberedFrameRate = _hooks.frameRate();
  if (_hooks.setFrameRate) _hooks.setFrameRate(1);
}

void AppStateMachine::suspend() {
  // A repeated suspend keeps the first record: by then the tilt is off, and recording that would
  // leave it off after activate().
  if (!_suspend) {
    _suspend = SuspendVO{};
    _suspend->accelerometer = _hooks.tiltOn && _hooks.tiltOn();
  }
  if (_suspend->accelerometer && _hooks.setTilt) _hooks.setTilt(false);
}

void AppStateMachine::activate() {
  if (_hooks.setMasterVolume) _hooks.setMasterVolume(1.0);
  if (_suspend) {
    if (_hooks.setTilt) _hooks.setTilt(_suspend->accelerometer);
    _suspend.reset();
  }
  if (_hooks.setFrameRate) {
    // A remembered rate of 0 means none was read, and the maximum is used.
    _hooks.setFrameRate(_rememberedFrameRate > 0 ? _rememberedFrameRate : FPSParams::max);
  }
  MovieClipController::play();
  if (_hooks.focusView) _hooks.focusView();
}
