/*
 * Opens the window and puts the SDL-backed clock, sound and accelerometer in force, treating only
 * the window as essential.
 */
#include "runtime/services/SdlServices.h"

#include "runtime/audio/SdlSoundService.h"
#include "runtime/base/Log.h"
#include "runtime/device/Accelerometer.h"
#include "runtime/device/SdlAccelerometer.h"
#include "runtime/events/Clock.h"

namespace rt {

std::unique_ptr<SdlWindow> installSdlServices(const SdlServiceOptions& options,
                                              std::string* error) {
  // The window comes first: if it fails, nothing has been installed and the services in force stay
  // as they were.
  auto window = SdlWindow::open(options.window, error);
  if (!window) return nullptr;
  setClock(std::make_shared<SteadyClock>());
  if (options.sound) {
    std::string why;
    if (auto sound = SdlSoundService::open(&why)) {
      SoundService::setInstance(std::shared_ptr<SoundService>(std::move(sound)));
    } else {
      debugLog("SOUND: " + why + "; the book plays silently");
    }
  }
  std::string why;
  if (auto sensor = SdlAccelerometer::open(&why)) Accelerometer::setInstance(sensor);
  return window;
}

// The clock set by installSdlServices() stays in force.
void uninstallSdlServices() {
  SoundService::setInstance(nullptr);
  Accelerometer::setInstance(nullptr);
}

}  // namespace rt
