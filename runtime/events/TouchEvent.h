/*
 * Carries the data of one touch to the listeners in public fields. The constructor takes the touch
 * point and its stage position; the local coordinates and the related object start at 0 and null,
 * so a sender that needs them sets them afterwards.
 */
#pragma once

// Payload of the touch events, with the touch point id. Coordinates as in MouseEvent.

#include <string>
#include <utility>

#include "runtime/events/Event.h"

namespace rt {

class DisplayObject;

class TouchEvent : public Event {
 public:
  static constexpr const char* TOUCH_BEGIN = "touchBegin";
  static constexpr const char* TOUCH_END = "touchEnd";
  static constexpr const char* TOUCH_TAP = "touchTap";
  static constexpr const char* TOUCH_MOVE = "touchMove";
  static constexpr const char* TOUCH_ROLL_OUT = "touchRollOut";
  static constexpr const char* TOUCH_ROLL_OVER = "touchRollOver";
  static constexpr const char* TOUCH_OUT = "touchOut";
  static constexpr const char* TOUCH_OVER = "touchOver";

  explicit TouchEvent(std::string type, bool bubbles = true, bool cancelable = false,
                      int touchPointID = 0, bool isPrimaryTouchPoint = false, double stageX = 0,
                      double stageY = 0)
      : Event(std::move(type), bubbles, cancelable),
        touchPointID(touchPointID),
        isPrimaryTouchPoint(isPrimaryTouchPoint),
        stageX(stageX),
        stageY(stageY) {}

  int touchPointID = 0;
  bool isPrimaryTouchPoint = false;
  double stageX = 0;
  double stageY = 0;
  double localX = 0;
  double localY = 0;
  // Plain pointer, null unless set: the event does not own the object or keep it alive.
  DisplayObject* relatedObject = nullptr;
};

}  // namespace rt
