#pragma once

#include <string>

// The pointer event names every button, panel and overlay listens for, in mouse or touch mode.
class InteractiveParams {
 public:
  static inline std::string TAP = "click";
  static inline std::string DOWN = "mouseDown";
  static inline std::string UP = "mouseUp";
  static inline std::string ROLL_OUT = "rollOut";
  static inline std::string MOVE = "mouseMove";

  static bool touchEnabled() { return _touchEnabled; }
  static void setTouchEnabled(bool value);

 private:
  static inline bool _touchEnabled = false;
};
