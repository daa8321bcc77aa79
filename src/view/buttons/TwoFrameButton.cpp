/*
 * Uses the state number as the frame number; a press flips it between 1 and 2 before the callback
 * runs.
 */
#include "view/buttons/TwoFrameButton.h"

TwoFrameButton::TwoFrameButton(std::shared_ptr<const rt::Timeline> timeline)
    : CoreTapButton(std::move(timeline)) {}

TwoFrameButton::~TwoFrameButton() = default;

void TwoFrameButton::showState(unsigned int value, bool withSound) {
  if (value == _state) return;
  _state = value;
  if (value == 1) {
    // State 1 owns sound 0 and the other state sound 1; the outgoing sound is halted even when the
    // switch is silent.
    stopSound(1);
    if (withSound) playSound(0);
  } else {
    stopSound(0);
    if (withSound) playSound(1);
  }
  gotoAndStop(static_cast<int>(_state));
}

void TwoFrameButton::onAddedToStage(rt::Event& event) {
  CoreTapButton::onAddedToStage(event);
  // Brings the clip back to its state if the timeline shows another frame.
  if (currentFrame() != static_cast<int>(_state)) gotoAndStop(static_cast<int>(_state));
}

void TwoFrameButton::onTap(rt::Event& event) {
  if (!_enabled) return;
  setState(_state == 1 ? 2 : 1);
  CoreTapButton::onTap(event);
}
