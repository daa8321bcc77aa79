#include "view/components/LectorClipCore.h"

#include <cmath>

#include "events/GameDispatcher.h"
#include "events/GameSoundEvent.h"
#include "params/InteractiveParams.h"
#include "params/SoundGroupNames.h"
#include "runtime/tween/Ease.h"
#include "view/buttons/TwoFrameButton.h"

LectorClipCore::LectorClipCore(std::shared_ptr<const rt::Timeline> timeline)
    : rt::MovieClip(std::move(timeline)) {
  // Every frame is a narration of its own: the panel never plays on by itself.
  stop();
  // Made by code, so off the display tree: the name keeps the rule that only buttons take the
  // pointer away from the panel and its children.
  setName("blocker");
  _pressType = InteractiveParams::DOWN;
  addEventListener(_pressType, this, &LectorClipCore::onPress);
  bindExpandButton();
  if (auto button = expandButton()) {
    _buttonX = button->x();
    button->setVisible(false);
  }
}

LectorClipCore::~LectorClipCore() {
  if (_slide) _slide->kill();
  if (auto button = _boundButton.lock()) button->onTapFunction = nullptr;
}

std::shared_ptr<TwoFrameButton> LectorClipCore::expandButton() const {
  return getChild<TwoFrameButton>("expand_btn");
}

std::shared_ptr<rt::MovieClip> LectorClipCore::speechBubble() const {
  return getChild<rt::MovieClip>("dymek_mc");
}

void LectorClipCore::bindExpandButton() {
  auto button = expandButton();
  if (!button || button == _boundButton.lock()) return;
  _boundButton = button;
  button->bubbles = false;
  // The button is the panel's own child; the panel takes the callback back when it goes.
  button->onTapFunction = [this](CoreTapButton& b) { expandPressed(b); };
}

void LectorClipCore::resetLayout() {
  if (!_background || !_text) return;
  _background->setX(_backgroundX);
  _text->setX(_textX);
  if (auto button = expandButton()) button->setX(_buttonX);
}

void LectorClipCore::moveToFrame(const std::string& label) {
  if (frameOfLabel(label) == 0) return;
  // A child kept from the frame shown keeps the place code gave it: start from the unshifted
  // layout so that the new frame's start places are read right.
  resetLayout();
  gotoAndStop(label);
  bindExpandButton();
  auto button = expandButton();
  if (numChildren() > 2) {
    _background = getChildAt(0);
    _text = getChildAt(1);
    _backgroundX = _background->x();
    _backgroundWidth = _background->width();
    _textX = _text->x();
    _slideDistance = _backgroundX + _backgroundWidth - STRIP;
    if (button) {
      _buttonX = _backgroundX + _backgroundWidth;
      button->setX(_buttonX);
      button->setY(_background->y() + std::trunc((_background->height() - button->height()) * 0.5));
      button->setVisible(true);
    }
    layout();
  } else {
    if (button) button->setVisible(false);
    _background.reset();
    _text.reset();
    _backgroundX = _backgroundWidth = _textX = _slideDistance = 0;
  }
  if (numChildren() == 0) return;
  if (auto bubble = speechBubble()) bubble->stop();
  if (button) button->stop();
}

void LectorClipCore::layout() {
  if (!_background || !_text) return;
  const double shift = _slideDistance * position;
  _background->setX(_backgroundX - shift);
  _text->setX(_textX - shift);
  if (auto button = expandButton()) button->setX(_buttonX - shift);
}

void LectorClipCore::setPlaying(bool value) {
  auto bubble = speechBubble();
  if (!bubble) return;
  if (value) {
    bubble->play();
  } else {
    bubble->gotoAndStop(1);
  }
}

void LectorClipCore::hide(bool) { slide(1, 2); }

void LectorClipCore::show(bool) { slide(0, 1); }

void LectorClipCore::slide(double to, unsigned int state) {
  if (position == to) return;
  auto button = expandButton();
  if (button) {
    button->setState(state);
    button->setEnabled(false);
  }
  if (_slide) _slide->kill();
  std::weak_ptr<rt::EventDispatcher> weak = weak_from_this();
  auto alive = [weak]() -> LectorClipCore* {
    auto self = weak.lock();
    return self ? static_cast<LectorClipCore*>(self.get()) : nullptr;
  };
  rt::TweenProperty property;
  property.name = "position";
  property.get = [alive]() {
    LectorClipCore* self = alive();
    return self ? self->position : 0.0;
  };
  property.set = [alive](double v) {
    if (LectorClipCore* self = alive()) self->position = v;
  };
  property.end = to;
  rt::TweenOptions options;
  options.ease = rt::Ease::backOut(SLIDE_OVERSHOOT);
  options.onUpdate = [alive]() {
    if (LectorClipCore* self = alive()) self->layout();
  };
  options.onComplete = [alive]() {
    LectorClipCore* self = alive();
    if (!self) return;
    if (auto b = self->expandButton()) b->setEnabled(true);
  };
  _slide = rt::Tween::to(this, SLIDE_SECONDS, {std::move(property)}, std::move(options));
}

void LectorClipCore::expandPressed(CoreTapButton& pressed) {
  auto* button = dynamic_cast<TwoFrameButton*>(&pressed);
  if (!button) return;
  button->setEnabled(false);
  if (button->state() == 1) {
    show();
  } else {
    hide();
  }
  // Nothing to slide (the text already stands where the button asks): it stays usable.
  if (!sliding()) button->setEnabled(true);
}

void LectorClipCore::onPress(rt::Event& event) {
  // The expand button never replays the narration, not even while a slide has it disabled.
  auto button = expandButton();
  if (button) {
    for (auto* d = dynamic_cast<rt::DisplayObject*>(event.target()); d != nullptr && d != this;
         d = d->parent()) {
      if (d == button.get()) return;
    }
  }
  if (currentLectorName.empty()) return;
  GameSoundEvent request(GameSoundEvent::PLAY_SOUND, currentLectorName,
                         SoundGroupNames::LECTOR_GROUP);
  GameDispatcher::getInstance().dispatchEvent(request);
}

void LectorClipCore::dispose() {
  if (_slide) {
    _slide->kill();
    _slide.reset();
  }
  _background.reset();
  _text.reset();
  if (auto bubble = speechBubble()) bubble->gotoAndStop(1);
  removeEventListener(_pressType, this, &LectorClipCore::onPress);
  position = 0;
}
