#pragma once

#include <string>

#include "runtime/events/Event.h"

class CoreTapButton;

// A tap button's press ("down") or release ("up"), bubbling up the display tree from the
// button; never put on the hub.
class GameButtonEvent : public rt::Event {
 public:
  static constexpr const char* BUTTON_CLICKED = "GameButtonEvent.BUTTON_CLICKED";

  explicit GameButtonEvent(CoreTapButton* button, std::string type = BUTTON_CLICKED,
                           bool bubbles = true, std::string id = "");

  CoreTapButton* button;
  std::string id;
};
