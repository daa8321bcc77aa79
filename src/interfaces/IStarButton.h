#pragma once

#include <functional>

// A collectable star: hide() plays its disappearing animation, after which the button calls the
// function set with setOnHiddenFunction.
class IStarButton {
 public:
  virtual ~IStarButton() = default;
  virtual void hide() = 0;
  virtual void setOnHiddenFunction(std::function<void()> fn) = 0;
};
