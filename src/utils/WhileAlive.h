#pragma once

#include <memory>
#include <utility>

// "Later, if the owner still lives": the call runs fn with its arguments only while the owner
// (a class's lifetime token) lives, and does nothing once it is gone. Work handed to the next
// frame, a timer, a tween or a load takes one, since it may come after its owner went.
template <class Owner, class Fn>
auto whileAlive(std::weak_ptr<Owner> owner, Fn fn) {
  return [owner = std::move(owner), fn = std::move(fn)](auto&&... args) mutable {
    if (!owner.expired()) fn(std::forward<decltype(args)>(args)...);
  };
}

template <class Owner, class Fn>
auto whileAlive(const std::shared_ptr<Owner>& owner, Fn fn) {
  return whileAlive(std::weak_ptr<Owner>(owner), std::move(fn));
}
