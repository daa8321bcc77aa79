/*
 * Alternates between two sets of listeners on the clip itself: one waits for a press, the other
 * for a lift or a roll-out. A press swaps the first set for the second and starts the animation
 * and sound; the end swaps them back and returns to frame 1. Leaving the stage or destroying the
 * prop removes both sets.
 */
#include "view/buttons/ClickAndHold.h"

#include <algorithm>

#include "params/InteractiveParams.h"

ClickAndHold::ClickAndHold(std::shared_ptr<const rt::Timeline> timeline)
    : CoreButton(std::move(timeline)) {
  autoplay = false;
}

ClickAndHold::~ClickAndHold() = default;

void ClickAndHold::listenForPress() {
  stopListeningForPress();
  _downType = InteractiveParams::DOWN;
  addEventListener(_downType, this, &ClickAndHold::onTouchBegin);
}

void ClickAndHold::stopListeningForPress() {
  // An empty name means nothing is installed, so this can be called repeatedly. The stored name is
  // used because removal must match the name given at installation.
  if (!_downType.empty()) removeEventListener(_downType, this, &ClickAndHold::onTouchBegin);
  _downType.clear();
}

void ClickAndHold::listenForEnd() {
  stopListeningForEnd();
  _tapType = InteractiveParams::TAP;
  _rollOutType = InteractiveParams::ROLL_OUT;
  addEventListener(_tapType, this, &ClickAndHold::onTouchEnd);
  addEventListener(_rollOutType, this, &ClickAndHold::onTouchEnd);
}

void ClickAndHold::stopListeningForEnd() {
  if (!_tapType.empty()) removeEventListener(_tapType, this, &ClickAndHold::onTouchEnd);
  if (!_rollOutType.empty()) removeEventListener(_rollOutType, this, &ClickAndHold::onTouchEnd);
  _tapType.clear();
  _rollOutType.clear();
}

void ClickAndHold::onAddedToStage(rt::Event& event) {
  CoreButton::onAddedToStage(event);
  // The button look and hand cursor are for mouse input only.
  const bool mouse = !InteractiveParams::touchEnabled();
  setButtonMode(mouse);
  setUseHandCursor(mouse);
  listenForPress();
}

void ClickAndHold::onRemovedFromStage(rt::Event& event) {
  CoreButton::onRemovedFromStage(event);
  stopListeningForPress();
  stopListeningForEnd();
  // With the end listeners gone, no lift or roll-out could halt a sound still running from a hold.
  stopAllSounds();
}

void ClickAndHold::onTouchBegin(rt::Event& event) {
  // With dispatch off, a press runs only the callback: no animation, no sound, and the press
  // listener stays in place.
  if (!dispatch) {
    if (Callback fn = touchBegin) fn(*this);
    return;
  }
  // An event that came up from a child is ignored, and its propagation is left alone.
  if (event.eventPhase() == rt::EventPhase::Bubbling) return;
  if (event.bubbles() && !propagateEvents && !bubbles) event.stopImmediatePropagation();
  // Swapping before the callback means a second press cannot restart the hold, and the callback
  // already sees the prop held.
  stopListeningForPress();
  listenForEnd();
  startTouch();
  if (Callback fn = touchBegin) fn(*this);
}

void ClickAndHold::onTouchEnd(rt::Event& event) {
  if (!dispatch) return;
  if (event.eventPhase() == rt::EventPhase::Bubbling) return;
  if (event.bubbles() && !propagateEvents && !bubbles) event.stopImmediatePropagation();
  stopListeningForEnd();
  listenForPress();
  stopTouch();
  if (Callback fn = touchEnd) fn(*this);
}

void ClickAndHold::startTouch() {
  if (destroyed()) return;
  gotoAndPlay(defaultFrameNumber());
  playSound();
}

void ClickAndHold::stopTouch() {
  if (destroyed()) return;
  gotoAndStop(1);
  stopAllSounds();
}

void ClickAndHold::repeat() {
  if (destroyed()) return;
  // The clamp matters when the default frame is the last one: default 1 of 10 loops from frame 2,
  // default 10 of 10 stays on 10.
  gotoAndPlay(std::min(defaultFrameNumber() + 1, totalFrames()));
}

void ClickAndHold::destroy() {
  touchBegin = nullptr;
  touchEnd = nullptr;
  stopListeningForEnd();
  stopListeningForPress();
  CoreButton::destroy();
}
