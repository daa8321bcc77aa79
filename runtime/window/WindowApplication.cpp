#include "runtime/window/WindowApplication.h"

#include <memory>

namespace rt {

WindowApplication& WindowApplication::instance() {
  // Owned by a shared_ptr so that listeners that hold it weakly work as on any dispatcher.
  static std::shared_ptr<WindowApplication> app = std::make_shared<WindowApplication>();
  return *app;
}

void WindowApplication::setKeepAwake(bool keepAwake) {
  _keepAwake = keepAwake;
  if (onKeepAwake) onKeepAwake(keepAwake);
}

void WindowApplication::exit(int code) {
  _exitRequested = true;
  _exitCode = code;
  if (onExit) onExit(code);
}

void WindowApplication::notifyActivate() {
  if (_active) return;
  _active = true;
  Event e(ACTIVATE);
  dispatchEvent(e);
}

void WindowApplication::notifyDeactivate() {
  if (!_active) return;
  _active = false;
  Event e(DEACTIVATE);
  dispatchEvent(e);
}

void WindowApplication::notifySuspend() {
  Event e(SUSPEND);
  dispatchEvent(e);
}

}  // namespace rt
