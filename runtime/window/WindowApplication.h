#pragma once

#include <functional>

#include "runtime/events/EventDispatcher.h"

namespace rt {

// The running application as the window system sees it: dispatches the life cycle events
// "activate" (the window is back in front), "deactivate" (it lost focus or was minimised) and
// "suspend" (the system sent the application to the background, after "deactivate"), keeps the
// screen awake on request, and ends the program on request. The window reports into it; the
// book listens on it.
class WindowApplication : public EventDispatcher {
 public:
  static constexpr const char* ACTIVATE = "activate";
  static constexpr const char* DEACTIVATE = "deactivate";
  static constexpr const char* SUSPEND = "suspend";

  // The process-wide one.
  static WindowApplication& instance();

  bool isActive() const { return _active; }

  // While true the screen does not blank (the window applies it).
  void setKeepAwake(bool keepAwake);
  bool keepAwake() const { return _keepAwake; }

  // Asks the program to end after the current turn of its loop.
  void exit(int code = 0);
  bool exitRequested() const { return _exitRequested; }
  int exitCode() const { return _exitCode; }

  // From the window (and tests): each dispatches its event; activate and deactivate only on a
  // change, suspend every time.
  void notifyActivate();
  void notifyDeactivate();
  void notifySuspend();

  // Set by the window that shows the application.
  std::function<void(bool)> onKeepAwake;
  std::function<void(int)> onExit;

 private:
  bool _active = true;
  bool _keepAwake = false;
  bool _exitRequested = false;
  int _exitCode = 0;
};

}  // namespace rt
