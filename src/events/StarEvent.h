#pragma once

#include <string>

#include "runtime/events/Event.h"

class StarEvent : public rt::Event {
 public:
  static constexpr const char* STAR_SELECTED = "starSelected";
  static constexpr const char* RESET_STARS = "resetStars";

  explicit StarEvent(std::string type, int id = -1);

  // The star's number on the current page.
  int id;
};
