#pragma once

#include <memory>

#include "runtime/events/EventDispatcher.h"

namespace rt {

// The accelerometer: dispatches AccelerometerEvent "update" on the main thread, between
// frames, at about the requested interval. A machine without one (a desktop) reports
// isSupported() false and never sends a sample.
class Accelerometer : public EventDispatcher {
 public:
  static constexpr double kDefaultIntervalMs = 100.0;

  virtual bool isSupported() const = 0;
  virtual void setRequestedUpdateInterval(double ms) = 0;
  virtual double requestedUpdateInterval() const = 0;

  // The accelerometer in force: an AccelerometerFeed that is not supported (a desktop) until
  // the program installs the sensor one on a machine that has a sensor. nullptr puts a fresh
  // feed back.
  static Accelerometer& instance();
  static void setInstance(std::shared_ptr<Accelerometer> accelerometer);
};

}  // namespace rt
