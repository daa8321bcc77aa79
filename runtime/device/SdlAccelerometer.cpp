/*
 * Opens an accelerometer through SDL and turns its readings into update events. open() starts the
 * sensor subsystem and installs a between-frames hook that calls sample(), which limits the rate,
 * reads the sensor and dispatches the result of toScreenAxes(). The destructor takes the hook, the
 * sensor and the subsystem down in that order.
 */
#include "runtime/device/SdlAccelerometer.h"

#include <SDL.h>

#include <algorithm>

#include "runtime/device/AccelerometerEvent.h"
#include "runtime/events/Clock.h"

namespace rt {

struct SdlAccelerometer::Impl {
  SDL_Sensor* sensor = nullptr;
  double openedAt = 0;
};

std::shared_ptr<SdlAccelerometer> SdlAccelerometer::open(std::string* error) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<SdlAccelerometer> {
    if (error) *error = why;
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) {
    return fail(std::string("no sensors: ") + SDL_GetError());
  }
  SDL_Sensor* sensor = nullptr;
  // An accelerometer that fails to open leaves sensor null, so the search goes on to the next
  // device.
  for (int i = 0; i < SDL_NumSensors() && !sensor; ++i) {
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) sensor = SDL_SensorOpen(i);
  }
  if (!sensor) {
    // SDL counts subsystem starts, so this exit must give back the one made above.
    SDL_QuitSubSystem(SDL_INIT_SENSOR);
    return fail("no accelerometer");
  }
  auto impl = std::make_unique<Impl>();
  impl->sensor = sensor;
  impl->openedAt = clock().nowMs();
  auto out = std::shared_ptr<SdlAccelerometer>(new SdlAccelerometer(std::move(impl)));
  // The hook gets a plain pointer because a captured shared_ptr would keep the object alive for as
  // long as the hook exists. The destructor removes the hook before anything else goes.
  SdlAccelerometer* raw = out.get();
  out->_hook = addBetweenFramesHook([raw](double now) { raw->sample(now); });
  return out;
}

SdlAccelerometer::SdlAccelerometer(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

SdlAccelerometer::~SdlAccelerometer() {
  removeBetweenFramesHook(_hook);
  SDL_SensorClose(_impl->sensor);
  SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

void SdlAccelerometer::setRequestedUpdateInterval(double ms) { _interval = std::max(1.0, ms); }

// Resting with its right edge up, a device reads {9.80665, 0, 0}; x becomes 1 and the landscape
// case gives {0, 1, 0}, up on the screen.
std::array<double, 3> SdlAccelerometer::toScreenAxes(const float d[3], int orientation) {
  const double g = SDL_STANDARD_GRAVITY;
  const double x = d[0] / g, y = d[1] / g, z = d[2] / g;
  switch (orientation) {
    case SDL_ORIENTATION_LANDSCAPE:  // the device's right edge up
      return {-y, x, z};
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED:  // its left edge up
      return {y, -x, z};
    case SDL_ORIENTATION_PORTRAIT_FLIPPED:
      return {-x, -y, z};
    default:
      return {x, y, z};
  }
}

// _last starts far in the past, so the first call passes. It is updated before the read, so a
// failed read waits a full interval too.
void SdlAccelerometer::sample(double nowMs) {
  if (nowMs - _last < _interval) return;
  _last = nowMs;
  SDL_SensorUpdate();
  float data[3] = {0, 0, 0};
  if (SDL_SensorGetData(_impl->sensor, data, 3) != 0) return;
  const auto a = toScreenAxes(data, SDL_GetDisplayOrientation(0));
  AccelerometerEvent e(AccelerometerEvent::UPDATE, nowMs - _impl->openedAt, a[0], a[1], a[2]);
  dispatchEvent(e);
}

}  // namespace rt
