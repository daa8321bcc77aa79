/*
 * Keeps up to four bubbles rising and swaying through one layer, and tracks a key that can be
 * found on the page. start() arms a timer and joins the frame ticker. The timer calls spawn(),
 * which fills or reuses a slot, sets the bubble's motion and arms the timer again, while
 * frameUpdate() moves the bubbles and replaces one that leaves at the top. These steps share the
 * slots, each bubble's two flags and _starInBubble. dispose() empties the slots before it lets go
 * of the layers.
 */
#include "view/screens/screen_08/S08.h"

#include <algorithm>
#include <cmath>

#include "control/FrameTicker.h"
#include "events/GameButtonEvent.h"
#include "events/GameDispatcher.h"
#include "events/GameSoundEvent.h"
#include "params/GameStates.h"
#include "params/SoundGroupNames.h"
#include "params/StarsParam.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Random.h"
#include "runtime/events/Timer.h"
#include "runtime/tween/DisplayTween.h"
#include "runtime/tween/Tween.h"
#include "utils/ScreenSize.h"
#include "view/screens/screen_08/S08_Bubble.h"

namespace {

// Gives null both for a missing child and for one that is not a container, so callers test the
// result.
std::shared_ptr<rt::DisplayObjectContainer> container(const rt::DisplayObjectContainer& parent,
                                                      const char* name) {
  return std::dynamic_pointer_cast<rt::DisplayObjectContainer>(parent.getChildByName(name));
}

}  // namespace

S08::S08(std::shared_ptr<const rt::Timeline> timeline) : ScreenCore(std::move(timeline)) {
  plan_banki = container(*this, "plan_banki");
  plan_klucz = container(*this, "plan_klucz");
  if (plan_klucz) _panelKey = plan_klucz->getChildByName("klucz");
  _timer = std::make_unique<rt::Timer>(NEW_BUBBLE_TIME, 1, [this] { spawn(); });
}

S08::~S08() {
  // The ticker holds its listeners by address.
  if (_ticking) FrameTicker::getInstance().removeListener(this);
  stopListeningForButtons();
  if (_panelKey) rt::Tween::killTweensOf(_panelKey.get());
}

// --- life cycle --------------------------------------------------------------------------------

void S08::start() {
  restartTimer();
  FrameTicker::getInstance().addListener(this);
  _ticking = true;
  _starInBubble = false;

  // The listener has to come off the former parent before the new one is stored, because
  // _buttonsParent remembers a single parent.
  if (_screenParent && _screenParent != _buttonsParent.given()) {
    stopListeningForButtons();
    _buttonsParent.reset(_screenParent);
  }
  if (auto* parent = _buttonsParent.given()) {
    parent->addEventListener(GameButtonEvent::BUTTON_CLICKED, this, &S08::onButtonClicked);
  }
  placeKeyPanel();
  // State 1 shows the panel with the key in it, 2 hides the whole panel, and other values show the
  // panel without the key.
  const int k = GameStates::getGlobalStateInt(GameStates::GLOBAL_STATE_KLUCZ);
  if (_panelKey) _panelKey->setVisible(k == 1);
  if (plan_klucz) plan_klucz->setVisible(k != 2);
  ScreenCore::start();
}

void S08::dispose() {
  if (_timer) _timer->stop();
  if (_ticking) FrameTicker::getInstance().removeListener(this);
  // Clearing the flag keeps the destructor from removing the listener a second time.
  _ticking = false;
  for (auto& bubble : _bubbles) {
    if (!bubble) continue;
    // endBubble() takes the bubble out of plan_banki, so the layer must still be held at this
    // point.
    endBubble(*bubble);
    bubble->dispose();
    bubble.reset();
  }
  stopListeningForButtons();
  if (_panelKey) rt::Tween::killTweensOf(_panelKey.get());
  _panelKey.reset();
  plan_banki.reset();
  plan_klucz.reset();
  ScreenCore::dispose();
}

// --- bubbles -----------------------------------------------------------------------------------

void S08::restartTimer() {
  if (!_timer) return;
  _timer->reset();
  _timer->start();
}

// A missing or empty list counts as star 0 not found.
bool S08::starFound() {
  const std::vector<int>* flags = StarsParam::stars();
  return flags && !flags->empty() && (*flags)[0] != 0;
}

// Scales per-frame values to a 60 fps base: 30 fps gives 2, 60 fps gives 1. Without a stage or a
// positive rate it falls back to 1.
double S08::frameRateFactor() const {
  const rt::Stage* stage = plan_banki ? plan_banki->stage() : nullptr;
  const double rate = stage ? stage->frameRate() : 0;
  return rate > 0 ? 60.0 / rate : 1.0;
}

void S08::spawn() {
  // This return leaves the timer unarmed, unlike the paths below.
  if (!_screenParent || !plan_banki) return;

  std::shared_ptr<S08_Bubble> bubble;
  // Empty slots are filled first, one per call, so the first four bubbles are new and later ones
  // are reused.
  for (size_t i = 0; i < _bubbles.size() && !bubble; ++i) {
    if (_bubbles[i]) continue;
    std::shared_ptr<S08_Bubble> made;
    if (bubbleClass) made = std::dynamic_pointer_cast<S08_Bubble>(bubbleClass());
    if (!made) made = std::make_shared<S08_Bubble>();
    made->id = static_cast<int>(i);
    made->onTapFunction = [this](CoreTapButton& pressed) { onBubblePressed(pressed); };
    _bubbles[i] = made;
    bubble = made;
  }
  if (!bubble) {
    for (auto& candidate : _bubbles) {
      // No null check is needed: this loop is reached only when the search above found each slot
      // filled.
      if (candidate->readyToReset) {
        bubble = candidate;
        break;
      }
    }
    if (!bubble) {
      // All bubbles are still busy, so try again after another full interval.
      restartTimer();
      return;
    }
    bubble->reset();
  }

  // The star needs a draw above 0.15, so a bubble may rise without it even while it is free to be
  // carried.
  if (!_starInBubble && !starFound() && rt::random() > 0.15) {
    bubble->setStar(true);
    _starInBubble = true;
  } else {
    // A reused bubble may still hold the star from its last rise; clearing the flag lets a later
    // bubble carry it.
    if (bubble->star()) _starInBubble = false;
    bubble->setStar(false);
  }

  bubble->speed = 0;
  bubble->acceleration = (BUBBLE_ACCELERATION_Y + rt::random() * 0.05) * frameRateFactor();
  const double w = bubble->width();
  const double h = bubble->height();
  // Across the part of the screen that the visible area shows, in the page's coordinates (the
  // page stands at the design frame's corner): on a wide screen the side covers hide the rest,
  // and a bubble there, or the star it carries, could never be seen.
  const double origin = ScreenSize::position() ? ScreenSize::position()->x : 0;
  const double left = std::max(ScreenSize::visible.x, 0.0) - origin;
  const double right =
      std::min(ScreenSize::visible.x + ScreenSize::visible.width, ScreenSize::scaledWidth) - origin;
  // Keeps the bubble's full width inside the range if its origin is its centre: with left 0, right
  // 1024 and w 100, startX runs from 50 to 974.
  bubble->startX = left + w * 0.5 + rt::random() * (right - left - w);
  bubble->startY = ScreenSize::scaledHeight + (static_cast<int>(h) >> 1);
  bubble->setY(static_cast<int>(bubble->startY));
  bubble->fluctuationY = static_cast<int>(50 + 50 * rt::random());
  // A negative amplitude mirrors the sway, so about half the bubbles drift to the other side
  // first.
  if (rt::random() >= 0.5) bubble->fluctuationY = -bubble->fluctuationY;
  // A screen that was never measured would make the sway's phase infinite.
  bubble->fluctuationSpeed = std::max(1, static_cast<int>(ScreenSize::scaledHeight) >> 2);
  bubble->updatable = true;
  bubble->readyToReset = false;
  plan_banki->addChild(bubble);
  // Draws below 0.25 give frame 1, those from 0.25 up to 0.75 frame 2 and the rest frame 3; 0.8
  // gives 1 + floor(2.1) = 3.
  bubble->setFrame(1 + static_cast<int>(std::floor(2 * rt::random() + 0.5)));
  restartTimer();
}

void S08::frameUpdate() {
  for (size_t i = 0; i < _bubbles.size(); ++i) {
    // Held here: the spawn below may run page code that touches the slots.
    std::shared_ptr<S08_Bubble> bubble = _bubbles[i];
    if (!bubble || !bubble->updatable) continue;
    bubble->speed += bubble->acceleration;
    const double y = bubble->y() - bubble->speed;
    bubble->setY(y);
    // The phase follows the height, not the time. With a height of 768 the divisor is 192, so it
    // grows from 0 at the bottom edge to 4 radians at the top, less than one full wave.
    bubble->setX(bubble->startX + bubble->fluctuationY * std::sin((ScreenSize::scaledHeight - y) /
                                                                  bubble->fluctuationSpeed));
    // Half the height above the top edge: a bubble 100 high is replaced once y falls below -50.
    const int top = static_cast<int>(-bubble->height()) >> 1;
    if (y < top) {
      // Ending the bubble first guarantees that spawn() finds one to reuse, so the replacement
      // comes at once instead of at the next timer tick.
      endBubble(*bubble);
      if (_timer) _timer->stop();
      spawn();
    }
  }
}

void S08::endBubble(S08_Bubble& bubble) {
  bubble.updatable = false;
  bubble.readyToReset = true;
  if (bubble.star()) {
    bubble.setStar(false);
    _starInBubble = false;
  }
  if (plan_banki && bubble.parent() == plan_banki.get()) plan_banki->removeChild(&bubble);
}

void S08::onBubblePressed(CoreTapButton& button) {
  auto* bubble = dynamic_cast<S08_Bubble*>(&button);
  if (!bubble) return;
  // The bubble keeps its slot and its place in the layer here; a later spawn() may take it over.
  bubble->readyToReset = true;
  bubble->pop();
  // No "pop" in the default group: the request stays silent unless one is configured.
  GameDispatcher::getInstance().dispatchEvent(
      GameSoundEvent(GameSoundEvent::PLAY_SOUND, "pop", SoundGroupNames::DEFAULT_GROUP));
}

// --- key ---------------------------------------------------------------------------------------

void S08::placeKeyPanel() {
  if (!plan_klucz) return;
  const rt::Point position = ScreenSize::position().value_or(rt::Point{0, 0});
  // With the centre at 512, a visible width of 1024, a panel 200 wide and the page at 0, x becomes
  // 824.
  plan_klucz->setX(static_cast<int>(ScreenSize::center().x + ScreenSize::visible.width * 0.5 -
                                    plan_klucz->width() - position.x));
}

void S08::onButtonClicked(rt::Event& event) {
  auto* clicked = dynamic_cast<GameButtonEvent*>(&event);
  if (!clicked || clicked->id != "down" || !clicked->button) return;
  if (clicked->button->name() != "klucz") return;
  GameStates::setGlobalState(GameStates::GLOBAL_STATE_KLUCZ, 1);
  clicked->button->setVisible(false);
  // The find is already stored, so a missing picture costs only the animation.
  if (!_panelKey) return;
  // The resting height is read before the picture is lifted; at 300 it starts at 250 and falls
  // back to 300 while it turns upright and fades in.
  const int restY = static_cast<int>(_panelKey->y());
  _panelKey->setAlpha(0);
  _panelKey->setVisible(true);
  _panelKey->setY(restY - 50);
  _panelKey->setRotation(_panelKey->rotation() + 15);
  rt::DisplayTween::to(*_panelKey, KEY_DROP_SECONDS,
                       {{"rotation", 0.0}, {"y", static_cast<double>(restY)}, {"alpha", 1.0}});
}

void S08::stopListeningForButtons() {
  // A parent owned elsewhere that has gone took the registration with it.
  if (auto* parent = _buttonsParent.get()) {
    parent->removeEventListener(GameButtonEvent::BUTTON_CLICKED, this, &S08::onButtonClicked);
  }
  _buttonsParent.reset();
}
