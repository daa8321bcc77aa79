/*
 * Takes the application from construction to its first page, then hands the page turns to
 * AppStateMachine. construct() installs the factories and makes the containers; arrival on the
 * stage reads the configuration and runs preinit(), which makes the controllers and starts the
 * intro. The first page is built while the intro is up, INTRO_STOPPED uncovers it, and
 * INTRO_FINISHED creates the machine. Until then setState() records the state itself; afterwards
 * the machine decides and reports back through recordState().
 */
#include "view/CoreView.h"

#include <cmath>

#include "control/AccController.h"
#include "control/AppStateMachine.h"
#include "control/CutsceneTurns.h"
#include "control/ExternalScreensTurns.h"
#include "control/FrameController.h"
#include "control/FrameTicker.h"
#include "control/MovieClipController.h"
#include "control/ScreenController.h"
#include "control/ScreenControllerTurns.h"
#include "control/ScreenIndexTurns.h"
#include "control/device/RateQuestion.h"
#include "control/sound/LectorController.h"
#include "control/sound/SoundController.h"
#include "events/GameDispatcher.h"
#include "events/GameEvent.h"
#include "events/ScreenEvent.h"
#include "events/StarEvent.h"
#include "model/EmbeddedConfig.h"
#include "model/GameModel.h"
#include "model/LanguageModel.h"
#include "params/ExternalLinks.h"
#include "params/FPSParams.h"
#include "params/GameParams.h"
#include "params/GameStates.h"
#include "params/InteractiveParams.h"
#include "params/StarsParam.h"
#include "runtime/assets/AssetQueue.h"
#include "runtime/audio/SoundService.h"
#include "runtime/base/Log.h"
#include "runtime/base/Memory.h"
#include "runtime/device/Device.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/formats/XmlDocument.h"
#include "runtime/package/ClassSpace.h"
#include "runtime/window/WindowApplication.h"
#include "utils/DeviceDetectUtils.h"
#include "utils/ScreenSize.h"
#include "utils/WhileAlive.h"
#include "view/BookClassSpace.h"
#include "view/buttons/CoreButton.h"
#include "view/buttons/CoreTapButton.h"
#include "view/components/Cutscene.h"
#include "view/components/KestrumIntro.h"
#include "view/components/LanguageSelector.h"
#include "view/components/LectorClipCore.h"
#include "view/components/NavigationContainer.h"
#include "view/components/ScreenIndex.h"
#include "vobjects/ConfigVO.h"
#include "vobjects/ScreenVO.h"

namespace {
// The storage name when the deployment gives none.
constexpr const char* kDefaultStorageName = "com.kestrum.zorpandnibbet";

// The page controller as the turns drive it, reporting every page it builds.
class ReportedPages : public ScreenControllerTurns {
 public:
  using ScreenControllerTurns::ScreenControllerTurns;
  // Reports before the base class builds the page, and takes the index from the configuration, not
  // from the record, so the configuration must already point at the new page when this is called.
  void init(const std::shared_ptr<ScreenVO>& record, std::function<void()> onScreenReady) override {
    if (CoreView::onPageBuilt)
      CoreView::onPageBuilt(GameModel::getInstance().config()->screenIndex());
    ScreenControllerTurns::init(record, std::move(onScreenReady));
  }
};

}  // namespace

CoreView::CoreView() { setName("CoreView"); }

// The machine goes first because its hooks hold a raw pointer to this view. The stage, the window
// application and possibly the intro outlive the view, so their listeners are taken off here.
// Deferred calls are covered by _alive: it is the last member declared, hence the first destroyed.
CoreView::~CoreView() {
  _machine.reset();
  if (_appStage) _appStage->removeListenersOf(this);
  rt::WindowApplication::instance().removeListenersOf(this);
  if (_intro) _intro->removeListenersOf(this);
}

// With a machine, the change comes back through its stateChanged hook into recordState().
// recordState() must therefore not call setState(), or the two would call each other without end.
void CoreView::setState(int state) {
  // Once the turns run, the machine holds the state and reports every change back.
  if (_machine) {
    _machine->setState(state);
  } else {
    recordState(state);
  }
}

// Setting the same state twice leaves _previousState equal to _state. The container check is
// needed because construct() sets PREINIT before the containers exist.
void CoreView::recordState(int state) {
  _previousState = _state;
  _state = state;
  GameStates::currentState = state;
  // The page under the index or an external screen is frozen: no press reaches it, also while
  // the screen still slides over it.
  if (_screenContainer) {
    // Uses the children's switch because disableAllClips() already turns off the container's own
    // mouse flag; the two do not disturb each other.
    _screenContainer->setMouseChildren(state != GameStates::INDEX &&
                                       state != GameStates::EXTERNAL_SCREEN);
  }
  if (onStateChanged) onStateChanged(state);
}

// Both flags must agree. If the index hides the pages, an external screen then covers them and the
// index closes, shown is true again but covered still holds, so the pages stay hidden.
void CoreView::showPagesAsTheyAre() {
  if (_screenContainer) _screenContainer->setVisible(_pagesShown && !_pagesCovered);
}

// A button keeps its own pointer setting, yet its children are still walked. A container named
// "area" or "blocker" that is not a button ends the walk, so its whole subtree stays as it was.
void CoreView::disableAllClips(rt::DisplayObjectContainer& container, bool recursive) {
  const bool button = dynamic_cast<CoreButton*>(&container) != nullptr;
  if (!button) {
    if (container.name() == "area" || container.name() == "blocker") return;
    container.setMouseEnabled(false);
  }
  if (!recursive) return;
  // A copy of the list, so the walk does not depend on the container's list staying unchanged.
  const auto children = container.children();
  for (const auto& child : children) {
    if (auto* c = child->asContainer()) disableAllClips(*c, true);
  }
}

void CoreView::construct() {
  if (_appStage) {
    // "added" bubbles, so the stage hears every container added anywhere on its tree.
    _appStage->addEventListener(rt::Event::ADDED, this, &CoreView::onStageAdded);
  }
  LanguageModel::getInstance();
  // A refused device leaves before the containers are made and before the ADDED_TO_STAGE listener
  // is set, so adding the view to the stage later starts nothing. Overrides that call this base
  // should check stopped() before they touch a container.
  if (!DeviceDetectUtils::detect()) {
    stopStartup();
    return;
  }
  // Must be set before texts are made: the class space's locale hook follows this pointer without
  // a null check.
  LanguageModel::getInstance().language =
      &LanguageModel::forDeviceLanguage(rt::Device::info().language);
  // Fills the name in only when it is empty, so one set before construction is kept.
  if (ExternalLinks::SO_URI.empty()) ExternalLinks::SO_URI = kDefaultStorageName;
  // The application's own clip and button bases win over package symbols of the same name.
  BookClassSpace::registerBookClasses();
  auto byName = [](const std::string& name) { return BookClassSpace::create(name); };
  KestrumIntro::symbolFactory = byName;
  NavigationContainer::symbolFactory = byName;
  ScreenIndex::symbolFactory = byName;
  Cutscene::symbolFactory = byName;
  // The cast yields null when the symbol is missing or is not a CoreTapButton.
  LanguageSelector::flagFactory = [] {
    return std::dynamic_pointer_cast<CoreTapButton>(BookClassSpace::create("LanguageBTN"));
  };
  MovieClipController::stopAtAdd = true;
  const bool touch = rt::Device::info().touchSupported;
  if (_appStage) _appStage->setInputMode(touch ? rt::InputMode::Touch : rt::InputMode::Mouse);
  InteractiveParams::setTouchEnabled(touch);
  setState(GameStates::PREINIT);
  addEventListener(rt::Event::ADDED_TO_STAGE, this, &CoreView::onAddedToStage);

  _screenContainer = std::make_shared<rt::Sprite>();
  _screenContainer->setName("screenContainer");
  _starsBarContainer = std::make_shared<rt::Sprite>();
  _starsBarContainer->setName("starsBarContainer");
  _cutsceneContainer = std::make_shared<rt::Sprite>();
  _cutsceneContainer->setName("cutsceneContainer");
  _navigation = std::make_shared<NavigationContainer>();
}

void CoreView::onStageAdded(rt::Event& event) {
  auto* object = dynamic_cast<rt::DisplayObject*>(event.target());
  if (!object) return;
  // An object can arrive with its children already inside, so the whole subtree is treated, not
  // just the object that was added.
  if (auto* container = object->asContainer()) disableAllClips(*container, true);
}

void CoreView::onAddedToStage(rt::Event&) {
  // Removed at once so that start-up runs a single time, even if the view leaves the stage and
  // returns.
  removeEventListener(rt::Event::ADDED_TO_STAGE, this, &CoreView::onAddedToStage);
  if (_stopped) return;
  if (!_appStage) _appStage = stage();
  FrameTicker::getInstance().setStage(_appStage);
  rt::AssetQueue::defaultAuditSize = false;
  rt::AssetQueue::gcOnUnload = false;
  hub();
  GameParams::initContext();
  // The shared context and the model's loader each need the reader, since both are set up
  // separately; initContext() has to come first because it precedes the use of
  // GameParams::context.
  GameParams::context->readAnimation = BookClassSpace::animationReader();
  model().loaderContext->readAnimation = BookClassSpace::animationReader();
  const auto& info = rt::Device::info();
  ScreenSize::setScreen(info.screenWidth, info.screenHeight);
  ScreenSize::update();
  GameParams::model = &model();
  // An override of initGameModel() may return false without stopping the start-up and call
  // preinit() itself later.
  if (initGameModel()) preinit();
}

// Parses on the first call and hands out the same document while _config holds it.
rt::XmlDocument& CoreView::configDocument() {
  if (!_config)
    _config = std::make_unique<rt::XmlDocument>(rt::XmlDocument::parse(EmbeddedConfig::xml()));
  return *_config;
}

GameModel& CoreView::model() { return GameModel::getInstance(); }
GameDispatcher& CoreView::hub() { return GameDispatcher::getInstance(); }

bool CoreView::initGameModel() {
  if (!model().init(configDocument(), _appStage, true)) {
    stopStartup();
    return false;
  }
  return true;
}

void CoreView::preinit() {
  if (_stopped) return;
  // Fractions are cut off and only the width gets one extra unit: a scaled size of 1023.6 by 767.5
  // gives a rectangle of 1024 by 767.
  setScrollRect(rt::Rectangle{0, 0, std::trunc(ScreenSize::scaledWidth) + 1,
                              std::trunc(ScreenSize::scaledHeight)});
  ScreenController::classFactory = [](const std::string& name) {
    return BookClassSpace::create(name);
  };
  _screenController = std::make_shared<ScreenController>(hub());
  model().soundController = std::make_shared<SoundController>(hub(), model());
  model().lectorController = std::make_shared<LectorController>(hub(), model());
  model().lectorController->setClipFactory([]() -> std::shared_ptr<LectorClipCore> {
    return std::dynamic_pointer_cast<LectorClipCore>(
        BookClassSpace::create(LectorController::CLIP_CLASS));
  });
  model().soundController->setLectorHooks(model().lectorController.get());
  // Runs once the controllers exist and before the containers are joined, so an override can use
  // the controllers but finds _root still null.
  initScreenList();
  _root = std::make_shared<rt::Sprite>();
  _root->setName("root");
  model().containers = _root;
  addChild(_root);
  _navigation->init(model(), hub());
  // Child order is drawing order: cut-scenes lie under the navigation. startIntro() later inserts
  // the pages at 0 and the stars bar at 1, which gives pages, stars, cut-scenes, navigation from
  // bottom to top.
  _root->addChild(_cutsceneContainer);
  _root->addChild(_navigation);
  init();
}

void CoreView::init() {
  RateQuestion::readStoredAnswer();
  setRateTexts();
  startIntro();
}

void CoreView::startIntro() {
  setState(GameStates::INTRO);
  updateNavigation();
  _intro = std::make_shared<KestrumIntro>(model());
  _intro->addEventListener(GameEvent::INTRO_FINISHED, this, &CoreView::onIntroComplete);
  _intro->addEventListener(GameEvent::INTRO_STOPPED, this, &CoreView::onIntroStop);
  // Centred on whole units: with a centre at 512 and a width of 301, 512 - 150.5 = 361.5 becomes
  // 361.
  _intro->setX(std::trunc(ScreenSize::center().x - _intro->width() / 2));
  _intro->setY(0);
  _root->addChildAt(_screenContainer, 0);
  _root->addChildAt(_starsBarContainer, 1);
  _starsBarContainer->setX(ScreenSize::marginX);
  std::weak_ptr<int> alive = _alive;
  // The build is put off to a later frame and wrapped with _alive, so that it does not run on a
  // view destroyed in between.
  FrameController::getInstance().addNextFrameFunction(
      whileAlive(alive, [this] { buildFirstPage(); }));
  // Added after _root, so the intro covers the pages and the navigation.
  addChild(_intro);
}

void CoreView::buildFirstPage() {
  auto& config = *model().config();
  const auto& record = config.currentScreen();
  if (record) StarsParam::currentID = record->id();
  if (onPageBuilt) onPageBuilt(config.screenIndex());
  std::weak_ptr<int> alive = _alive;
  // Set before init(), so a page that becomes ready during that very call is still noticed.
  _screenController->onScreenReady = whileAlive(alive, [this] { onFirstPageReady(); });
  _screenController->init(record, _screenContainer, _starsBarContainer, 0);
}

// Holds the finished page still and out of sight until the intro stops. Visibility is set directly
// here; _pagesShown and _pagesCovered keep their starting values for the machine's later use.
void CoreView::onFirstPageReady() {
  _screenController->freeze();
  _screenContainer->setVisible(false);
  _starsBarContainer->setVisible(false);
  if (_intro) _intro->show();
}

void CoreView::onIntroStop(rt::Event&) {
  if (_intro) _intro->removeEventListener(GameEvent::INTRO_STOPPED, this, &CoreView::onIntroStop);
  // The frame rate changes only when a positive maximum is known; otherwise the stage keeps the
  // one it has.
  if (_appStage && FPSParams::max > 0) _appStage->setFrameRate(FPSParams::max);
  _screenController->start();
  _screenController->startAccelerometer();
  _screenController->playMusic();
  // Without a position the container stays where it is.
  if (const auto& position = ScreenSize::position()) {
    _screenContainer->setX(position->x);
    _screenContainer->setY(position->y);
  }
  _screenContainer->setVisible(true);
  _starsBarContainer->setVisible(true);
  // The intro resumes a frame later, after the page has been made visible. The inner check matters
  // because onIntroComplete() may have emptied _intro by then.
  FrameController::getInstance().addNextFrameFunction(whileAlive(_alive, [this] {
    if (_intro) _intro->play();
  }));
}

void CoreView::onIntroComplete(rt::Event&) {
  if (_intro) {
    // Taken off here as well, for an intro that finishes without having announced its stop.
    _intro->removeEventListener(GameEvent::INTRO_STOPPED, this, &CoreView::onIntroStop);
    _intro->removeEventListener(GameEvent::INTRO_FINISHED, this, &CoreView::onIntroComplete);
    // Moving the pointer out empties the member before destroy() runs, while the local one keeps
    // the intro alive until this block ends, although removeChild() has dropped the parent's hold.
    auto intro = std::move(_intro);
    if (intro->parent() == this) removeChild(intro.get());
    intro->destroy();
  }
  // Must come before setState(), so the first state after the intro already goes through the
  // machine.
  registerHub();
  auto& app = rt::WindowApplication::instance();
  app.addEventListener(rt::WindowApplication::ACTIVATE, this, &CoreView::onActivate);
  app.addEventListener(rt::WindowApplication::DEACTIVATE, this, &CoreView::onDeactivate);
  // Index 0 is the menu; an index of 3, for example, starts in SCREEN.
  setState(model().config()->screenIndex() == 0 ? GameStates::MENU : GameStates::SCREEN);
  updateNavigation();
  const auto& record = model().config()->currentScreen();
  if (record && record->lectorAutoPlay) _screenController->playLector(nullptr, true);
}

// Builds the machine once and gives it its access to the view as hooks. They capture this without
// owning it, which holds because the view owns the machine and destroys it first.
void CoreView::registerHub() {
  if (_machine) return;
  AppStateMachine::Hooks hooks;
  hooks.setFrameRate = [this](int rate) {
    if (_appStage && rate > 0) _appStage->setFrameRate(rate);
  };
  // Gives 0 without a stage, and the cast drops fractions: 59.9 is reported as 59.
  hooks.frameRate = [this] { return _appStage ? int(_appStage->frameRate()) : 0; };
  hooks.gcHint = [] { rt::gcHint(); };
  hooks.loadAhead = [] { Cutscene::loadAhead(); };
  hooks.updateNavigation = [this](int) { updateNavigation(); };
  hooks.stopGroups = [this](const std::vector<std::string>& groups) {
    if (model().soundController) model().soundController->stopGroup(groups);
  };
  hooks.setMasterVolume = [](double volume) { rt::soundService().setMasterVolume(volume); };
  hooks.focusView = [this] {
    if (_appStage) _appStage->setFocus(this);
  };
  hooks.tiltOn = [this] {
    return model().accController && model().accController->useAccelerometer();
  };
  hooks.setTilt = [this](bool on) {
    if (model().accController) model().accController->setUseAccelerometer(on);
  };
  // Calls the handler directly with a local event, so nothing is sent through the hub; the base
  // handlers do nothing unless a subclass overrides them.
  hooks.rateQuestion = [this] {
    GameEvent event(GameEvent::RATE_APP);
    onRateApp(event);
  };
  hooks.rateRedirect = [this] {
    GameEvent event(GameEvent::RATE_APP_DIRECT);
    onRateAppDirect(event);
  };
  hooks.rateTexts = [this] { setRateTexts(); };
  hooks.showLanguage = [this] {
    BookClassSpace::showLocale(LanguageModel::getInstance().language->locale());
  };
  hooks.stateChanged = [this](int state) { recordState(state); };
  // Shown (the index) and covered (an external screen) are kept apart: the index closed over a
  // screen must not show the page still under it.
  hooks.showPages = [this](bool shown) {
    _pagesShown = shown;
    showPagesAsTheyAre();
  };
  // The page stays on the display tree under an external screen, only undrawn: a star spot
  // that leaves the tree stays empty for good, so the page would come back without its stars.
  hooks.pagesInRoot = [this](bool in) {
    // Puts the container back at the bottom if it has lost its place in _root, then lets the
    // covered flag decide whether it is drawn.
    if (_screenContainer->parent() != _root.get()) _root->addChildAt(_screenContainer, 0);
    _pagesCovered = !in;
    showPagesAsTheyAre();
  };
  hooks.makeIndex = [this]() -> std::shared_ptr<IIndexOverlay> {
    return std::make_shared<ScreenIndexTurns>(model(), hub(), _root, _navigation);
  };
  hooks.makeExternal = [this]() -> std::shared_ptr<IExternalScreens> {
    // The container is made once and reused, while each call wraps it in a new
    // ExternalScreensTurns.
    if (!_externalContainer) {
      _externalContainer = std::make_shared<rt::Sprite>();
      _externalContainer->setName("externalContainer");
    }
    return std::make_shared<ExternalScreensTurns>(hub(), _root, _externalContainer,
                                                  _starsBarContainer);
  };
  auto pages =
      std::make_shared<ReportedPages>(*_screenController, _screenContainer, _starsBarContainer);
  auto makeCutscene = [this]() -> std::shared_ptr<ITurnCutscene> {
    // Made on first need and kept by the view, so later turns get a new CutsceneTurns around the
    // same cut-scene.
    if (!_cutscene) {
      _cutscene = std::make_shared<Cutscene>(hub());
    }
    return std::make_shared<CutsceneTurns>(_cutscene, _cutsceneContainer);
  };
  _machine = std::make_unique<AppStateMachine>(model().config(), std::move(pages),
                                               std::move(makeCutscene), std::move(hooks));
  // "resetStars" reaches the machine before every other listener.
  _machine->registerHub();
}

// The navigation is null if construct() stopped early.
void CoreView::updateNavigation() {
  if (_navigation) _navigation->updateState();
}

void CoreView::onActivate(rt::Event&) {
  if (_machine) _machine->activate();
}

void CoreView::onDeactivate(rt::Event&) {
  if (_machine) _machine->deactivate();
}
