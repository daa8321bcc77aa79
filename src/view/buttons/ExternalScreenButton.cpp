#include "view/buttons/ExternalScreenButton.h"

#include <cmath>

#include "events/ExternalScreenEvent.h"
#include "events/GameDispatcher.h"
#include "events/GameSoundEvent.h"
#include "params/GameStates.h"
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
  // A button on its way out takes no press from the moment it starts to leave.
  setEnabled(value);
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
  // The title page's and the pages' buttons: from the first frame of a turn, the button belongs
  // to a page that is being left, and a press on it opens nothing.
  if (GameStates::currentState != GameStates::MENU &&
      GameStates::currentState != GameStates::SCREEN)
    return;
  auto& hub = GameDispatcher::getInstance();
  hub.dispatchEvent(ExternalScreenEvent(ExternalScreenEvent::SHOW_SCREEN, _screenID));
  hub.dispatchEvent(
      GameSoundEvent(GameSoundEvent::PLAY_SOUND, "przycisk", SoundGroupNames::DEFAULT_GROUP));
}
