#include "view/buttons/ShowcaseButton.h"

#include <cmath>

#include "events/ExternalScreenEvent.h"
#include "events/GameDispatcher.h"
#include "events/GameSoundEvent.h"
#include "params/ExternalScreen.h"

ShowcaseButton::ShowcaseButton(std::shared_ptr<const rt::Timeline> timeline)
    : CoreTapButton(std::move(timeline)), start{0, 0}, end{0, 0} {
  onTapFunction = [this](CoreTapButton&) { onPress(); };
}

ShowcaseButton::~ShowcaseButton() = default;

void ShowcaseButton::setShow(bool value) {
  _show = value;
  tweenTo = value ? end : start;
}

void ShowcaseButton::startPosition(double x, double y, bool moveTo) {
  start = rt::Point{std::trunc(x), std::trunc(y)};
  if (moveTo) {
    setX(start.x);
    setY(start.y);
  }
}

void ShowcaseButton::endPosition(double x, double y) {
  end = rt::Point{std::trunc(x), std::trunc(y)};
}

void ShowcaseButton::onPress() {
  auto& hub = GameDispatcher::getInstance();
  hub.dispatchEvent(
      ExternalScreenEvent(ExternalScreenEvent::SHOW_SCREEN, ExternalScreen::SHOWCASE));
  hub.dispatchEvent(GameSoundEvent(GameSoundEvent::PLAY_SOUND, "przycisk", "default"));
}
