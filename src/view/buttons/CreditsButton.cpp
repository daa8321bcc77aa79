#include "view/buttons/CreditsButton.h"

#include <cmath>

#include "events/ExternalScreenEvent.h"
#include "events/GameDispatcher.h"
#include "events/GameSoundEvent.h"
#include "params/ExternalScreen.h"

CreditsButton::CreditsButton(std::shared_ptr<const rt::Timeline> timeline)
    : CoreTapButton(std::move(timeline)), start{0, 0}, end{0, 0} {
  onTapFunction = [this](CoreTapButton&) { onPress(); };
}

CreditsButton::~CreditsButton() = default;

void CreditsButton::setShow(bool value) {
  _show = value;
  tweenTo = value ? end : start;
}

void CreditsButton::startPosition(double x, double y, bool moveTo) {
  start = rt::Point{std::trunc(x), std::trunc(y)};
  if (moveTo) {
    setX(start.x);
    setY(start.y);
  }
}

void CreditsButton::endPosition(double x, double y) {
  end = rt::Point{std::trunc(x), std::trunc(y)};
}

void CreditsButton::onPress() {
  auto& hub = GameDispatcher::getInstance();
  hub.dispatchEvent(ExternalScreenEvent(ExternalScreenEvent::SHOW_SCREEN, ExternalScreen::CREDITS));
  hub.dispatchEvent(GameSoundEvent(GameSoundEvent::PLAY_SOUND, "przycisk", "default"));
}
