/*
 * Routes presses and releases through one shared handler that settles propagation, runs the
 * callback and then sends the button event. Listeners go in when the button joins the stage or is
 * enabled, and come out when it leaves, is disabled or is disposed. Subclasses override onTap to
 * do their own work first and then call this version.
 */
#include "view/buttons/CoreTapButton.h"

#include "events/GameButtonEvent.h"
#include "params/InteractiveParams.h"

CoreTapButton::CoreTapButton(std::shared_ptr<const rt::Timeline> timeline)
    : CoreButton(std::move(timeline)) {
  stop();
  autoplay = false;
  setButtonMode(true);
  setUseHandCursor(true);
}

CoreTapButton::~CoreTapButton() = default;

void CoreTapButton::addEvents() {
  // Clearing first drops listeners held under earlier names, so enabling and then adding to the
  // stage does not leave two sets.
  removeEvents();
  _downType = InteractiveParams::DOWN;
  _upType = InteractiveParams::UP;
  // Listeners on the button itself never keep it alive.
  addEventListener(_downType, this, &CoreTapButton::onTap);
  addEventListener(_upType, this, &CoreTapButton::onUp);
}

void CoreTapButton::removeEvents() {
  if (!_downType.empty()) removeEventListener(_downType, this, &CoreTapButton::onTap);
  if (!_upType.empty()) removeEventListener(_upType, this, &CoreTapButton::onUp);
  _downType.clear();
  _upType.clear();
}

void CoreTapButton::onAddedToStage(rt::Event& event) {
  CoreButton::onAddedToStage(event);
  addEvents();
}

void CoreTapButton::onRemovedFromStage(rt::Event& event) {
  CoreButton::onRemovedFromStage(event);
  removeEvents();
}

void CoreTapButton::setEnabled(bool value) {
  // Setting the same value again leaves the listeners as they are.
  if (value == _enabled) return;
  _enabled = value;
  if (value) {
    addEvents();
  } else {
    removeEvents();
  }
}

void CoreTapButton::onTap(rt::Event& event) { handle(event, onTapFunction, "down"); }

void CoreTapButton::onUp(rt::Event& event) { handle(event, onUpFunction, "up"); }

void CoreTapButton::handle(rt::Event& event, const Callback& callback, const char* id) {
  // Either flag is enough to let the event travel on.
  if (event.bubbles() && !propagateEvents && !bubbles) event.stopImmediatePropagation();
  // Joining the stage installs listeners even on a disabled button, so the flag must be tested
  // here too.
  if (!_enabled) return;
  // Copies: the callback may replace or drop itself.
  if (Callback fn = callback) fn(*this);
  // Read after the callback, so a callback that switches dispatch off also suppresses this event.
  if (dispatch) {
    GameButtonEvent clicked(this, GameButtonEvent::BUTTON_CLICKED, true, id);
    dispatchEvent(clicked);
  }
}

void CoreTapButton::dispose() {
  removeEvents();
  stopAllSounds();
  onTapFunction = nullptr;
  onUpFunction = nullptr;
  destroy();
}
