/*
 * Turns a pushed sample into an event that lives on the stack only during its dispatch.
 */
#include "runtime/device/AccelerometerFeed.h"

#include "runtime/device/AccelerometerEvent.h"

namespace rt {

void AccelerometerFeed::push(double x, double y, double z, double timestamp) {
  if (!_supported) return;
  AccelerometerEvent e(AccelerometerEvent::UPDATE, timestamp, x, y, z);
  dispatchEvent(e);
}

}  // namespace rt
