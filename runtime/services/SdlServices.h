#pragma once

#include <memory>
#include <string>

#include "runtime/window/SdlWindow.h"

namespace rt {

struct SdlServiceOptions {
  SdlWindow::Options window;
  // Off: the recording (silent) sound service stays in force.
  bool sound = true;
};

// The window program's SDL services in one call: installs the real clock (rt::SteadyClock) for
// the frame loop, timers and tweens, opens the window, installs the mixer's sound service and,
// on a machine that has one, the accelerometer. Without an audio device the
// book runs silent and without a sensor it simulates the tilt; each only gives a debug line.
// Gives null (with the reason in `error`) only when the window cannot open.
std::unique_ptr<SdlWindow> installSdlServices(const SdlServiceOptions& options,
                                              std::string* error = nullptr);
// Puts the test sound service and accelerometer back (closing the audio device and sensor);
// call it before the window closes.
void uninstallSdlServices();

}  // namespace rt
