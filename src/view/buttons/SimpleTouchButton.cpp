/*
 * Keeps the active flag, the dispatch flag, the opacity and the listeners in step. Showing or
 * hiding picks the slide target and switches activity with it; the sliding itself is left to the
 * owner.
 */
#include "view/buttons/SimpleTouchButton.h"

#include <cmath>

SimpleTouchButton::SimpleTouchButton(std::shared_ptr<const rt::Timeline> timeline)
    : CoreTapButton(std::move(timeline)), start{0, 0}, end{0, 0} {}

SimpleTouchButton::~SimpleTouchButton() = default;

void SimpleTouchButton::setShow(bool value) {
  _show = value;
  // This copies the point, so moving either place later has no effect on the target until the next
  // setShow.
  tweenTo = value ? end : start;
  setActive(value);
}

void SimpleTouchButton::setSkinClass(const SkinClass& skinClass) {
  if (skin && skin->parent() == this) removeChild(skin.get());
  skin = skinClass ? skinClass() : nullptr;
  if (skin) addChild(skin);
}

void SimpleTouchButton::setActive(bool value) {
  CoreTapButton::setActive(value);
  // Set before the early return, so the opacity is refreshed even when the state is unchanged.
  setAlpha(value ? 1.0 : 0.3);
  if (value == _active) return;
  _active = value;
  if (value) {
    addEvents();
  } else {
    removeEvents();
  }
}

void SimpleTouchButton::onAddedToStage(rt::Event& event) {
  CoreTapButton::onAddedToStage(event);
  // The tap button installs its listeners on every add; only an active button keeps them.
  CoreTapButton::setActive(_active);
  setAlpha(_active ? 1.0 : 0.3);
  if (!_active) removeEvents();
}

void SimpleTouchButton::onRemovedFromStage(rt::Event& event) {
  CoreTapButton::onRemovedFromStage(event);
  // A button put back on the stage therefore stays dimmed and deaf to presses until it is
  // activated again.
  setActive(false);
}

void SimpleTouchButton::startPosition(double x, double y, bool moveTo) {
  // Truncation goes toward zero: -3.7 becomes -3.
  start = rt::Point{std::trunc(x), std::trunc(y)};
  if (moveTo) {
    setX(start.x);
    setY(start.y);
  }
}

void SimpleTouchButton::endPosition(double x, double y) {
  end = rt::Point{std::trunc(x), std::trunc(y)};
}
