#pragma once

#include <string>
#include <utility>

#include "runtime/events/Event.h"

namespace rt {

// One accelerometer sample in g (9.81 m/s²), along the axes of the screen as it is shown:
// x from its left to its right edge, y from its bottom to its top edge, z out of the screen.
class AccelerometerEvent : public Event {
 public:
  static constexpr const char* UPDATE = "update";

  explicit AccelerometerEvent(std::string type, double timestamp = 0, double x = 0, double y = 0,
                              double z = 0)
      : Event(std::move(type)),
        timestamp(timestamp),
        accelerationX(x),
        accelerationY(y),
        accelerationZ(z) {}

  double timestamp = 0;  // ms since the sensor was opened
  double accelerationX = 0;
  double accelerationY = 0;
  double accelerationZ = 0;
};

}  // namespace rt
