/*
 * Turns an expansion event's state into a fixed lowercase word, or "unknown" for a value that
 * matches no enumerator.
 */
#include "runtime/storage/ExpansionEvent.h"

namespace rt {

std::string ExpansionEvent::stateName() const {
  switch (state) {
    case State::Idle:
      return "idle";
    case State::Connecting:
      return "connecting";
    case State::Downloading:
      return "downloading";
    case State::Completed:
      return "completed";
    case State::Failed:
      return "failed";
  }
  return "unknown";
}

}  // namespace rt
