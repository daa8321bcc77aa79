/*
 * Keeps one process-wide accelerometer in a function-local static, built as an AccelerometerFeed
 * on first use; a null replacement is ignored, so accelerometer() has an object to dereference.
 */
#include "runtime/platform/Accelerometer.h"

#include "runtime/platform/AccelerometerFeed.h"

namespace rt {

namespace {
std::shared_ptr<Accelerometer>& slot() {
  static std::shared_ptr<Accelerometer> s = std::make_shared<AccelerometerFeed>();
  return s;
}
}  // namespace

Accelerometer& accelerometer() { return *slot(); }

void setAccelerometer(std::shared_ptr<Accelerometer> accelerometer) {
  if (accelerometer) slot() = std::move(accelerometer);
}

}  // namespace rt
