#include "runtime/tween/TweenGroup.h"

#include <utility>

namespace rt {

TweenGroup::Ptr TweenGroup::parallel(std::vector<Tween::Ptr> tweens,
                                     std::function<void()> onComplete) {
  auto group = std::make_shared<TweenGroup>();
  group->_onComplete = std::move(onComplete);
  for (auto& t : tweens) {
    if (t) group->_tweens.push_back(std::move(t));
  }
  if (group->_tweens.empty()) {
    // Completes through the engine like any tween, so never inside this call.
    group->_tweens.push_back(Tween::to(nullptr, 0.0, {}));
  }
  group->_waiting = group->_tweens.size();
  // The members' observers keep the group alive until it ends; ending lets go of them.
  const std::vector<Tween::Ptr> members = group->_tweens;
  for (const auto& t : members) {
    t->addEndObserver([group](bool completed) { group->memberEnded(completed); });
  }
  return group;
}

void TweenGroup::memberEnded(bool completed) {
  if (ended()) return;
  if (!completed) {
    kill();
    return;
  }
  if (--_waiting > 0) return;
  _completed = true;
  auto onComplete = std::move(_onComplete);
  _onComplete = nullptr;
  if (onComplete) onComplete();
}

void TweenGroup::kill() {
  if (ended()) return;
  _killed = true;
  _onComplete = nullptr;
  const std::vector<Tween::Ptr> members = _tweens;
  for (const auto& t : members) t->kill();
}

}  // namespace rt
