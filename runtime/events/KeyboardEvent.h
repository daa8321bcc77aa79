#pragma once

// Payload of the key events: the key code (the classic desktop codes) and the character code.

#include <cstdint>
#include <string>
#include <utility>

#include "runtime/events/Event.h"

namespace rt {

class KeyboardEvent : public Event {
 public:
  static constexpr const char* KEY_DOWN = "keyDown";
  static constexpr const char* KEY_UP = "keyUp";

  static constexpr uint32_t BACKSPACE = 8;
  static constexpr uint32_t ENTER = 13;
  static constexpr uint32_t ESCAPE = 27;
  static constexpr uint32_t SPACE = 32;
  static constexpr uint32_t LEFT = 37;
  static constexpr uint32_t UP = 38;
  static constexpr uint32_t RIGHT = 39;
  static constexpr uint32_t DOWN = 40;
  // The device's back key (phones); a window maps it from its own back or escape key.
  static constexpr uint32_t BACK = 0x01000016;

  explicit KeyboardEvent(std::string type, uint32_t keyCode = 0, uint32_t charCode = 0,
                         bool bubbles = true, bool cancelable = true)
      : Event(std::move(type), bubbles, cancelable), keyCode(keyCode), charCode(charCode) {}

  uint32_t keyCode = 0;
  uint32_t charCode = 0;
  bool shiftKey = false;
  bool ctrlKey = false;
  bool altKey = false;
};

}  // namespace rt
