/*
 * The constructor starts loading at once, while show() may come before or after the load ends, so
 * flags remember which came first and the animation starts only when both have happened. From then
 * on an exit-frame listener compares the current frame with fixed numbers to start the sound,
 * pause the clip and report its progress. After the pause, play() has to be called for the
 * animation to reach its end. A failed load sends the same two events without an animation, one
 * frame apart.
 */
#include "view/components/KestrumIntro.h"

#include "control/FrameController.h"
#include "control/sound/SoundController.h"
#include "control/sound/SoundElement.h"
#include "events/GameEvent.h"
#include "model/GameModel.h"
#include "runtime/assets/AssetQueue.h"
#include "runtime/base/Log.h"
#include "runtime/display/Sprite.h"
#include "utils/ScreenSize.h"
#include "utils/WhileAlive.h"

namespace {
std::shared_ptr<rt::DisplayObject> makeSplash() {
  if (KestrumIntro::symbolFactory) {
    if (auto splash = KestrumIntro::symbolFactory(KestrumIntro::SPLASH_CLASS)) return splash;
  }
  auto panel = std::make_shared<rt::Sprite>();
  panel->setName(KestrumIntro::SPLASH_CLASS);
  panel->graphics().beginFill(0xFFFFFF);
  panel->graphics().drawRect(0, 0, ScreenSize::DEFAULT_WIDTH, ScreenSize::DEFAULT_HEIGHT);
  panel->graphics().endFill();
  return panel;
}
}  // namespace

KestrumIntro::KestrumIntro(GameModel& model) : _model(model) {
  _splash = makeSplash();
  addChild(_splash);
  _queue = std::make_unique<rt::AssetQueue>("intro", _model.loaderContext);
  auto item = _queue->append(INTRO_URL, "intro", rt::AssetItem::Kind::Animation);
  // Both callbacks hold a bare this, so the queue must not outlive the intro: destroy() and the
  // destructor drop it.
  item->onComplete = [this](rt::AssetItem& i) { onLoaded(i); };
  item->onError = [this](rt::AssetItem& i) { onLoadError(i); };
  _queue->start();
}

KestrumIntro::~KestrumIntro() {
  watch(false);
  _queue.reset();
}

void KestrumIntro::onLoaded(rt::AssetItem& item) {
  _animation = std::dynamic_pointer_cast<rt::MovieClip>(item.content);
  // Content of another type is treated as a load error, so that show() still leads to both events.
  if (!_animation) {
    item.errorType = rt::AssetItem::ERROR;
    item.errorText = "the intro is not a timeline";
    onLoadError(item);
    return;
  }
  // The animation waits on frame 1 above the splash, which goes a frame later, so no gap shows
  // between them.
  _animation->gotoAndStop(1);
  _animation->setX(0);
  addChild(_animation);
  nextFrame(&KestrumIntro::removeSplash);
}

void KestrumIntro::onLoadError(rt::AssetItem& item) {
  rt::debugLog("LOADER ERROR:" + item.errorType + ":" + item.errorText);
  // Without its animation the intro would hold the start-up for good: it reports the pause and
  // the end on the frames after it was shown, so that the book starts behind the splash.
  _failed = true;
  if (_showRequested) nextFrame(&KestrumIntro::dispatchStop);
}

void KestrumIntro::removeSplash() {
  if (_splash) {
    if (_splash->parent()) removeChild(_splash.get());
    if (auto* clip = dynamic_cast<rt::MovieClip*>(_splash.get())) clip->stop();
    _splash.reset();
  }
  // Honours a show() that came during loading. One that came after onLoaded() has already started
  // the animation and left the flag false.
  if (_showRequested) start();
}

void KestrumIntro::show() {
  if (_destroyed) return;
  if (auto& sounds = _model.soundController) {
    if (auto element = sounds->loadSound(SOUND, false, SOUND_GROUP)) {
      // The callback is stored in the element itself, so a shared pointer here would keep the
      // element alive for good.
      std::weak_ptr<SoundElement> weak = element;
      element->onLoadComplete = [weak](SoundVO*) {
        // Played and stopped once, so that frame 45 starts it without a delay.
        if (auto e = weak.lock()) {
          e->play();
          e->stop();
        }
      };
    }
  }
  if (_failed) {
    _showRequested = true;
    nextFrame(&KestrumIntro::dispatchStop);
  } else if (_animation) {
    start();
  } else {
    _showRequested = true;
  }
}

void KestrumIntro::start() {
  _showRequested = false;
  if (!_animation) return;
  _animation->play();
  watch(true);
}

void KestrumIntro::play() {
  if (!_animation) return;
  _animation->play();
  watch(true);
}

void KestrumIntro::destroy() {
  _destroyed = true;
  if (_animation) {
    if (_animation->parent() == this) removeChild(_animation.get());
    // Has to come before the reset: watch() can remove its listener only while the animation is
    // still held.
    watch(false);
    _animation->stop();
    _animation.reset();
  }
  if (_queue) {
    _queue->dispose(true);
    _queue.reset();
  }
}

void KestrumIntro::watch(bool on) {
  // Asking for the present state does nothing, so play() on a running animation adds no second
  // listener. Without an animation only the flag can be cleared.
  if (on == _watching || !_animation) {
    if (!on) _watching = false;
    return;
  }
  _watching = on;
  // After the frame's advance and scripts: the frame compared is the one shown.
  const rt::ListenerKey key{_token.get(), "frame"};
  if (on) {
    _animation->addEventListener(
        rt::Event::EXIT_FRAME, key, [this](rt::Event& e) { onAnimationFrame(e); }, false, 0,
        _token);
  } else {
    _animation->removeEventListener(rt::Event::EXIT_FRAME, key);
  }
}

void KestrumIntro::onAnimationFrame(rt::Event&) {
  if (!_animation || !_watching) return;
  const int frame = _animation->currentFrame();
  if (frame == SOUND_FRAME) {
    if (!_soundPlayed && _model.soundController) {
      _model.soundController->playSound(SOUND, true, SOUND_GROUP);
    }
    // Marked even without a sound controller, so frame 45 gets one chance to start the sound.
    _soundPlayed = true;
  } else if (frame == STOP_FRAME && !_paused) {
    _paused = true;
    _animation->stop();
    // Unwatched before the event goes out, because a listener may call play() from inside it and
    // that new watch must survive. Once resumed, _paused lets the clip pass frame 108.
    watch(false);
    dispatchEvent(GameEvent(GameEvent::INTRO_STOPPED));
  } else if (frame == _animation->totalFrames()) {
    watch(false);
    dispatchEvent(GameEvent(GameEvent::INTRO_FINISHED));
  }
}

void KestrumIntro::dispatchStop() {
  if (_destroyed) return;
  dispatchEvent(GameEvent(GameEvent::INTRO_STOPPED));
  nextFrame(&KestrumIntro::dispatchFinished);
}

void KestrumIntro::dispatchFinished() {
  // A listener of the stop event may have called destroy() during the frame between the two
  // events.
  if (_destroyed) return;
  dispatchEvent(GameEvent(GameEvent::INTRO_FINISHED));
}

void KestrumIntro::nextFrame(void (KestrumIntro::*fn)()) {
  std::weak_ptr<int> alive = _token;
  FrameController::getInstance().addNextFrameFunction(
      whileAlive(alive, [this, fn]() { (this->*fn)(); }));
}
