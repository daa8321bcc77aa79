/*
 * Shows or hides the hint by following star events on the hub. Joining the stage picks the
 * starting state from the total of found stars and adds the listeners; a selected star starts the
 * fade, and leaving the stage or destruction drops the listeners and the fade. The hub is held
 * weakly, so cleaning up also works once it is gone.
 */
#include "view/screens/screen_00/FirstStarText_00.h"

#include "events/GameDispatcher.h"
#include "events/StarEvent.h"
#include "params/StarsParam.h"
#include "runtime/tween/DisplayTween.h"
#include "runtime/tween/Ease.h"

FirstStarText_00::FirstStarText_00(std::shared_ptr<const rt::Timeline> timeline)
    : MultilanguageClip(std::move(timeline)) {}

FirstStarText_00::~FirstStarText_00() {
  stopListening();
  rt::Tween::killTweensOf(this);
}

void FirstStarText_00::onAddedToStage(rt::Event& event) {
  if (event.target() != this) return;
  MultilanguageClip::onAddedToStage(event);
  GameDispatcher& hub = GameDispatcher::getInstance();
  _starsHub = hub.weak_from_this();
  // With stars already found the hint needs only the reset event, which shows it again and adds
  // the star listener.
  if (StarsParam::totalStarsFound != 0) {
    setVisible(false);
  } else {
    hub.addEventListener(StarEvent::STAR_SELECTED, this, &FirstStarText_00::onStarSelected);
  }
  hub.addEventListener(StarEvent::RESET_STARS, this, &FirstStarText_00::onResetStars);
}

void FirstStarText_00::onRemovedFromStage(rt::Event& event) {
  if (event.target() != this) return;
  MultilanguageClip::onRemovedFromStage(event);
  stopListening();
  rt::Tween::killTweensOf(this);
}

void FirstStarText_00::onStarSelected(rt::Event&) {
  if (auto hub = _starsHub.lock()) {
    // One star is enough: without this a second one would start another fade.
    hub->removeEventListener(StarEvent::STAR_SELECTED, this, &FirstStarText_00::onStarSelected);
  }
  rt::TweenOptions options;
  options.ease = &rt::Ease::quadOut;
  // The fade dies with the hint (departure and destruction kill it), so `this` is alive here.
  options.onComplete = [this] {
    setVisible(false);
    // Full alpha comes back only after hiding, so the hint does not flash and its next showing is
    // not transparent.
    setAlpha(1.0);
  };
  rt::DisplayTween::to(*this, FADE_SECONDS, {{"alpha", 0.0}}, options);
}

void FirstStarText_00::onResetStars(rt::Event&) {
  // A fade still running goes on and ends hidden.
  setAlpha(1.0);
  setVisible(true);
  if (auto hub = _starsHub.lock()) {
    hub->addEventListener(StarEvent::STAR_SELECTED, this, &FirstStarText_00::onStarSelected);
  }
}

void FirstStarText_00::stopListening() {
  if (auto hub = _starsHub.lock()) {
    hub->removeEventListener(StarEvent::STAR_SELECTED, this, &FirstStarText_00::onStarSelected);
    hub->removeEventListener(StarEvent::RESET_STARS, this, &FirstStarText_00::onResetStars);
  }
  _starsHub.reset();
}
