#include "runtime/window/WindowFrameLoop.h"

#include <algorithm>
#include <utility>

#include "runtime/events/Clock.h"

namespace rt {

WindowFrameLoop::WindowFrameLoop(SdlWindow& window, WindowListener& listener, Steps steps)
    : _window(window), _listener(listener), _steps(std::move(steps)) {}

double WindowFrameLoop::interval() const {
  const double fps = _steps.frameRate ? _steps.frameRate() : 60.0;
  return 1000.0 / std::clamp(fps, 0.01, 1000.0);
}

void WindowFrameLoop::run() {
  _running = true;
  while (_running) turn();
}

bool WindowFrameLoop::turn(double maxWaitMs) {
  const double step = interval();
  double now = clock().nowMs();
  if (!_started) {
    _started = true;
    _lastFrame = now - step;
    _next = now;
  }
  // A higher rate takes effect at once, not after the long wait of the old one.
  _next = std::min(_next, _lastFrame + step);
  _window.pump(_listener, std::clamp(_next - now, 0.0, std::max(0.0, maxWaitMs)));
  runBetweenFrames();
  now = clock().nowMs();
  if (now < _next) return false;
  if (_steps.frame) _steps.frame();
  if (_steps.render) _steps.render();
  ++_frames;
  _lastFrame = now;
  _next += step;
  // Fallen behind (a slow frame, a stopped process): start afresh instead of racing.
  if (_next < now) _next = now + step;
  return true;
}

}  // namespace rt
