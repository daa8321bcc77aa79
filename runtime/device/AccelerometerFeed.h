#pragma once

#include "runtime/device/Accelerometer.h"

namespace rt {

// An accelerometer fed by tests: it is supported when told so, and a pushed sample is
// dispatched at once.
class AccelerometerFeed : public Accelerometer {
 public:
  explicit AccelerometerFeed(bool supported = false) : _supported(supported) {}

  bool isSupported() const override { return _supported; }
  void setSupported(bool supported) { _supported = supported; }
  void setRequestedUpdateInterval(double ms) override { _interval = ms; }
  double requestedUpdateInterval() const override { return _interval; }

  // Dispatches an "update" with these accelerations in g (nothing when not supported).
  void push(double x, double y, double z, double timestamp = 0);

 private:
  bool _supported;
  double _interval = kDefaultIntervalMs;
};

}  // namespace rt
