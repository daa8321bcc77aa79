/*
 * Pairs an external screen's event type with the screen's number, so that one listener can tell
 * the screens apart.
 */
#pragma once

#include <string>

#include "runtime/events/Event.h"

class ExternalScreenEvent : public rt::Event {
 public:
  static constexpr const char* SHOW_SCREEN = "showScreen";
  static constexpr const char* VISIBLE = "exVisible";
  static constexpr const char* HIDDEN = "exHidden";

  explicit ExternalScreenEvent(std::string type, int screenID = -1);

  // ExternalScreen::CREDITS or SHOWCASE; -1 when not given.
  int screenID;
};
