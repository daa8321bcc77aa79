#include "control/AppStateMachine.h"

#include <climits>
#include <utility>

#include "control/FrameController.h"
#include "control/MovieClipController.h"
#include "control/sound/SoundController.h"
#include "events/GameDispatcher.h"
#include "events/GameEvent.h"
#include "events/StarEvent.h"
#include "model/GameModel.h"
#include "params/FPSParams.h"
#include "params/GameStates.h"
#include "params/StarsParam.h"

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
  if (_cutscene) _cutscene->events().removeListenersOf(this);
}

void AppStateMachine::registerHub() {
  if (_registered) return;
  _registered = true;
  auto& hub = GameDispatcher::getInstance();
  hub.addEventListener(GameEvent::STEP_NEXT, this, &AppStateMachine::onStepNext);
  hub.addEventListener(GameEvent::STEP_PREV, this, &AppStateMachine::onStepPrev);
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
  _prevState = _state;
  _state = state;
  GameStates::currentState = state;
  if (_hooks.stateChanged) _hooks.stateChanged(state);
}

void AppStateMachine::nextFrame(std::function<void()> fn) {
  std::weak_ptr<int> alive = _alive;
  auto guarded = [alive, fn = std::move(fn)] {
    if (!alive.expired()) fn();
  };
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
    stepFromPage(0);
  } else if (_state == GameStates::CUTSCENE) {
    stepFromCutscene(0);
  }
}

void AppStateMachine::onStepPrev(rt::Event&) {
  if (_state == GameStates::MENU || _state == GameStates::SCREEN) {
    // Nothing lies before the title page.
    if (_config->screenIndex() > 0) stepFromPage(1);
  } else if (_state == GameStates::CUTSCENE) {
    stepFromCutscene(1);
  }
}

void AppStateMachine::stepFromPage(int direction) {
  // A request on top of an unfinished turn (the title page's start button ignores the bar's
  // blocking while the last cut-scene still slides out) is dropped, not held.
  if (_phase != Phase::Idle) return;
  _phase = Phase::Entering;
  block();
  _pages->freeze();
  _pages->setSnapshot();
  nextFrame([this, direction] { setUpCutscene(direction); });
}

void AppStateMachine::setUpCutscene(int direction) {
  if (!_cutscene) _cutscene = _makeCutscene();
  std::vector<std::string> groups = {SoundController::LECTOR_GROUP};
  const auto& pageGroups = SoundController::pageGroups();
  groups.insert(groups.end(), pageGroups.begin(), pageGroups.end());
  if (_hooks.stopGroups) _hooks.stopGroups(groups);
  _cutscene->attach();
  _cutscene->events().addEventListener(GameEvent::CUTSCENE_READY, this,
                                       &AppStateMachine::onCutsceneReady);
  _cutscene->init(direction);
  setState(GameStates::CUTSCENE);
}

void AppStateMachine::onCutsceneReady(rt::Event&) {
  _cutscene->events().removeEventListener(GameEvent::CUTSCENE_READY, this,
                                          &AppStateMachine::onCutsceneReady);
  _pages->dispose();
  if (_hooks.gcHint) _hooks.gcHint();
  _phase = Phase::Shown;
  unblock();
  updateNavigation();
}

void AppStateMachine::stepFromCutscene(int direction) {
  // Only a cut-scene that has come in and is not yet leaving answers the arrows; otherwise a
  // second arrow would move the page index twice or grip a picture still sliding in.
  if (_phase != Phase::Shown || !_cutscene) return;
  _phase = Phase::Leaving;
  if (_cutscene->direction() == direction) {
    _config->setScreenIndex(_config->screenIndex() + (direction == 0 ? 1 : -1));
  }
  block();
  _cutscene->setDirection(direction);
  nextFrame([this] { removeCutscene(); });
}

void AppStateMachine::removeCutscene() {
  if (!_cutscene) return;
  if (_hooks.stopGroups) _hooks.stopGroups({SoundController::LECTOR_GROUP});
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
  buildCurrentPage();
}

void AppStateMachine::buildCurrentPage() {
  if (_hooks.gcHint) _hooks.gcHint();
  if (_hooks.setFrameRate) _hooks.setFrameRate(FPSParams::min);
  const auto& record = _config->currentScreen();
  _pages->init(record, [this, alive = std::weak_ptr<int>(_alive)] {
    if (!alive.expired()) pageReady();
  });
  const int id = record ? record->id() : 0;
  StarsParam::currentID = id;
  setState(id == 0 ? GameStates::MENU : GameStates::SCREEN);
}

void AppStateMachine::pageReady() {
  if (_hooks.setFrameRate) _hooks.setFrameRate(FPSParams::max);
  _pages->start();
  _pages->playMusic();
  _pages->startAccelerometer();
  if (_prevState == GameStates::CUTSCENE && _cutscene) {
    nextFrame([this] {
      if (_cutscene) _cutscene->tweenOut();
    });
  } else if (_prevState == GameStates::INDEX && _hooks.pageReadyAfterIndex) {
    _hooks.pageReadyAfterIndex();
  }
}

void AppStateMachine::onCutsceneHidden(rt::Event&) {
  _cutscene->events().removeEventListener(GameEvent::CUTSCENE_HIDDEN, this,
                                          &AppStateMachine::onCutsceneHidden);
  _cutscene->detach();
  _cutscene->dispose();
  _phase = Phase::Idle;
  setState(_config->screenIndex() > 0 ? GameStates::SCREEN : GameStates::MENU);
  unblock();
  updateNavigation();
  const auto& record = _config->currentScreen();
  if (record && record->lectorAutoPlay) _pages->playLector(true);
  MovieClipController::play();
}

void AppStateMachine::onResetStars(rt::Event&) {
  StarsParam::reset();
  _pages->reset();
}

void AppStateMachine::onRateApp(rt::Event&) {
  if (GameModel::getInstance().neverRateAgain) return;
  if (_hooks.rateQuestion) _hooks.rateQuestion();
}

void AppStateMachine::onRateAppDirect(rt::Event&) {
  if (_hooks.rateRedirect) _hooks.rateRedirect();
}

void AppStateMachine::onLanguageChanged(rt::Event&) {
  if (_hooks.rateTexts) _hooks.rateTexts();
}

void AppStateMachine::deactivate() {
  if (_hooks.setMasterVolume) _hooks.setMasterVolume(0.0);
  MovieClipController::stop();
  if (_hooks.focusView) _hooks.focusView();
  if (_hooks.frameRate) _rememberedFrameRate = _hooks.frameRate();
  if (_hooks.setFrameRate) _hooks.setFrameRate(1);
}

void AppStateMachine::suspend() {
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
    _hooks.setFrameRate(_rememberedFrameRate > 0 ? _rememberedFrameRate : FPSParams::max);
  }
  MovieClipController::play();
  if (_hooks.focusView) _hooks.focusView();
}
