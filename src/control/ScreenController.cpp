/*
 * Builds a book page step by step and carries it through start, freeze, snapshot and disposal.
 * init() loads the record's extra assets if it lists some, buildScreen() makes the page object,
 * and moveChild() shifts its children, one per call, into _screenContainer, the container put
 * under the parent; screenReady() ends the build. Deferred steps carry the build number that
 * stopBuild() raises, so those of an abandoned build do nothing. Hub events drive narration, stars
 * and language, and update() feeds tilt to the layers. _vo, the page's record, holds the state and
 * stays after the page object is gone.
 */
#include "control/ScreenController.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <string>

#include "TheStarButton.h"
#include "control/AccController.h"
#include "control/ExternalClipController.h"
#include "control/FrameController.h"
#include "control/MovieClipController.h"
#include "control/sound/LectorController.h"
#include "control/sound/SoundController.h"
#include "events/GameDispatcher.h"
#include "events/GameEvent.h"
#include "events/GameSoundEvent.h"
#include "events/ScreenEvent.h"
#include "events/StarEvent.h"
#include "model/GameModel.h"
#include "params/ExternalLinks.h"
#include "params/ScreenState.h"
#include "params/SoundGroupNames.h"
#include "params/StarsParam.h"
#include "params/UpdateParams.h"
#include "runtime/assets/AssetQueue.h"
#include "runtime/base/Log.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/Timer.h"
#include "utils/ScreenSize.h"
#include "utils/WhileAlive.h"
#include "utils/kestrum/SnapShot.h"
#include "view/PerspectiveObject.h"
#include "view/ScreenCore.h"
#include "view/components/LectorClipCore.h"
#include "view/components/NavigationStarsBar.h"
#include "view/components/Star.h"
#include "vobjects/AccelerometerVO.h"
#include "vobjects/ConfigVO.h"
#include "vobjects/ScreenVO.h"

namespace {

// Null without a factory. The callers each have a fallback: an empty page, a plain stars bar or a
// TheStarButton.
std::shared_ptr<rt::DisplayObject> createClass(const std::string& name) {
  return ScreenController::classFactory ? ScreenController::classFactory(name) : nullptr;
}

// The page object of a page class. One that cannot be made (a package whose page symbol is no
// container, or whose page code throws while it is built) leaves an empty page, so that the turn
// ends and the reader can go on. TurnThroughTest.APageThatCannotBeMadeIsLeftEmptyAndTheBookTurnsOn
std::shared_ptr<rt::DisplayObjectContainer> makePage(const std::string& className) {
  std::string why;
  try {
    auto made = createClass(className);
    if (auto page = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(made)) return page;
    why = made ? "it is no display container" : "no such class";
  } catch (const std::exception& e) {
    why = e.what();
  }
  rt::debugLog("ERROR: the page class \"" + className + "\" cannot be made (" + why +
               "); the page stays empty");
  return std::make_shared<ScreenCore>();
}

double positionX() {
  const auto& p = ScreenSize::position();
  return p ? p->x : 0;
}

// The factor of layer i of n: "default" spreads the layers evenly up to 1; anything that is not
// a number gives 0, which skips the layer.
double layerFactor(const AccelerometerLayerVO& layer, size_t i, size_t n) {
  if (layer.factor == AccelerometerLayerVO::FACTOR_DEFAULT) {
    // n includes records that are skipped later: four records give 0.25, 0.5, 0.75 and 1.
    return static_cast<double>(i + 1) / static_cast<double>(n);
  }
  const char* begin = layer.factor.c_str();
  char* end = nullptr;
  // strtod reads a leading number and ignores the rest, so "0.5x" gives 0.5, while "abc" leaves
  // end at begin and gives 0.
  const double value = std::strtod(begin, &end);
  return end == begin ? 0 : value;
}

}  // namespace

ScreenController::ScreenController(GameDispatcher& hub)
    : _hub(hub), _model(GameModel::getInstance()) {
  Star::starClass = []() -> std::shared_ptr<CoreTapButton> {
    if (auto made = std::dynamic_pointer_cast<CoreTapButton>(createClass(STAR_BUTTON_CLASS))) {
      return made;
    }
    return std::make_shared<TheStarButton>();
  };
  _screenContainer = std::make_shared<rt::Sprite>();
  ExternalClipController::getInstance().screenController = this;
  _hubWatch.reset(&hub);
  hub.addEventListener(GameEvent::INIT_LECTOR, this, &ScreenController::onInitLector);
  hub.addEventListener(GameEvent::PLAY_LECTOR, this, &ScreenController::onPlayLector);
  hub.addEventListener(StarEvent::STAR_SELECTED, this, &ScreenController::onStarSelected);
  hub.addEventListener(GameEvent::ACC_STOP_CURRENT_SCREEN, this, &ScreenController::onAccStop);
  hub.addEventListener(GameEvent::LANGUAGE_CHANGED, this, &ScreenController::onLangChanged);
}

ScreenController::~ScreenController() {
  stopBuild();
  if (_queue) _queue->dispose(true);
  _lectorTimer.reset();
  if (_model.accController) _model.accController->removeUpdater(this);
  if (auto* hub = _hubWatch.get()) hub->removeListenersOf(this);
  auto& registry = ExternalClipController::getInstance();
  // Another controller may have registered since, so the entry is cleared only if it is still this
  // one.
  if (registry.screenController == this) registry.screenController = nullptr;
}

// --- building ---------------------------------------------------------------------------------

void ScreenController::init(std::shared_ptr<ScreenVO> vo,
                            std::shared_ptr<rt::DisplayObjectContainer> parent,
                            std::shared_ptr<rt::DisplayObjectContainer> starsBarContainer,
                            int index) {
  if (!parent) {
    _vo = std::move(vo);
    rt::debugLog("ScreenController.init :: CONTAINTER NIE MOŻE BYĆ PUSTY");
    return;
  }
  if (!vo) return;
  // A page still standing goes, with its own record, before the new one's assets load: its
  // disposal frees the extra-asset queue and forgets the parent, which must not touch the new
  // page's.
  if (_screen) dispose();
  _vo = std::move(vo);
  // dispose() above runs only when a page object exists. A build still loading its assets has none
  // yet, and this call is what cancels it; _building must be set after it.
  stopBuild();
  _screenParent = std::move(parent);
  _starsBarContainer = std::move(starsBarContainer);
  _index = index;
  _building = true;
  if (_vo && _vo->toload && !_vo->toload->empty()) {
    loadAssets();
  } else {
    buildScreen();
  }
}

void ScreenController::loadAssets() {
  if (_queue) {
    _queue->dispose(true);
  } else {
    _queue = std::make_unique<rt::AssetQueue>("screen", _model.loaderContext);
  }
  const auto& names = *_vo->toload;
  for (size_t i = 0; i < names.size(); ++i) {
    LoadParamsVO params;
    if (_vo->toloadParams && i < _vo->toloadParams->size()) params = (*_vo->toloadParams)[i];
    const std::string url =
        assetsURL + ExternalLinks::EXTERNAL_URL() + params.url + names[i] + "." + params.type;
    const auto kind =
        params.type == "swf" ? rt::AssetItem::Kind::Animation : rt::AssetItem::Kind::Image;
    // A name "tree" with type "png" ends the address in tree.png, but the item is filed under
    // "tree", the name getExternalContent() looks for.
    _queue->append(url, names[i], kind);
  }
  _queue->onItemError = [](rt::AssetItem& item) {
    rt::debugLog("LOADER ERROR:" + item.errorType + ":" + item.errorText);
  };
  // The build number is captured now: if init() runs again before loading ends, _buildId has moved
  // on and the old completion is ignored.
  const unsigned build = _buildId;
  _queue->onComplete = whileAlive(_alive, [this, build](rt::AssetQueue&) {
    if (build != _buildId || !_building) return;
    buildScreen();
  });
  _queue->start();
}

void ScreenController::buildScreen() {
  const auto& list = _model.screensList();
  const int index = _model.config() ? _model.config()->screenIndex() : 0;
  // The class comes from the config's current screen index, not from _vo, so both must already
  // point to the same page. An index outside the list gives an empty name.
  const std::string className =
      index >= 0 && index < static_cast<int>(list.size()) ? list[index] : std::string();
  _screen = makePage(className);
  if (auto* clip = dynamic_cast<rt::MovieClip*>(_screen.get())) clip->stop();
  _screen->setMouseEnabled(false);

  if (_vo->lectorAutoPlay && !_vo->lectorName.empty()) {
    initLector();
  } else {
    removeLector();
  }
  // Layers and exclusions look children up by name in _screen, so both must run before moveChild()
  // begins to empty it.
  if (!_vo->layers.empty()) initLayers();
  if (auto* page = core()) page->setScreenParent(_screenParent.get());
  applyExclusions(*_screen, _vo->exclude);

  // An index from 0 to numChildren() is a valid place: with two children, 2 still inserts at the
  // end, while -1 or 3 falls back to addChild().
  if (_index < 0 || _index > _screenParent->numChildren()) {
    _screenParent->addChild(_screenContainer);
  } else {
    _screenParent->addChildAt(_screenContainer, _index);
  }
  _childrenToMove = _screen->numChildren();
  _childrenMoved = 0;
  FrameController::getInstance().addNextFrameFunction(guarded(&ScreenController::moveChild));
}

std::function<void()> ScreenController::guarded(void (ScreenController::*step)()) {
  const unsigned build = _buildId;
  // The step is bound to the build it was made in. It runs only while the controller lives, that
  // build is the current one and it has not finished.
  return whileAlive(_alive, [this, build, step] {
    if (build != _buildId || !_building) return;
    (this->*step)();
  });
}

// The first call comes from the frame queue, the following ones from ENTER_FRAME. Three children
// take four calls: three moves and one that finds none left and finishes. A page without children
// finishes in the first call.
void ScreenController::moveChild() {
  if (!_screen) return;
  if (_screen->numChildren() > 0) {
    // The first remaining child goes on top, so the children keep their order.
    _screenContainer->addChild(_screen->getChildAt(0));
    ++_childrenMoved;
    if (!_moving) {
      _moving = true;
      _screenContainer->addEventListener(rt::Event::ENTER_FRAME, this,
                                         &ScreenController::onEnterFrame);
    }
    return;
  }
  if (_moving) {
    _moving = false;
    _screenContainer->removeEventListener(rt::Event::ENTER_FRAME, this,
                                          &ScreenController::onEnterFrame);
  }
  // initLector() may have added the panel before the page's children arrived on top of it, so it
  // is added again to end up above them.
  if (_lectorClip) _screenContainer->addChild(_lectorClip);
  FrameController::getInstance().addNextFrameFunction(guarded(&ScreenController::screenReady));
}

void ScreenController::onEnterFrame(rt::Event&) { moveChild(); }

void ScreenController::screenReady() {
  _building = false;
  initStarsBar();
  if (onScreenReady) {
    // The callback is taken out before it runs, since it may set a new onScreenReady or start
    // another page. A moved-from std::function has no specified content, hence the explicit null.
    auto ready = std::move(onScreenReady);
    onScreenReady = nullptr;
    ready();
  }
}

void ScreenController::stopBuild() {
  // Raising the number invalidates the steps already queued and a load still under way. Calling
  // this with no build running is allowed.
  ++_buildId;
  _building = false;
  if (_moving) {
    _moving = false;
    _screenContainer->removeEventListener(rt::Event::ENTER_FRAME, this,
                                          &ScreenController::onEnterFrame);
  }
}

void ScreenController::applyExclusions(rt::DisplayObjectContainer& container,
                                       const std::vector<ExcludeElementVO>& elements) {
  for (const auto& element : elements) {
    auto child = container.getChildByName(element.name);
    if (!child) continue;
    // A partial exclusion goes down into the child and keeps the child itself. If that child is no
    // container there is nothing to go into, and it is removed whole like the others.
    if (!element.removesWhole()) {
      if (auto* nested = child->asContainer()) {
        applyExclusions(*nested, element.elements);
        continue;
      }
    }
    container.removeChild(child.get());
    child->setVisible(false);
    if (auto* clip = dynamic_cast<rt::MovieClip*>(child.get())) clip->stop();
  }
}

void ScreenController::initLayers() {
  for (auto& layer : _layers) layer->dispose();
  _layers.clear();
  const auto& records = _vo->layers;
  const size_t n = records.size();
  for (size_t i = 0; i < n; ++i) {
    if (!records[i]) continue;
    auto plane = _screen->getChildByName(records[i]->clipName);
    if (!plane) continue;
    const double factor = layerFactor(*records[i], i, n);
    if (factor <= 0) continue;
    auto object = std::make_unique<PerspectiveObject>();
    object->init(plane, factor);
    _layers.push_back(std::move(object));
  }
  _vo->layersCount = static_cast<int>(_layers.size());
}

// --- narration panel and stars bar -----------------------------------------------------------

void ScreenController::initLector() {
  if (!_vo) return;
  // On a menu page the request works as a switch: it closes a panel that is already open and
  // otherwise opens one.
  if (_vo->type == "menu" && _lectorClip) {
    removeLector();
    return;
  }
  if (_vo->lectorName.empty()) return;
  auto& lector = _model.lectorController;
  if (!lector) return;
  if (!_lectorClip) _lectorClip = lector->getLectorClip(LectorController::SCREEN);
  if (!_lectorClip) return;
  _lectorClip->setX(ScreenSize::zero - positionX());
  _screenContainer->addChild(_lectorClip);
  lector->initLectorClip(*_lectorClip, _vo->lectorName);
}

void ScreenController::removeLector() {
  // Reset before the early return, so a delayed narration is cancelled even when there is no
  // panel.
  _lectorTimer.reset();
  if (!_lectorClip) return;
  if (_lectorClip->parent() == _screenContainer.get()) _screenContainer->removeChild(_lectorClip);
  _lectorClip->stop();
  _lectorClip->dispose();
  if (_model.lectorController) _model.lectorController->clearLectorClip(LectorController::SCREEN);
  _lectorClip.reset();
}

void ScreenController::initStarsBar() {
  // The bar goes into its own container, so it is neither moved with the page's children nor part
  // of what setSnapshot() draws. An existing bar is reused.
  if (_vo && _vo->stars > 0 && _vo->showStarsBar && _starsBarContainer) {
    if (!_starsBar) {
      _starsBar = std::dynamic_pointer_cast<NavigationStarsBar>(createClass(STARS_BAR_CLASS));
      if (!_starsBar) _starsBar = std::make_shared<NavigationStarsBar>();
    }
    _starsBar->setY(STARS_BAR_Y);
    _starsBar->init();
    _starsBarContainer->addChild(_starsBar);
    _starsBar->setVisible(true);
  } else {
    removeStarsBar();
  }
}

void ScreenController::removeStarsBar() {
  if (!_starsBar) return;
  if (auto* parent = _starsBar->parent()) parent->removeChild(_starsBar.get());
  _starsBar.reset();
}

// --- life cycle --------------------------------------------------------------------------------

void ScreenController::setState(const std::string& state) {
  if (!_vo) return;
  _vo->setPrevState(_vo->state());
  _vo->setState(state);
  _hub.dispatchEvent(ScreenEvent(ScreenEvent::STATE_CHANGED, _vo));
}

ScreenCore* ScreenController::core() const { return dynamic_cast<ScreenCore*>(_screen.get()); }

void ScreenController::start() {
  setState(ScreenState::ACTIVE);
  if (auto* page = core()) page->start();
}

// Silences the page but keeps its objects, so restore() can go on with them. Snapshots and
// disposal begin with this too, so listeners see FROZEN before a page goes.
void ScreenController::freeze() {
  setState(ScreenState::FROZEN);
  if (auto* page = core()) page->freeze();
  MovieClipController::stop();
  if (_model.accController) _model.accController->removeUpdater(this);
  if (_model.lectorController && _vo) _model.lectorController->destroyLector(_vo->lectorName);
  if (_model.soundController) _model.soundController->stopGroup(SoundGroupNames::pageGroups());
}

void ScreenController::restore() {
  setState(ScreenState::ACTIVE);
  if (auto* page = core()) page->restore();
  MovieClipController::play();
  startAccelerometer();
}

// restore() calls this but start() does not, so after a first start the tilt has to be switched on
// separately.
void ScreenController::startAccelerometer() {
  if (_vo && _vo->useAccelerometer && _model.accController) {
    _model.accController->addUpdater(this);
  }
}

void ScreenController::playMusic() {
  if (_vo && _model.soundController) {
    _model.soundController->playSound(_vo->musicName, false, SoundGroupNames::MUSIC_GROUP);
  }
}

void ScreenController::playLector(rt::Event*, bool delay) {
  if (!_vo || _vo->lectorName.empty()) return;
  _lectorTimer.reset();
  const std::string name = _vo->lectorName;
  auto send = [this, name] {
    _hub.dispatchEvent(
        GameSoundEvent(GameSoundEvent::PLAY_SOUND, name, SoundGroupNames::LECTOR_GROUP));
  };
  if (!delay) {
    send();
    return;
  }
  std::weak_ptr<int> alive = _alive;
  _lectorTimer =
      std::make_unique<rt::Timer>(LECTOR_DELAY_MS, 1, whileAlive(alive, [send] { send(); }));
  _lectorTimer->start();
}

// Swaps the live page for a picture of it. The page is frozen first, drawn while its container is
// still full, and taken out before the picture goes into the same parent.
void ScreenController::setSnapshot(double width, double height, bool disposeScreenToo) {
  freeze();
  if (!_matrix) {
    _matrix = std::make_unique<rt::Matrix>();
    // The drawing is shifted right by positionX() and the picture is later placed at minus that
    // value, so the two cancel: at 40, page x 0 lands on picture x 40 and stays at 0 in the
    // parent.
    _matrix->translate(positionX(), 0);
  }
  if (!_screen) return;
  if (width == 0) width = ScreenSize::scaledWidth;
  if (height == 0) height = ScreenSize::scaledHeight;
  if (_snapshot) {
    if (auto* parent = _snapshot->parent()) parent->removeChild(_snapshot.get());
    _snapshot->dispose();
    _snapshot.reset();
  }
  SnapShot::Options options;
  options.width = width;
  options.height = height;
  options.quality = "low";
  options.smoothing = true;
  options.matrix = *_matrix;
  _snapshot = SnapShot::create(*_screenContainer, options);
  _snapshot->setX(-positionX());
  if (disposeScreenToo) {
    // Passing false keeps _screenParent, which is needed below to add the picture.
    disposeScreen(false);
  } else {
    removeScreenFromContainer(false);
  }
  if (_screenParent) _screenParent->addChild(_snapshot);
}

void ScreenController::removeScreenFromContainer(bool forgetParent) {
  if (_screenParent && _screenContainer->parent() == _screenParent.get()) {
    _screenParent->removeChild(_screenContainer.get());
  }
  removeLector();
  _screenContainer->removeChildren();
  if (forgetParent) _screenParent.reset();
}

void ScreenController::disposeScreen(bool forgetParent) {
  freeze();
  stopBuild();
  if (_queue) {
    _queue->dispose(true);
    _queue.reset();
  }
  for (auto& layer : _layers) {
    layer->stop();
    layer->dispose();
  }
  _layers.clear();
  MovieClipController::clean();
  removeScreenFromContainer(forgetParent);
  if (auto* page = core()) page->dispose();
  _screen.reset();
  // This is the same tilt record that getUpdateVO() hands out; x goes back to 0 so that the next
  // page does not begin with this page's tilt.
  if (_model.config()) _model.config()->accelerometer->point.x = 0;
}

void ScreenController::disposeSnapshot() {
  if (!_snapshot) return;
  if (auto* parent = _snapshot->parent()) parent->removeChild(_snapshot.get());
  _snapshot->dispose();
  _snapshot.reset();
  // Dropped so that the next snapshot builds its matrix from the offset valid then.
  _matrix.reset();
}

void ScreenController::dispose() {
  removeStarsBar();
  if (_screen) disposeScreen();
  if (_snapshot) disposeSnapshot();
  // Covers the case without a page object, when the assets are still loading and disposeScreen()
  // was skipped. NULL_STATE comes last because the freeze inside disposeScreen() sets FROZEN.
  stopBuild();
  setState(ScreenState::NULL_STATE);
}

void ScreenController::reset() {
  if (_starsBar) _starsBar->init();
}

// --- tilt and extra assets ---------------------------------------------------------------------

void ScreenController::update(const std::string& type, const std::shared_ptr<IVO>& vo) {
  if (!_vo || _vo->state() != ScreenState::ACTIVE || type != UpdateParams::ACCELEROMETER) return;
  auto acc = std::dynamic_pointer_cast<AccelerometerVO>(vo);
  if (!acc) return;
  // layersCount is signed, so a negative value is raised to 0 before the cast, which would
  // otherwise make it huge. With three layers and a count of 2, the first two move.
  const size_t count = std::min(_layers.size(), static_cast<size_t>(std::max(0, _vo->layersCount)));
  for (size_t i = 0; i < count; ++i) _layers[i]->update(acc->point);
}

std::shared_ptr<IVO> ScreenController::getUpdateVO(const std::string& type) {
  if (type == UpdateParams::ACCELEROMETER && _model.config()) return _model.config()->accelerometer;
  return nullptr;
}

std::shared_ptr<rt::DisplayObject> ScreenController::getExternalContent(const std::string& name) {
  if (!_queue) return nullptr;
  auto content = _queue->getContent(name);
  // Content that is no container counts as not found. After disposeScreen() the queue is gone and
  // the answer is null too.
  if (!content || !content->asContainer()) return nullptr;
  return content;
}

// --- hub ---------------------------------------------------------------------------------------

void ScreenController::onInitLector(rt::Event&) { initLector(); }

void ScreenController::onPlayLector(rt::Event& event) { playLector(&event, false); }

void ScreenController::onStarSelected(StarEvent& event) {
  if (!StarsParam::starFound(event.id)) return;
  if (_model.soundController) {
    _model.soundController->playSound(STAR_SOUND, true, SoundGroupNames::DEFAULT_GROUP);
  }
  if (_starsBar && _starsBar->parent()) _starsBar->found();
}

void ScreenController::onAccStop(rt::Event&) {
  if (_model.accController) _model.accController->removeUpdater(this);
}

void ScreenController::onLangChanged(rt::Event&) {
  if (_lectorClip && _vo && !_vo->lectorName.empty() && _model.lectorController) {
    // The panel stays where it is and is set up again under the same name, so a language change
    // needs no rebuild of the page.
    _model.lectorController->initLectorClip(*_lectorClip, _vo->lectorName);
  }
}

// Works without a page too: a missing record prints as "-" with 0 layers.
std::string ScreenController::traceParams() const {
  std::ostringstream out;
  out << "[ SCREEN CONTROLLER ]\n";
  out << "  page: " << (_vo ? std::to_string(_vo->id()) : std::string("-")) << "\n";
  out << "  children: " << _childrenMoved << " / " << _childrenToMove << "\n";
  out << "  lector clip: " << (_lectorClip ? "yes" : "no") << "\n";
  out << "  layers: " << (_vo ? _vo->layersCount : 0) << "\n";
  if (_model.accController) out << _model.accController->toString() << "\n";
  if (_model.soundController) out << _model.soundController->toString();
  return out.str();
}
