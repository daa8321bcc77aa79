#pragma once

#include <array>
#include <memory>
#include <string>

#include "runtime/device/Accelerometer.h"

namespace rt {

// The device's accelerometer through SDL's sensor interface. Samples are read between
// frames at the requested interval and turned to the axes of the screen as shown.
class SdlAccelerometer : public Accelerometer {
 public:
  // Gives null, with the reason in `error`, when the machine has no accelerometer.
  static std::shared_ptr<SdlAccelerometer> open(std::string* error = nullptr);
  ~SdlAccelerometer() override;

  bool isSupported() const override { return true; }
  void setRequestedUpdateInterval(double ms) override;
  double requestedUpdateInterval() const override { return _interval; }

  // Device axes (m/s², the natural orientation's axes) to screen axes in g, for a screen shown
  // as SDL's display orientation `orientation` says (an SDL_DisplayOrientation value).
  static std::array<double, 3> toScreenAxes(const float device[3], int orientation);

 private:
  struct Impl;
  explicit SdlAccelerometer(std::unique_ptr<Impl> impl);
  void sample(double nowMs);

  std::unique_ptr<Impl> _impl;
  double _interval = kDefaultIntervalMs;
  double _last = -1e300;
  int _hook = 0;
};

}  // namespace rt
