#pragma once

#include <string>
#include <utility>

#include "runtime/events/Event.h"

namespace rt {

// The events of the platform services that carry a text: an error message, a dialog's answer
// (see the services for what each type carries).
class PlatformEvent : public Event {
 public:
  static constexpr const char* ERROR = "error";

  PlatformEvent(std::string type, std::string text = {})
      : Event(std::move(type)), _text(std::move(text)) {}

  const std::string& text() const { return _text; }

 private:
  std::string _text;
};

}  // namespace rt
