#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "runtime/events/Event.h"

namespace rt {

// The events of the expansion-file service (ExpansionFiles).
//   "connected"      the service is reachable; nothing else set
//   "state changed"  state() and stateName() are the new state
//   "progress"       bytes done and total, speed, and the estimated time left
//   "complete"       every file is delivered
class ExpansionEvent : public Event {
 public:
  static constexpr const char* CONNECTED = "connected";
  static constexpr const char* STATE_CHANGED = "state changed";
  static constexpr const char* PROGRESS = "progress";
  static constexpr const char* COMPLETE = "complete";

  enum class State { Idle = 1, Connecting = 3, Downloading = 4, Completed = 5, Failed = 19 };

  explicit ExpansionEvent(std::string type) : Event(std::move(type)) {}

  State state = State::Idle;
  std::string stateName() const;
  std::string reason;  // why, for State::Failed

  std::int64_t bytesDone = 0;
  std::int64_t bytesTotal = 0;
  double speedBytesPerSecond = 0;
  double timeRemainingMs = 0;  // 0 when not yet known
};

}  // namespace rt
