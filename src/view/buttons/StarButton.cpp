#include "view/buttons/StarButton.h"

StarButton::StarButton(std::shared_ptr<const rt::Timeline> timeline)
    : CoreTapButton(std::move(timeline)) {
  autoplay = true;
  propagateEvents = true;
}

StarButton::~StarButton() = default;

void StarButton::hide() {
  if (frameOfLabel("remove") == 0) {
    // Art without the animation: the star is gone at once.
    remove();
    return;
  }
  gotoAndPlay("remove");
}

void StarButton::remove() {
  stop();
  // A copy: the spot clears the callback while it runs.
  if (std::function<void()> fn = _onRemove) fn();
}

void StarButton::dispose() {
  _onRemove = nullptr;
  CoreTapButton::dispose();
}
