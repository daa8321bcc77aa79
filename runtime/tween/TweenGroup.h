#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "runtime/tween/Tween.h"

namespace rt {

// Tweens that run side by side and end together: the group's completion runs once, right
// after the completion of the last member to finish. A killed member (by its handle, by
// killTweensOf, or taken over by a newer tween) ends the group without its completion;
// so does kill(), which also kills the members still running.
class TweenGroup {
 public:
  using Ptr = std::shared_ptr<TweenGroup>;

  // An empty group completes at the next between-frames run.
  static Ptr parallel(std::vector<Tween::Ptr> tweens, std::function<void()> onComplete);

  void kill();
  bool completed() const { return _completed; }
  bool killed() const { return _killed; }
  bool ended() const { return _completed || _killed; }
  const std::vector<Tween::Ptr>& tweens() const { return _tweens; }

  TweenGroup() = default;
  TweenGroup(const TweenGroup&) = delete;
  TweenGroup& operator=(const TweenGroup&) = delete;

 private:
  void memberEnded(bool completed);

  std::vector<Tween::Ptr> _tweens;
  std::function<void()> _onComplete;
  std::size_t _waiting = 0;
  bool _completed = false;
  bool _killed = false;
};

}  // namespace rt
