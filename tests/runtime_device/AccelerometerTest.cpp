/*
 * Checks how gravity readings become screen axes, how a feed passes samples to its listeners, and
 * what opening a sensor reports on a machine that has none.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "runtime/device/AccelerometerEvent.h"
#include "runtime/device/AccelerometerFeed.h"
#include "runtime/device/SdlAccelerometer.h"

namespace {

TEST(Accelerometer, DeviceAxesTurnWithTheScreen) {
  const float g = SDL_STANDARD_GRAVITY;
  const float device[3] = {0.5f * g, -0.25f * g, 1.0f * g};
  struct Case {
    int orientation;
    std::array<double, 3> screen;
  } cases[] = {
      {SDL_ORIENTATION_PORTRAIT, {0.5, -0.25, 1}},
      {SDL_ORIENTATION_UNKNOWN, {0.5, -0.25, 1}},
      {SDL_ORIENTATION_LANDSCAPE, {0.25, 0.5, 1}},
      {SDL_ORIENTATION_LANDSCAPE_FLIPPED, {-0.25, -0.5, 1}},
      {SDL_ORIENTATION_PORTRAIT_FLIPPED, {-0.5, 0.25, 1}},
  };
  // Landscape gives x = -deviceY and y = deviceX, so (0.5, -0.25) becomes (0.25, 0.5); flipped
  // landscape negates both of those. Unknown counts as portrait, and z never changes. Results are
  // in units of g, hence the division by standard gravity.
  for (const auto& c : cases) {
    const auto a = rt::SdlAccelerometer::toScreenAxes(device, c.orientation);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], c.screen[i], 1e-6) << c.orientation << " " << i;
  }
}

TEST(Accelerometer, FeedSendsSamplesOnlyWhenSupported) {
  auto feed = std::make_shared<rt::AccelerometerFeed>();
  std::string got;
  feed->addEventListener(rt::AccelerometerEvent::UPDATE, [&](rt::Event& e) {
    auto* a = e.as<rt::AccelerometerEvent>();
    got += std::to_string(a->accelerationX) + "," + std::to_string(a->accelerationZ) + ";";
  });
  // A sample pushed before support is set is dropped, not queued: the string checked after the
  // second push holds one sample, not two.
  feed->push(0.3, 0, 1);
  EXPECT_EQ(got, "");
  feed->setSupported(true);
  feed->setRequestedUpdateInterval(33.3);
  feed->push(0.3, 0, 1);
  EXPECT_EQ(got, "0.300000,1.000000;");
  EXPECT_DOUBLE_EQ(feed->requestedUpdateInterval(), 33.3);
}

TEST(Accelerometer, DesktopWithoutSensorHasNone) {
  SDL_InitSubSystem(SDL_INIT_SENSOR);
  const int sensors = SDL_NumSensors();
  // The count is taken and the subsystem released first, so open() has to start it for itself.
  SDL_QuitSubSystem(SDL_INIT_SENSOR);
  if (sensors > 0) GTEST_SKIP() << "this machine has sensors";
  std::string error;
  EXPECT_FALSE(rt::SdlAccelerometer::open(&error));
  EXPECT_EQ(error, "no accelerometer");
}

}  // namespace
