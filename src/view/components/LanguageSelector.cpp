/*
 * A tap on the main button unfolds or folds a column of flags, and a release on the stage folds it
 * too. The flags are built on the first unfolding and reused, while the locales they stand for are
 * worked out again each time; a flag's id is its index in that list. _open tells which way the
 * column last went, and _busy blocks the main button until the last flag's tween ends. A chosen
 * flag updates the language model first and then tells the hub.
 */
#include "view/components/LanguageSelector.h"

#include <cmath>

#include "events/GameEvent.h"
#include "events/GameSoundEvent.h"
#include "model/LanguageModel.h"
#include "params/InteractiveParams.h"
#include "params/SoundGroupNames.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/DisplayTween.h"
#include "view/buttons/CoreTapButton.h"

namespace {
std::shared_ptr<rt::MovieClip> clipOf(const std::shared_ptr<CoreTapButton>& button) {
  return button ? button->getChild<rt::MovieClip>("clip") : nullptr;
}
void showLocale(const std::shared_ptr<rt::MovieClip>& clip, const std::string& locale) {
  // A clip without a frame for this locale stays on the frame it has.
  if (clip && clip->frameOfLabel(locale) > 0) clip->gotoAndStop(locale);
}
}  // namespace

LanguageSelector::LanguageSelector() = default;

LanguageSelector::~LanguageSelector() {
  listenForReleases(false);
  // The last flag's tween ends in a callback that holds a bare this, so it must not run on after
  // the selector.
  for (auto& flag : _flags) rt::Tween::killTweensOf(flag.get());
}

void LanguageSelector::setDispatcher(rt::EventDispatcher* dispatcher) {
  _dispatcher = dispatcher ? dispatcher->weak_from_this() : std::weak_ptr<rt::EventDispatcher>();
}

void LanguageSelector::setShow(bool value) {
  _show = value;
  // tweenTo is a copy, so the start and end points have to be set before this call.
  tweenTo = value ? end : start;
}

void LanguageSelector::startPosition(double x, double y, bool moveTo) {
  // Fractions are cut towards zero: 10.7 becomes 10 and -10.7 becomes -10.
  start = {std::trunc(x), std::trunc(y)};
  if (moveTo) {
    setX(start.x);
    setY(start.y);
  }
}

void LanguageSelector::endPosition(double x, double y) { end = {std::trunc(x), std::trunc(y)}; }

void LanguageSelector::init(bool showBG) {
  if (auto bg = getChildByName("bg")) bg->setVisible(showBG);
  _langBtn = getChild<CoreTapButton>("lang_btn");
  _langClip = clipOf(_langBtn);
  if (_langClip) _langClip->stop();
  _open = false;
  _selected = LanguageModel::getInstance().language->locale();
  showLocale(_langClip, _selected);
  if (_langBtn) {
    _langBtn->onTapFunction = [this](CoreTapButton&) { onMainPress(); };
    _langBtn->gotoAndStop(2);
  }
}

void LanguageSelector::onMainPress() {
  if (_busy) return;
  if (_open) {
    fold();
  } else {
    unfold();
  }
}

void LanguageSelector::unfold() {
  _open = true;
  _busy = true;
  listenForReleases(true);
  if (!_container) {
    _container = std::make_shared<rt::Sprite>();
    if (_langBtn) {
      _container->setX(_langBtn->x());
      _container->setY(_langBtn->y());
    }
    // Index 0 puts the flags behind the main button, from where they slide out. Each new flag also
    // goes beneath the earlier ones, so the first lies on top.
    addChildAt(_container, 0);
    for (int i = 0; i < LanguageModel::languagesCount - 1; ++i) {
      auto flag = flagFactory ? flagFactory() : nullptr;
      if (!flag) flag = std::make_shared<CoreTapButton>();
      flag->id = i;
      flag->onTapFunction = [this](CoreTapButton& f) { onFlagPress(f); };
      if (auto clip = clipOf(flag)) clip->stop();
      _container->addChildAt(flag, 0);
      _flags.push_back(flag);
    }
  }
  // The current language is left out and the rest keep the model's order: with A, B and C and B
  // current, flag 0 shows A and flag 1 shows C.
  _locales.clear();
  for (const std::string& locale : LanguageModel::getInstance().locales()) {
    if (locale != _selected) _locales.push_back(locale);
  }
  _container->setVisible(true);
  setContainerInput(false);

  // Neighbouring flags overlap by 5 units. With a button 60 high the step is 55, so flag 0 stops
  // at -55 and flag 3 at -220.
  const double step = (_langBtn ? _langBtn->height() : 0) - 5;
  for (size_t i = 0; i < _flags.size(); ++i) {
    auto& flag = _flags[i];
    flag->setY(0);
    flag->gotoAndStop(1);
    if (i < _locales.size()) showLocale(clipOf(flag), _locales[i]);
    rt::TweenOptions options;
    // The last flag has the longest tween, 0.55 s for the fourth against 0.25 s for the first, so
    // its end means that the whole column stands.
    if (i + 1 == _flags.size()) {
      options.onComplete = [this] {
        setContainerInput(true);
        _busy = false;
      };
    }
    rt::DisplayTween::to(*flag, 0.25 + 0.1 * double(i), {{"y", -step * double(i + 1)}}, options);
  }
}

void LanguageSelector::onFlagPress(CoreTapButton& flag) {
  flag.gotoAndStop(2);
  const size_t index = static_cast<size_t>(flag.id);
  // An id beyond the list changes no language, but the events still go out and the column still
  // folds.
  if (index < _locales.size()) {
    _selected = _locales[index];
    showLocale(_langClip, _selected);
    // The model is switched before the event, so listeners that read it find the new locale.
    LanguageModel::getInstance().setLocale(_selected);
  }
  if (auto hub = _dispatcher.lock()) {
    hub->dispatchEvent(GameEvent(GameEvent::LANGUAGE_CHANGED));
    hub->dispatchEvent(
        GameSoundEvent(GameSoundEvent::PLAY_SOUND, "przycisk", SoundGroupNames::DEFAULT_GROUP));
  }
  // The delay leaves the chosen look visible for a moment before the flags move.
  fold(0.25);
}

void LanguageSelector::fold(double delay) {
  _open = false;
  _busy = true;
  listenForReleases(false);
  // Nothing has been unfolded yet, so no tween would come to clear _busy.
  if (!_container) {
    _busy = false;
    return;
  }
  _container->setVisible(true);
  setContainerInput(false);
  for (size_t i = 0; i < _flags.size(); ++i) {
    rt::TweenOptions options;
    // Flags leave 0.05 s apart and the last one finishes the fold: with four flags and a delay of
    // 0.25 that is after 0.65 s.
    options.delay = delay + 0.05 * double(i);
    if (i + 1 == _flags.size()) {
      options.onComplete = [this] {
        setContainerInput(true);
        if (_container) _container->setVisible(false);
        _busy = false;
      };
    }
    rt::DisplayTween::to(*_flags[i], 0.25, {{"y", 0.0}}, options);
  }
}

void LanguageSelector::onStageRelease(rt::Event&) {
  // A tap on the main button may reach both this and onMainPress(). Whichever runs first clears
  // _open and sets _busy, so the column folds once.
  if (_open) fold();
}

void LanguageSelector::listenForReleases(bool on) {
  // The stage and event name are remembered from when the listener was added, so removal works
  // even if the selector has left the stage. Removing first also keeps repeated calls to a single
  // listener.
  if (auto previous = _releaseStage.lock()) {
    previous->removeEventListener(_releaseType, this, &LanguageSelector::onStageRelease);
  }
  _releaseStage.reset();
  if (on && stage()) {
    _releaseType = InteractiveParams::UP;
    stage()->addEventListener(_releaseType, this, &LanguageSelector::onStageRelease);
    _releaseStage = stage()->weak_from_this();
  }
}

void LanguageSelector::setContainerInput(bool on) {
  if (!_container) return;
  _container->setMouseEnabled(on);
  _container->setMouseChildren(on);
}

void LanguageSelector::dispose() {
  listenForReleases(false);
  if (_container) {
    _container->removeChildren();
    if (_container->parent()) _container->parent()->removeChild(_container.get());
    // With no container, a later init() and unfolding build the flags afresh.
    _container = nullptr;
  }
  for (auto& flag : _flags) {
    rt::Tween::killTweensOf(flag.get());
    flag->dispose();
  }
  _flags.clear();
  _locales.clear();
  _langClip = nullptr;
  if (_langBtn) _langBtn->onTapFunction = nullptr;
  _langBtn = nullptr;
  _selected.clear();
  _busy = false;
  _open = false;
}
