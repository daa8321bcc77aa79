#include "view/buttons/ExternalScreenButton.h"

#include <cmath>

#include "events/ExternalScreenEvent.h"
#include "events/GameDispatcher.h"
#include "events/GameSoundEvent.h"
#include "params/SoundGroupNames.h"

ExternalScreenButton::ExternalScreenButton(std::shared_ptr<const rt::Timeline> timeline,
                                           int screenID)
    : CoreTapButton(std::move(timeline)), start{0, 0}, end{0, 0}, _screenID(screenID) {
  onTapFunction = [this](CoreTapButton&) { onPress(); };
}

ExternalScreenButton::~ExternalScreenButton() = default;

void ExternalScreenButton::setShow(bool value) {
  _show = value;
  tweenTo = value ? end : start;
}

void ExternalScreenButton::startPosition(double x, double y, bool moveTo) {
  start = rt::Point{std::trunc(x), std::trunc(y)};
  if (moveTo) {
    setX(start.x);
    setY(start.y);
  }
}

void ExternalScreenButton::endPosition(double x, double y) {
  end = rt::Point{std::trunc(x), std::trunc(y)};
}

void ExternalScreenButton::onPress() {
  // Also while the button slides out with the page being left: the state machine drops a
  // screen asked for during a turn, so the press only clicks.
  auto& hub = GameDispatcher::getInstance();
  hub.dispatchEvent(ExternalScreenEvent(ExternalScreenEvent::SHOW_SCREEN, _screenID));
  hub.dispatchEvent(
      GameSoundEvent(GameSoundEvent::PLAY_SOUND, "przycisk", SoundGroupNames::DEFAULT_GROUP));
}
