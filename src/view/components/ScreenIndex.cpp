/*
 * Builds the book's index overlay from a loaded picture, moves it in and out by tweening its own
 * y, and turns taps into events on the hub. show starts the load; the finished load assembles the
 * stars, controls and paw, and one frame later slideIn runs, after which onShown starts listening
 * for taps. hide reverses this and ends in onHidden, which frees the pixels before it tells the
 * hub. _blocked silences the controls, _hiding stops a late picture from being set up, and
 * callbacks that arrive later check _token, so dispose can cut them off by replacing it. init must
 * come before show, which reads the model.
 */
#include "view/components/ScreenIndex.h"

#include <cmath>

#include "control/FrameController.h"
#include "control/sound/SoundController.h"
#include "events/GameEvent.h"
#include "events/GameSoundEvent.h"
#include "events/StarEvent.h"
#include "model/GameModel.h"
#include "params/DeviceTypeParams.h"
#include "params/InteractiveParams.h"
#include "params/SoundGroupNames.h"
#include "params/StarsParam.h"
#include "runtime/assets/AssetQueue.h"
#include "runtime/base/Log.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/events/TouchEvent.h"
#include "runtime/tween/DisplayTween.h"
#include "runtime/tween/Ease.h"
#include "utils/ScreenSize.h"
#include "utils/WhileAlive.h"
#include "view/buttons/CoreTapButton.h"
#include "view/buttons/TwoFrameButton.h"
#include "view/components/LanguageSelector.h"
#include "view/components/gwiazdka_png.h"
#include "view/components/index_lapa_png.h"
#include "vobjects/ConfigVO.h"

namespace {

// drawStars advances the slot number by this much for each page that has stars, so it must match
// the numbering of the "s" children in the layout.
constexpr int kSlotsPerPage = 4;

// The page number of a touch shape's container "b<number>"; -1 for any other name.
int pageOfContainer(const std::string& name) {
  // One to three digits may follow the 'b', which also keeps the sum far from overflow. For "b12"
  // page goes 0, 1, 12; a bare "b" or "b1x" gives -1.
  if (name.size() < 2 || name.size() > 4 || name[0] != 'b') return -1;
  int page = 0;
  for (size_t i = 1; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return -1;
    page = page * 10 + (name[i] - '0');
  }
  return page;
}

// Mouse and touch events carry the stage position in separate classes, so both are tried. For any
// other event the result is false and out is left as it was.
bool stagePoint(const rt::Event& event, rt::Point& out) {
  if (const auto* mouse = dynamic_cast<const rt::MouseEvent*>(&event)) {
    out = {mouse->stageX, mouse->stageY};
    return true;
  }
  if (const auto* touch = dynamic_cast<const rt::TouchEvent*>(&event)) {
    out = {touch->stageX, touch->stageY};
    return true;
  }
  return false;
}

}  // namespace

ScreenIndex::ScreenIndex() = default;

ScreenIndex::~ScreenIndex() { dispose(); }

std::shared_ptr<rt::DisplayObject> ScreenIndex::make(const std::string& name) const {
  return symbolFactory ? symbolFactory(name) : nullptr;
}

template <class T>
std::shared_ptr<T> ScreenIndex::makeButton(const std::string& name, double w, double h,
                                           unsigned color) const {
  // The cast also gives null when the factory returns a symbol of another class, so that case
  // takes the plain plate below as well.
  if (auto button = std::dynamic_pointer_cast<T>(make(name))) return button;
  // Without the artwork the control still works: a plain plate centred on its place.
  auto button = std::make_shared<T>();
  auto plate = std::make_shared<rt::Shape>();
  plate->graphics().beginFill(color);
  plate->graphics().drawRect(-w / 2, -h / 2, w, h);
  plate->graphics().endFill();
  button->addChild(plate);
  return button;
}

void ScreenIndex::nextFrame(void (ScreenIndex::*fn)()) {
  // The queued call holds the token weakly: once dispose has replaced it, the call finds it
  // expired and never touches this.
  std::weak_ptr<int> alive = _token;
  FrameController::getInstance().addNextFrameFunction(
      whileAlive(alive, [this, fn]() { (this->*fn)(); }));
}

void ScreenIndex::send(const std::string& type) {
  // The hub is held weakly and let go in onHidden and dispose; from then on events are dropped
  // silently.
  if (auto hub = _dispatcher.lock()) hub->dispatchEvent(GameEvent(type));
}

void ScreenIndex::sound(const std::string& type, const std::string& name,
                        const std::string& group) {
  if (auto hub = _dispatcher.lock()) hub->dispatchEvent(GameSoundEvent(type, name, group));
}

void ScreenIndex::init(GameModel& model, rt::EventDispatcher& dispatcher) {
  _model = &model;
  _dispatcher = dispatcher.weak_from_this();
}

void ScreenIndex::show() {
  // The overlay waits exactly one screen height above its place, so the picture can load unseen
  // and slideIn has only to bring y to 0.
  setY(-ScreenSize::scaledHeight);
  const auto* config = _model && _model->config() ? _model->config().get() : nullptr;
  _newIndexID = config ? config->screenIndex() : 0;
  _showPaw = _newIndexID <= MAX_PAW_ID;

  // A queue left from an earlier show is dropped first, so that two loads do not run for one
  // overlay.
  if (_loader) _loader->dispose(true);
  _loader = std::make_unique<rt::AssetQueue>(
      "index", _model ? _model->loaderContext : std::shared_ptr<rt::AssetContext>());
  const char* url = StarsParam::allStarsFound() ? INDEX_ALL_STARS_URL : INDEX_URL;
  auto item = _loader->append(url, "index", rt::AssetItem::Kind::Image);
  std::weak_ptr<int> alive = _token;
  item->onComplete = whileAlive(alive, [this](rt::AssetItem& i) { onPictureLoaded(i); });
  item->onError = whileAlive(alive, [this](rt::AssetItem& i) { onPictureFailed(i); });
  _loader->start();
}

void ScreenIndex::onPictureLoaded(rt::AssetItem& item) {
  // Closed before the picture came: it must not slide in any more.
  if (_hiding) return;
  if (!item.bitmapData || item.bitmapData->disposed()) {
    // Filled in by hand because this load counted as complete, and onPictureFailed logs both
    // fields.
    item.errorType = rt::AssetItem::ERROR;
    item.errorText = "the index picture has no pixels";
    onPictureFailed(item);
    return;
  }
  _loaded = item.bitmapData;
  // The stars are painted into the clone. _loaded keeps the bare picture, which resetStars copies
  // back before it draws again.
  _picture = std::make_shared<rt::Bitmap>(_loaded->clone(), true);
  const rt::Point center = ScreenSize::center();
  // Half the size is rounded down: a width of 1153 takes 576, not 576.5, off the centre. The
  // layout and all controls are placed from this same corner, so they keep their position relative
  // to the picture.
  const double px = center.x - std::floor(_loaded->width() / 2.0);
  const double py = center.y - std::floor(_loaded->height() / 2.0);
  _picture->setX(px);
  _picture->setY(py);

  _reference = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(make(REFERENCE_CLASS));
  // Without the layout the index still shows and closes; no page can be picked.
  if (!_reference) _reference = std::make_shared<rt::Sprite>();
  _reference->setX(px);
  _reference->setY(py);

  // The stars need both the picture and the layout, and the paw comes after the controls because
  // placePaw has to lift the language selector above it.
  drawStars();
  addChildAt(_picture, 0);
  addControls(px, py);
  if (_showPaw) {
    _paw = std::make_shared<rt::Bitmap>(std::make_shared<index_lapa_png>(), true);
    placePaw();
  }
  rt::Tween::killTweensOf(this);
  // The rule that only buttons take the pointer switched the overlay off when it was added.
  setMouseEnabled(true);
  // Index 0 pushes the picture to index 1 and so puts the layout behind it. The layout has to be a
  // child at the picture's corner for the hit test in onStageTap to match what the reader sees.
  addChildAt(_reference, 0);
  nextFrame(&ScreenIndex::slideIn);
}

void ScreenIndex::onPictureFailed(rt::AssetItem& item) {
  rt::debugLog("LOADER ERROR:" + item.errorType + ":" + item.errorText);
  if (_hiding) return;
  // Nothing would ever slide in and the navigation would stay blocked: ask to be closed, so
  // that the book goes on over the unchanged page.
  send(GameEvent::SHOW_INDEX);
}

void ScreenIndex::drawStars() {
  if (!_picture || !_reference) return;
  rt::BitmapData& target = *_picture->bitmapData();
  if (target.disposed()) return;
  // Made for this batch only: its pixels go when the batch is done.
  const gwiazdka_png sheet;
  const auto& flags = StarsParam::allStars;
  const auto& found = StarsParam::starsFoundPerScreen;
  int slot = 1;
  for (size_t page = 0; page < found.size(); ++page) {
    // Pages without stars use up no slot numbers. If page 0 has no flags and page 1 has two stars
    // found, page 1 fills s1 and s2, leaves s3 and s4 empty, and the next page with stars starts
    // at s5.
    if (page >= flags.size() || flags[page].empty()) continue;
    for (int k = 0; k < kSlotsPerPage; ++k, ++slot) {
      auto place = _reference->getChildByName("s" + std::to_string(slot));
      // The loop header still advances slot here, so one missing place does not shift the stars of
      // the pages that follow.
      if (!place) continue;
      target.copyPixels(sheet,
                        k < found[page] ? gwiazdka_png::fullCell() : gwiazdka_png::emptyCell(),
                        {place->x(), place->y()});
    }
  }
}

void ScreenIndex::addControls(double px, double py) {
  const ConfigVO* config = _model && _model->config() ? _model->config().get() : nullptr;
  std::weak_ptr<int> alive = _token;

  _musicButton = makeButton<TwoFrameButton>(MUSIC_CLASS, 70, 70, 0x4caf50);
  // Before it is on the display tree, so no state sound plays.
  _musicButton->showState(!config || config->useMusic ? 1 : 2);
  _musicButton->setX(px + 887);
  _musicButton->setY(py + 680);
  _musicButton->onTapFunction =
      whileAlive(alive, [this](CoreTapButton& b) { onMusic(static_cast<TwoFrameButton&>(b)); });
  addChild(_musicButton);

  _lectorButton = makeButton<TwoFrameButton>(LECTOR_CLASS, 70, 70, 0x2196f3);
  _lectorButton->showState(!config || config->useLector ? 1 : 2);
  _lectorButton->setX(px + 972);
  _lectorButton->setY(py + 680);
  _lectorButton->onTapFunction =
      whileAlive(alive, [this](CoreTapButton& b) { onLector(static_cast<TwoFrameButton&>(b)); });
  addChild(_lectorButton);

  _selector = std::dynamic_pointer_cast<LanguageSelector>(make(SELECTOR_CLASS));
  if (!_selector) _selector = std::make_shared<LanguageSelector>();
  _selector->setDispatcher(_dispatcher.lock().get());
  _selector->init(false);
  _selector->setX(px + 788);
  _selector->setY(py + 765);
  addChild(_selector);

  _closeButton = makeButton<CoreTapButton>(CLOSE_CLASS, 70, 70, 0xe0676b);
  _closeButton->setX(px + 523);
  _closeButton->setY(py + 673);
  _closeButton->onTapFunction = whileAlive(alive, [this](CoreTapButton&) { onClose(); });
  addChild(_closeButton);

  // With no stars found there is nothing to reset and _resetButton stays null, which the code that
  // uses it later has to allow for.
  if (StarsParam::totalStarsFound > 0) {
    _resetButton = makeButton<CoreTapButton>(RESET_CLASS, 70, 70, 0xf4a259);
    _resetButton->setX(px + 102);
    _resetButton->setY(py + 683);
    _resetButton->onUpFunction = whileAlive(alive, [this](CoreTapButton&) { onReset(); });
    addChild(_resetButton);
  }
  // The control handlers return early while this flag is set, so it is cleared once they all
  // exist. Taps on the pages wait longer, until onShown.
  _blocked = false;
}

void ScreenIndex::placePaw() {
  // There is no paw when the opening page lies above MAX_PAW_ID, and picking another page does not
  // make one.
  if (!_paw || !_reference) return;
  auto centre = _reference->getChildByName("b" + std::to_string(_newIndexID));
  if (!centre) return;
  // The container's origin is relative to the layout, so the layout's own offset is added, then
  // half the paw is taken off to centre it. With the layout at 0 and a container at x 300, a paw
  // 64 wide goes to 268.
  _paw->setX(_reference->x() + centre->x() - _paw->width() / 2);
  _paw->setY(_reference->y() + centre->y() - _paw->height() / 2);
  addChild(_paw);
  // Added again after the paw, so that the selector stays in front of it.
  if (_selector && _selector->parent() == this) addChild(_selector);
}

void ScreenIndex::slideIn() {
  rt::TweenOptions options;
  options.ease = &rt::Ease::quadOut;
  std::weak_ptr<int> alive = _token;
  options.onComplete = whileAlive(alive, [this] { onShown(); });
  rt::DisplayTween::to(*this, SLIDE_TIME, {{"y", 0}}, options);
}

void ScreenIndex::onShown() {
  // Copied before the events go out, because their listeners may call hide or dispose. The first
  // shows in _hiding, the second in the expired token.
  std::weak_ptr<int> alive = _token;
  send(GameEvent::INDEX_VISIBLE);
  send(GameEvent::UNBLOCK_NAVIGATION);
  send(GameEvent::UPDATE_NAVIGATION_STATE);
  // Unless one of the answers closed the overlay already.
  if (!alive.expired() && !_hiding) listenForTaps(true);
}

void ScreenIndex::listenForTaps(bool on) {
  // The listener is removed with the stage and type it was added with, so turning it on twice
  // leaves one. listensForTaps() reads _tapType, which therefore stays empty unless a stage was
  // found.
  if (auto previous = _tapStage.lock()) {
    previous->removeEventListener(_tapType, this, &ScreenIndex::onStageTap);
  }
  _tapStage.reset();
  _tapType.clear();
  if (!on) return;
  rt::Stage* target = stage() ? stage() : (_model ? _model->stage() : nullptr);
  if (!target) return;
  _tapType = InteractiveParams::TAP;
  target->addEventListener(_tapType, this, &ScreenIndex::onStageTap);
  _tapStage = target->weak_from_this();
}

void ScreenIndex::onStageTap(rt::Event& event) {
  // The listener sits on the stage and hears taps from everywhere. A tap on a button or the
  // selector has another target and is left to that control.
  if (_blocked || event.target() != this || !_reference) return;
  rt::Point point;
  if (!stagePoint(event, point)) return;
  const auto under = _reference->getObjectsUnderPoint(point);
  // The rearmost only: a touch shape lies behind whatever else the layout draws there.
  if (under.empty() || !dynamic_cast<rt::Shape*>(under.front().get())) return;
  const rt::DisplayObjectContainer* holder = under.front()->parent();
  const int page = holder ? pageOfContainer(holder->name()) : -1;
  if (page >= 0) onPagePicked(page);
}

void ScreenIndex::onPagePicked(int page) {
  // One tap is enough for a decision, so listening stops before anything is sent. Picking the page
  // already current counts as closing.
  listenForTaps(false);
  if (page == _newIndexID) {
    onClose();
    return;
  }
  // Stored before the paw moves, since placePaw looks up the container by this number;
  // newIndexID() then gives the picked page when the event goes out a frame later.
  _newIndexID = page;
  placePaw();
  sound(GameSoundEvent::PLAY_SOUND, "wybor_ekranu", SoundGroupNames::DEFAULT_GROUP);
  nextFrame(&ScreenIndex::onPickSettled);
}

void ScreenIndex::onPickSettled() {
  // Set before the events, so the controls are already dead while listeners act on the choice.
  _blocked = true;
  send(GameEvent::BLOCK_NAVIGATION);
  send(GameEvent::NEW_INDEX_SELECTED);
}

void ScreenIndex::onClose() {
  // This merely asks; the overlay stays as it is until hide is called.
  if (_blocked) return;
  send(GameEvent::SHOW_INDEX);
}

void ScreenIndex::onMusic(TwoFrameButton& button) {
  // Without a sound controller the tap does nothing at all, not even the click sound.
  if (_blocked || !_model || !_model->soundController) return;
  sound(GameSoundEvent::PLAY_SOUND, "przycisk", SoundGroupNames::DEFAULT_GROUP);
  _model->soundController->setMusicOn(button.state() == 1);
}

void ScreenIndex::onLector(TwoFrameButton& button) {
  if (_blocked || !_model || !_model->soundController) return;
  sound(GameSoundEvent::PLAY_SOUND, "przycisk", SoundGroupNames::DEFAULT_GROUP);
  _model->soundController->setLectorOn(button.state() == 1);
}

void ScreenIndex::onReset() {
  if (_blocked || !_model) return;
  auto device = _model->deviceTypeController();
  if (!device) return;
  std::weak_ptr<int> alive = _token;
  // The stars stay untouched until the device controller calls back. An answer that comes after
  // dispose finds the token expired and is ignored.
  device->execute(DeviceTypeParams::RESET_STARS, whileAlive(alive, [this] { resetStars(); }));
}

void ScreenIndex::resetStars(int) {
  std::weak_ptr<int> alive = _token;
  // This has to come before the drawing: drawStars reads the shared star store, which changes in
  // answer to this event. A listener may also dispose the overlay, hence the check after it.
  if (auto hub = _dispatcher.lock()) hub->dispatchEvent(StarEvent(StarEvent::RESET_STARS));
  if (alive.expired()) return;
  if (_picture && _loaded && !_loaded->disposed() && !_picture->bitmapData()->disposed()) {
    // The bare picture covers the old stars before the slots are drawn from the store. Pixels that
    // onHidden has already freed are left alone.
    _picture->bitmapData()->copyPixels(*_loaded, _loaded->rect(), {0, 0});
    drawStars();
  }
  if (_resetButton) {
    // Disabled at once, as the button stays visible until its slide has ended.
    _resetButton->setEnabled(false);
    nextFrame(&ScreenIndex::slideResetAway);
  }
}

void ScreenIndex::slideResetAway() {
  // onHidden may have freed the button in the frame between the request and this call.
  if (!_resetButton) return;
  rt::TweenOptions options;
  std::weak_ptr<int> alive = _token;
  options.onComplete = whileAlive(alive, [this] {
    freeControl(_resetButton);
    _resetButton = nullptr;
  });
  rt::DisplayTween::to(*_resetButton, SLIDE_TIME,
                       {{"y", _resetButton->y() + _resetButton->height()}}, options);
}

void ScreenIndex::hide() {
  // Taps and controls end here: the overlay is leaving, and a tap on the current page or the
  // close button would otherwise ask for the index once more while it slides up.
  listenForTaps(false);
  _blocked = true;
  _hiding = true;
  // Stops a slide down that is still running; its end would call onShown and unblock the
  // navigation during the closing.
  rt::Tween::killTweensOf(this);
  send(GameEvent::BLOCK_NAVIGATION);
  rt::TweenOptions options;
  options.ease = &rt::Ease::quadOut;
  std::weak_ptr<int> alive = _token;
  options.onComplete = whileAlive(alive, [this] { onHidden(); });
  rt::DisplayTween::to(*this, SLIDE_TIME, {{"y", -ScreenSize::scaledHeight}}, options);
}

// The pointer is taken by value, so the button lives through its own removal and disposal even if
// the caller held the last other reference.
void ScreenIndex::freeControl(std::shared_ptr<CoreTapButton> button) {
  if (!button) return;
  rt::Tween::killTweensOf(button.get());
  if (button->parent() == this) removeChild(button.get());
  button->dispose();
}

void ScreenIndex::onHidden() {
  rt::Tween::killTweensOf(this);
  if (_paw) {
    if (_paw->parent() == this) removeChild(_paw.get());
    _paw->bitmapData()->dispose();
    _paw = nullptr;
  }
  if (_loader) _loader->dispose(true);
  _loader.reset();
  if (_loaded) _loaded->dispose();
  _loaded = nullptr;
  if (_picture) _picture->bitmapData()->dispose();
  freeControl(_musicButton);
  _musicButton = nullptr;
  freeControl(_lectorButton);
  _lectorButton = nullptr;
  freeControl(_resetButton);
  _resetButton = nullptr;
  // The answer to "indexHidden" disposes and drops the overlay: nothing of it is used after.
  auto hub = _dispatcher.lock();
  // Let go before the two events, so that send and sound stay silent if a listener calls back into
  // the overlay. The events go through the local hub, with "indexHidden" last.
  _dispatcher.reset();
  if (!hub) return;
  hub->dispatchEvent(GameEvent(GameEvent::UNBLOCK_NAVIGATION));
  hub->dispatchEvent(GameEvent(GameEvent::INDEX_HIDDEN));
}

void ScreenIndex::dispose() {
  // The destructor calls dispose too, so each step has to cope with members that are already
  // empty.
  listenForTaps(false);
  if (_selector) {
    _selector->dispose();
    if (_selector->parent() == this) removeChild(_selector.get());
    _selector = nullptr;
  }
  // Loads, slides and a confirmation still to come belong to the life that ends here.
  _token = std::make_shared<int>(0);
  rt::Tween::killTweensOf(this);
  // The slide of the reset button is a tween on the button itself, which killing the overlay's own
  // tweens does not reach.
  if (_resetButton) rt::Tween::killTweensOf(_resetButton.get());
  if (_loader) _loader->dispose(true);
  _loader.reset();
  _model = nullptr;
  _dispatcher.reset();
}
