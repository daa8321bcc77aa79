/*
 * Keeps the accelerometer in force in one static slot, filled on first use; listeners added to the
 * old one are not carried over to its replacement.
 */
#include "runtime/device/Accelerometer.h"

#include "runtime/device/AccelerometerFeed.h"

namespace rt {

namespace {
std::shared_ptr<Accelerometer>& slot() {
  static std::shared_ptr<Accelerometer> s = std::make_shared<AccelerometerFeed>();
  return s;
}
}  // namespace

Accelerometer& Accelerometer::instance() { return *slot(); }

void Accelerometer::setInstance(std::shared_ptr<Accelerometer> accelerometer) {
  slot() = accelerometer ? std::move(accelerometer) : std::make_shared<AccelerometerFeed>();
}

}  // namespace rt
