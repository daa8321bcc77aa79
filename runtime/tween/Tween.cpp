#include "runtime/tween/Tween.h"

#include <algorithm>
#include <utility>

#include "runtime/events/Clock.h"

namespace rt {

namespace {

// After the timers (order -100), so that a tween started by a timer takes its first step in
// the next run, like one started by input.
constexpr int kTweenHookOrder = 10;

std::vector<Tween::Ptr>& liveTweens() {
  static std::vector<Tween::Ptr> list;
  return list;
}

}  // namespace

Tween::Tween(const void* target, double duration, std::vector<TweenProperty> properties,
             TweenOptions options, double createdMs)
    : _target(target),
      _duration(duration > 0.0 ? duration : 0.0),
      _options(std::move(options)),
      _startMs(createdMs + (_options.delay > 0.0 ? _options.delay * 1000.0 : 0.0)) {
  if (!_options.ease) _options.ease = Ease::defaultEase();
  _channels.reserve(properties.size());
  for (auto& p : properties) _channels.push_back(Channel{std::move(p), 0.0, true});
}

Tween::Ptr Tween::to(const void* target, double duration, std::vector<TweenProperty> properties,
                     TweenOptions options) {
  static const int hook = addBetweenFramesHook(&Tween::advanceAll, kTweenHookOrder);
  (void)hook;
  auto tween = std::make_shared<Tween>(target, duration, std::move(properties), std::move(options),
                                       clock().nowMs());
  liveTweens().push_back(tween);
  return tween;
}

void Tween::advanceAll(double nowMs) {
  // Tweens made during this run take their first step in the next one.
  const std::vector<Ptr> running = liveTweens();
  // Every tween that starts now reads its start values (and takes its properties over)
  // before any tween moves, so that it starts from where the last frame showed them.
  for (const auto& t : running) {
    if (!t->_started && !t->ended() && nowMs >= t->_startMs) t->begin();
  }
  for (const auto& t : running) t->step(nowMs);

  auto& list = liveTweens();
  std::vector<Ptr> gone;
  for (auto& t : list) {
    if (t->ended()) gone.push_back(std::move(t));
  }
  list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
  // Only now, with the list in order again: what the callbacks held may start tweens when
  // it goes away.
  for (auto& t : gone) t->clearCallbacks();
}

void Tween::step(double nowMs) {
  if (ended() || nowMs < _startMs) return;
  if (!_started) begin();
  const double durationMs = _duration * 1000.0;
  const double progress = durationMs <= 0.0 ? 1.0 : std::min(1.0, (nowMs - _startMs) / durationMs);
  const bool last = progress >= 1.0;
  const double share = last ? 1.0 : _options.ease(progress);
  // Indexed: a setter may kill this tween, but nothing resizes the channels.
  for (std::size_t i = 0; i < _channels.size(); ++i) {
    const Channel& c = _channels[i];
    if (!c.active || !c.property.set) continue;
    c.property.set(last ? c.property.end : c.from + (c.property.end - c.from) * share);
    if (_killed) return;
  }
  if (_options.onUpdate) {
    _options.onUpdate();
    if (_killed) return;
  }
  if (last) end(true);
}

void Tween::begin() {
  _started = true;
  for (auto& c : _channels) {
    if (c.property.start) {
      c.from = *c.property.start;
    } else if (c.property.get) {
      c.from = c.property.get();
    } else {
      c.from = c.property.end;
    }
  }
  if (_options.overwrite != Overwrite::Auto || _target == nullptr) return;
  // Indexed and by value: a kill's observers may start tweens.
  for (std::size_t i = 0; i < liveTweens().size(); ++i) {
    const Ptr other = liveTweens()[i];
    if (other.get() == this || other->_target != _target || !other->_started || other->ended()) {
      continue;
    }
    bool left = true;
    for (const auto& c : _channels) left = other->release(c.property.name) && left;
    if (!left) other->kill();
  }
}

bool Tween::release(const std::string& name) {
  bool left = false;
  for (auto& c : _channels) {
    if (c.active && c.property.name == name) c.active = false;
    left = left || c.active;
  }
  return left;
}

void Tween::end(bool completed) {
  if (ended()) return;
  if (completed) {
    _completed = true;
    if (_options.onComplete) _options.onComplete();
  } else {
    _killed = true;
  }
  auto observers = std::move(_endObservers);
  _endObservers.clear();
  for (auto& o : observers) o(completed);
}

void Tween::kill() { end(false); }

void Tween::addEndObserver(std::function<void(bool)> observer) {
  if (ended()) {
    observer(_completed);
    return;
  }
  _endObservers.push_back(std::move(observer));
}

void Tween::clearCallbacks() {
  TweenOptions dropped = std::move(_options);
  _options = TweenOptions{};
  std::vector<Channel> channels = std::move(_channels);
  _channels.clear();
}

void Tween::killTweensOf(const void* target) {
  if (target == nullptr) return;
  // A completion run by a kill could add tweens; go over a copy.
  const std::vector<Ptr> list = liveTweens();
  for (const auto& t : list) {
    if (t->_target == target) t->kill();
  }
}

bool Tween::isTweening(const void* target) {
  if (target == nullptr) return false;
  return std::any_of(liveTweens().begin(), liveTweens().end(),
                     [&](const Ptr& t) { return t->_target == target && !t->ended(); });
}

std::size_t Tween::liveCount() {
  return static_cast<std::size_t>(std::count_if(liveTweens().begin(), liveTweens().end(),
                                                [](const Ptr& t) { return !t->ended(); }));
}

void Tween::killAll() {
  const std::vector<Ptr> list = liveTweens();
  for (const auto& t : list) t->kill();
}

}  // namespace rt
