#pragma once

#include <string>
#include <utility>

#include "runtime/events/Event.h"

namespace rt {

// The answer of a native dialog (Dialogs): "dialogClosed" with the chosen button's index as
// text ("0", "1", ...), or "dialogCancelled" when it was dismissed without a choice.
class DialogEvent : public Event {
 public:
  static constexpr const char* CLOSED = "dialogClosed";
  static constexpr const char* CANCELLED = "dialogCancelled";

  DialogEvent(std::string type, int dialogId, std::string index = {})
      : Event(std::move(type)), _id(dialogId), _index(std::move(index)) {}

  int dialogId() const { return _id; }
  const std::string& index() const { return _index; }

 private:
  int _id;
  std::string _index;
};

}  // namespace rt
