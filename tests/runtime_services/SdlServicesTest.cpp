/*
 * Installs the real SDL services without a screen or sound card and checks which implementations
 * sit behind the global accessors afterwards. The driver variables must be set before the install,
 * since SDL reads them when it starts its subsystems. Both tests uninstall at the end because the
 * services are shared by the whole process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "runtime/audio/RecordingSoundService.h"
#include "runtime/audio/SdlSoundService.h"
#include "runtime/base/Log.h"
#include "runtime/device/Accelerometer.h"
#include "runtime/events/Clock.h"
#include "runtime/services/SdlServices.h"

namespace {

TEST(SdlServices, InstallOpensTheWindowAndTheMixerAndUninstallPutsTestOnesBack) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  rt::SdlServiceOptions options;
  options.window.width = 640;
  options.window.height = 480;
  std::string error;
  auto window = rt::installSdlServices(options, &error);
  ASSERT_TRUE(window) << error;
  EXPECT_NE(dynamic_cast<rt::SteadyClock*>(&rt::clock()), nullptr);
  EXPECT_NE(dynamic_cast<rt::SdlSoundService*>(&rt::SoundService::instance()), nullptr);
  // The window handle is a local, released only when the test returns, so the services go first.
  rt::uninstallSdlServices();
  EXPECT_NE(dynamic_cast<rt::RecordingSoundService*>(&rt::SoundService::instance()), nullptr);
  EXPECT_FALSE(rt::Accelerometer::instance().isSupported());
  rt::setClock(std::make_shared<rt::ManualClock>());
}

TEST(SdlServices, NoAudioDeviceLeavesTheBookSilentButRunning) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  rt::SdlServiceOptions options;
  options.window.width = 640;
  options.window.height = 480;
  rt::ScopedLogCapture log;
  auto window = rt::installSdlServices(options);
  ASSERT_TRUE(window);
  EXPECT_TRUE(log.contains("the book plays silently"));
  // A failed mixer leaves the same kind of recording service that uninstall puts back.
  EXPECT_NE(dynamic_cast<rt::RecordingSoundService*>(&rt::SoundService::instance()), nullptr);
  rt::uninstallSdlServices();
}

}  // namespace
