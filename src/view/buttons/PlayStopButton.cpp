/*
 * Starts the sound and animation only when enabled and at rest, then passes every press to the
 * base handler.
 */
#include "view/buttons/PlayStopButton.h"

PlayStopButton::PlayStopButton(std::shared_ptr<const rt::Timeline> timeline)
    : CoreTapButton(std::move(timeline)) {
  backAlwaysToDefault = true;
  propagateEvents = false;
}

PlayStopButton::~PlayStopButton() = default;

void PlayStopButton::stop() {
  activateHitArea();
  CoreTapButton::stop();
}

void PlayStopButton::onTap(rt::Event& event) {
  if (_enabled && !playing) {
    playSound();
    playFrame();
  }
  CoreTapButton::onTap(event);
}
