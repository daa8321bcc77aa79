/*
 * Shows a credits picture that scrolls upwards without end inside a masked band and can be dragged
 * by finger or mouse. init loads the background and top and announces the screen one frame after
 * both have come or failed; start then loads the picture for the current language. Once that is in
 * place, frameUpdate moves _position on each tick and draw turns it into the picture's y, while a
 * drag changes _position directly and leaves a _velocity for the glide afterwards. A language
 * change ends the drag and the ticks, drops the picture and loads the next one into the same mask.
 */
#include "view/screens/external/CreditsCore.h"

#include <cmath>

#include "control/FrameController.h"
#include "control/FrameTicker.h"
#include "events/GameDispatcher.h"
#include "events/GameEvent.h"
#include "model/LanguageModel.h"
#include "params/DeviceTypeParams.h"
#include "params/FPSParams.h"
#include "params/GameParams.h"
#include "params/InteractiveParams.h"
#include "runtime/assets/AssetQueue.h"
#include "runtime/base/Log.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/events/TouchEvent.h"
#include "utils/DeviceDetectUtils.h"
#include "utils/ScreenSize.h"
#include "utils/vantel/MathUtils.h"
#include "view/buttons/CoreTapButton.h"

namespace {

// These names tie an item in the queue to its later lookup and unloading, so all three uses have
// to agree.
constexpr const char* kBackground = "bg";
constexpr const char* kTop = "top";
constexpr const char* kCredits = "credits";

// The old phone gets a half-size picture, shown at twice its size.
bool oldPhone() {
  return DeviceDetectUtils::device == DeviceDetectUtils::IPHONE &&
         DeviceDetectUtils::deviceVersion == DeviceDetectUtils::IPHONE_3GS;
}

// Events that are neither touch nor mouse give 0.
double stageYOf(rt::Event& event) {
  if (auto* t = dynamic_cast<rt::TouchEvent*>(&event)) return t->stageY;
  if (auto* m = dynamic_cast<rt::MouseEvent*>(&event)) return m->stageY;
  return 0;
}

// Does nothing when the model or its device controller is absent, so the buttons can be wired
// without checking for either.
void runCommand(const char* name) {
  if (!GameParams::model) return;
  if (auto controller = GameParams::model->deviceTypeController()) controller->execute(name);
}

}  // namespace

CreditsCore::CreditsCore(std::shared_ptr<const rt::Timeline> timeline)
    : ScreenCore(std::move(timeline)) {}

CreditsCore::~CreditsCore() {
  // The ticker and the stage hold this screen by plain pointer or weakly; never leave them a
  // dangling one, even when the screen was never disposed.
  setFrameUpdates(false);
  if (auto hub = _hub.lock()) hub->removeListenersOf(this);
  if (auto stage = _dragStage.lock()) stage->removeListenersOf(this);
}

std::string CreditsCore::creditsUrl() {
  // For a locale "en" the name ends in "_en.png", or in "_en_iphone3.png" on the old phone. The
  // locale is read on each call, so a load after a language change gets the new picture.
  std::string url =
      std::string(url_credits) + "_" + LanguageModel::getInstance().language->locale();
  if (oldPhone()) url += "_iphone3";
  return url + ".png";
}

void CreditsCore::init() {
  // An existing queue marks the screen as initialised; a second call would add the listener and
  // the decor again.
  if (_disposed || _queue) return;
  GameDispatcher& hub = GameDispatcher::getInstance();
  _hub = hub.weak_from_this();
  hub.addEventListener(GameEvent::LANGUAGE_CHANGED, this, &CreditsCore::onLangChanged);
  // Pixels per tick of the idle scroll, and also the speed below which a glide counts as over.
  _step = FPSParams::max == 45 ? 2 : 1;

  _queue = std::make_unique<rt::AssetQueue>("credits");
  // One for each picture in the loop below, set before the queue starts so that no completion can
  // arrive uncounted.
  _decorPending = 2;
  for (auto [url, name] : {std::pair{url_background, kBackground}, std::pair{url_top, kTop}}) {
    auto item = _queue->append(url, name);
    item->onComplete = [this](rt::AssetItem&) { onDecorLoaded(); };
    // Without its background or top the screen is still shown, so that the reader can close it.
    item->onError = [this](rt::AssetItem& failed) {
      rt::debugLog("CREDITS: picture not loaded: " + failed.url + " (" + failed.errorType + ")");
      onDecorLoaded();
    };
  }
  _queue->start();
}

void CreditsCore::onDecorLoaded() {
  // Counts failures as well as successes: the first call leaves 1 and returns, the second reaches
  // 0 and goes on.
  if (--_decorPending > 0) return;
  auto place = [this](const char* name, const char* into) {
    auto content = _queue->getContent(name);
    auto holder = getChild<rt::DisplayObjectContainer>(into);
    // A picture that failed has no content, and its holder simply stays empty.
    if (content && holder) holder->addChild(content);
  };
  place(kBackground, "bg_mc");
  place(kTop, "top_mc");
  // The height of the visible band, 683 for a scaled height of 768. The mask and the scroll cycle
  // both depend on it, so it is set before inited is called.
  _bandHeight = ScreenSize::scaledHeight - 140 + 55;

  if (auto b = button("rate_btn")) {
    b->onTapFunction = [](CoreTapButton&) { runCommand(DeviceTypeParams::RATE_REDIRECT); };
  }
  if (auto b = button("twitter_btn")) {
    b->onTapFunction = [](CoreTapButton&) { runCommand(DeviceTypeParams::TWITTER_REDIRECT); };
  }
  if (auto b = button("fb_btn")) {
    b->onTapFunction = [](CoreTapButton&) { runCommand(DeviceTypeParams::FB_REDIRECT); };
  }

  // The screen may be destroyed or disposed before the next frame. The weak pointer covers the
  // first case, the flag the second.
  std::weak_ptr<rt::EventDispatcher> weak = weak_from_this();
  FrameController::getInstance().addNextFrameFunction([weak] {
    auto self = std::dynamic_pointer_cast<CreditsCore>(weak.lock());
    if (self && !self->_disposed) self->inited();
  });
}

void CreditsCore::start() {
  if (_disposed) return;
  if (!_creditsRequested) {
    loadCredits();
  } else {
    restore();
  }
}

void CreditsCore::loadCredits() {
  if (!_queue) return;
  // Set when the load begins, not when it ends, so a second start during loading goes to restore
  // and does not queue the picture twice.
  _creditsRequested = true;
  auto item = _queue->append(creditsUrl(), kCredits, rt::AssetItem::Kind::Image);
  item->onComplete = [this](rt::AssetItem& loaded) { onCreditsLoaded(loaded); };
  item->onError = [](rt::AssetItem& failed) {
    rt::debugLog("CREDITS: picture not loaded: " + failed.url + " (" + failed.errorType + ")");
  };
  _queue->start();
}

void CreditsCore::onCreditsLoaded(rt::AssetItem& item) {
  auto picture = std::dynamic_pointer_cast<rt::Bitmap>(item.content);
  if (!picture) return;
  // The pointer rule switched the screen off when it was added; the drag needs it back.
  setMouseEnabled(true);
  setMouseChildren(true);
  // At 0 the picture's top edge lies on the lower edge of the band, so each new picture comes in
  // from below.
  _position = 0;
  _picture = picture;
  if (oldPhone()) {
    _picture->setSmoothing(true);
    _picture->setScaleX(2);
    _picture->setScaleY(2);
  }
  const auto& data = _picture->bitmapData();
  // Sizes as shown, with the scale included: 300 pixels at scale 2 count as 600. draw and the mask
  // work in these units.
  _pictureWidth = data ? data->width() * _picture->scaleX() : 0;
  _pictureHeight = data ? data->height() * _picture->scaleY() : 0;
  if (!_mask) {
    // One mask per screen: a picture of another width later keeps this one.
    _mask = std::make_shared<rt::Shape>();
    _mask->graphics().beginFill(0xFF0000);
    _mask->graphics().drawRect(0, 0, _pictureWidth, _bandHeight);
    _mask->graphics().endFill();
    const double offset = ScreenSize::position().value_or(rt::Point{0, 0}).x;
    // Centres the picture in the scaled width, then takes off the screen's own x offset, because
    // the mask is placed in the screen's coordinates. With widths 1024 and 600 and an offset of 20
    // the result is 192.
    _mask->setX((ScreenSize::scaledWidth - _pictureWidth) * 0.5 - offset);
    addChild(_mask);
  }
  _picture->setMask(_mask);
  _picture->setX(_mask->x());
  draw();
  // Just in front of the rearmost child, so that the other children stay in front of the credits.
  addChildAt(_picture, numChildren() > 0 ? 1 : 0);
  listenForPresses(true);
  setFrameUpdates(true);
}

void CreditsCore::removeCredits() {
  // The mask outlives the picture and is used again for the next one, so the two are parted first.
  if (_picture) _picture->setMask(nullptr);
  // Takes the picture off the screen and frees its pixels.
  if (_queue) _queue->unload(kCredits);
  _picture.reset();
}

void CreditsCore::draw() {
  if (!_picture) return;
  // One full pass, from just below the band to just above it. With a band of 683 and a picture
  // 2000 high the cycle is 2683: position 100 gives y 583, and 2683 gives y -2000.
  const double cycle = _pictureHeight + _bandHeight;
  int p = static_cast<int>(std::trunc(_position));
  // Past a full cycle in either direction the scroll starts again from below.
  if (MathUtils::fastABS(_position) > cycle) {
    p = 0;
    _position = 0;
  } else if (_position < 0) {
    // Dragged back beyond the start, the end of the picture shows at the top: with the same sizes,
    // position -10 gives p 2673 and y -1990, leaving its last 10 pixels in view.
    p = static_cast<int>(cycle + _position);
  }
  _picture->setY(_bandHeight - p);
}

void CreditsCore::frameUpdate() {
  if (!_picture) return;
  // During a drag onMove does the moving, and the tick just measures speed. A pointer that went
  // from 400 to 380 since the last change gives 20, upwards; one that rests keeps the last value.
  if (_dragging) {
    if (!_previousY) _previousY = _lastY;
    if (_lastY != *_previousY) {
      _velocity = *_previousY - _lastY;
      _previousY = _lastY;
    }
    return;
  }
  // After the release the speed is multiplied by FRICTION on each tick until it is no larger than
  // _step. Then the idle scroll takes over, upwards even if the glide went down.
  if (_velocity && MathUtils::fastABS(*_velocity) > _step) {
    _velocity = *_velocity * FRICTION;
  } else {
    _velocity = _step;
  }
  _position += *_velocity;
  draw();
}

void CreditsCore::freeze() {
  setFrameUpdates(false);
  // Takes the move and release listeners off the stage. _position is kept, so restore carries on
  // from the same place.
  if (_dragging) endDrag();
}

void CreditsCore::restore() {
  if (_disposed) return;
  setFrameUpdates(true);
}

void CreditsCore::setFrameUpdates(bool on) {
  // Repeated calls have no effect, which keeps the screen registered with the ticker at most once.
  if (on == _ticking) return;
  _ticking = on;
  if (on) {
    FrameTicker::getInstance().addListener(this);
  } else {
    FrameTicker::getInstance().removeListener(this);
  }
}

void CreditsCore::listenForPresses(bool on) {
  if (!_pressType.empty()) removeEventListener(_pressType, this, &CreditsCore::onPress);
  _pressType.clear();
  if (!on) return;
  _pressType = InteractiveParams::DOWN;
  addEventListener(_pressType, this, &CreditsCore::onPress);
}

bool CreditsCore::isTracked(rt::Event& event) const {
  // With a mouse there is one pointer and every event counts. With touch, only the finger that
  // began the drag does.
  if (!InteractiveParams::touchEnabled()) return true;
  auto* touch = dynamic_cast<rt::TouchEvent*>(&event);
  return touch && touch->touchPointID == _touch;
}

void CreditsCore::onPress(rt::Event& event) {
  if (InteractiveParams::touchEnabled()) {
    auto* touch = dynamic_cast<rt::TouchEvent*>(&event);
    // -1 means that no finger is being followed; a second finger cannot take over a drag.
    if (!touch || _touch != -1) return;
    _touch = touch->touchPointID;
  }
  rt::Stage* stage = this->stage();
  if (!stage) return;
  listenForPresses(false);
  // Move and release are heard on the stage, so the drag goes on when the pointer leaves the
  // picture. The stage and both types are kept so that endDrag removes exactly what was added.
  _dragStage = stage->weak_from_this();
  _moveType = InteractiveParams::MOVE;
  _releaseType = InteractiveParams::UP;
  stage->addEventListener(_moveType, this, &CreditsCore::onMove);
  stage->addEventListener(_releaseType, this, &CreditsCore::onRelease);
  _lastY = stageYOf(event);
  _velocity = 0;
  _dragging = true;
}

void CreditsCore::onMove(rt::Event& event) {
  if (!isTracked(event)) return;
  const double y = std::trunc(stageYOf(event));
  // The picture follows the pointer: going from 400 up to 390 adds 10 to the position, and draw
  // puts the picture 10 pixels higher.
  _position += _lastY - y;
  _lastY = y;
  draw();
}

void CreditsCore::onRelease(rt::Event& event) {
  if (!isTracked(event)) return;
  endDrag();
}

void CreditsCore::endDrag() {
  // Cleared so that the next drag measures from its own start. _velocity is left alone, since it
  // drives the glide.
  _previousY.reset();
  _lastY = 0;
  if (auto stage = _dragStage.lock()) {
    stage->removeEventListener(_moveType, this, &CreditsCore::onMove);
    stage->removeEventListener(_releaseType, this, &CreditsCore::onRelease);
  }
  _dragStage.reset();
  _dragging = false;
  _touch = -1;
  // dispose sets its flag before it ends a drag, so a screen being disposed does not start
  // listening again here.
  if (!_disposed && _picture) listenForPresses(true);
}

void CreditsCore::onLangChanged(rt::Event&) {
  // Before the first request there is nothing to replace; the later load picks up the new language
  // by itself.
  if (!_creditsRequested || _disposed) return;
  if (_dragging) endDrag();
  // Comes after endDrag, which has just turned the press listener on again. onCreditsLoaded
  // restores presses and ticks with the new picture.
  listenForPresses(false);
  setFrameUpdates(false);
  removeCredits();
  loadCredits();
}

std::shared_ptr<CoreTapButton> CreditsCore::button(const char* name) const {
  return getChild<CoreTapButton>(name);
}

void CreditsCore::dispose() {
  if (_disposed) return;
  _disposed = true;
  if (auto hub = _hub.lock()) {
    hub->removeEventListener(GameEvent::LANGUAGE_CHANGED, this, &CreditsCore::onLangChanged);
  }
  _hub.reset();
  if (_dragging) endDrag();
  _touch = -1;
  setFrameUpdates(false);
  listenForPresses(false);
  if (_queue) {
    _queue->unload(kBackground);
    _queue->unload(kTop);
  }
  if (_mask) {
    if (_mask->parent()) _mask->parent()->removeChild(_mask.get());
  }
  // Needs the queue to unload the picture, so the queue is disposed afterwards.
  removeCredits();
  _mask.reset();
  // The buttons are looked up by name among the children, so this is done before the base class
  // disposes.
  for (const char* name : {"rate_btn", "twitter_btn", "fb_btn"}) {
    if (auto b = button(name)) b->dispose();
  }
  if (_queue) _queue->dispose(true);
  _queue.reset();
  ScreenCore::dispose();
}
