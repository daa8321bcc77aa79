#pragma once

// Payload of the mouse events (and of the first touch point in touch mode). The stage fills the
// stage coordinates; localX/localY are in the coordinates of the current target and follow it as
// the event travels.

#include <string>
#include <utility>

#include "runtime/events/Event.h"

namespace rt {

class DisplayObject;

class MouseEvent : public Event {
 public:
  static constexpr const char* MOUSE_DOWN = "mouseDown";
  static constexpr const char* MOUSE_UP = "mouseUp";
  static constexpr const char* CLICK = "click";
  static constexpr const char* MOUSE_MOVE = "mouseMove";
  static constexpr const char* ROLL_OUT = "rollOut";
  static constexpr const char* ROLL_OVER = "rollOver";
  static constexpr const char* MOUSE_OUT = "mouseOut";
  static constexpr const char* MOUSE_OVER = "mouseOver";

  explicit MouseEvent(std::string type, bool bubbles = true, bool cancelable = false,
                      double stageX = 0, double stageY = 0)
      : Event(std::move(type), bubbles, cancelable), stageX(stageX), stageY(stageY) {}

  double stageX = 0;
  double stageY = 0;
  double localX = 0;
  double localY = 0;
  bool buttonDown = false;
  // For roll-out and roll-over: the object the pointer went to or came from (may be null).
  DisplayObject* relatedObject = nullptr;
};

}  // namespace rt
