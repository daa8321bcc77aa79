/*
 * Advances the step, timeline and sound before the base handler, so the callback sees the new
 * step.
 */
#include "view/buttons/MultiFrameButton.h"

MultiFrameButton::MultiFrameButton(std::shared_ptr<const rt::Timeline> timeline)
    : CoreTapButton(std::move(timeline)) {}

MultiFrameButton::~MultiFrameButton() = default;

void MultiFrameButton::stop() {
  activateHitArea();
  CoreTapButton::stop();
}

void MultiFrameButton::onTap(rt::Event& event) {
  if (!bubbles && event.bubbles()) event.stopImmediatePropagation();
  if (!_enabled) return;
  // The runtime's own playing state: the prop is between two rest frames.
  if (isPlaying()) return;
  ++_step;
  // With steps at 3 the count runs 1, 2, 3, 1.
  if (steps != -1 && _step > steps) _step = 1;
  play();
  if (sounds) {
    playSound(id);
    ++id;
    // An empty list plays nothing and puts the index back to 0.
    if (id >= static_cast<int>(sounds->size())) id = 0;
  }
  CoreTapButton::onTap(event);
}
