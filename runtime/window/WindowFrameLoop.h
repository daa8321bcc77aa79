#pragma once

#include <functional>

#include "runtime/window/SdlWindow.h"
#include "runtime/window/WindowListener.h"

namespace rt {

// The frame loop of the window on the shared clock (rt::clock(); the program installs a
// SteadyClock). Between frames it handles the window's events and runs the between-frames
// work (timers, tweens, sound completions); a frame and its drawing run when due at the frame
// rate, which is read again every turn so that it can change at run time (a rate of 1 while
// the book is inactive still wakes at once for the event that activates it).
class WindowFrameLoop {
 public:
  struct Steps {
    std::function<double()> frameRate;  // frames per second wanted now
    std::function<void()> frame;        // one stage frame
    std::function<void()> render;       // draw and present
  };

  WindowFrameLoop(SdlWindow& window, WindowListener& listener, Steps steps);

  // Turns until stop() is called (from a step or a listener).
  void run();
  void stop() { _running = false; }
  bool running() const { return _running; }

  // One turn: events (waiting until the next frame is due, at most `maxWaitMs`), the
  // between-frames work, then the frame when it is due. Gives whether a frame ran.
  bool turn(double maxWaitMs = 1000.0);

  long framesRun() const { return _frames; }

 private:
  double interval() const;

  SdlWindow& _window;
  WindowListener& _listener;
  Steps _steps;
  bool _running = false;
  bool _started = false;
  double _lastFrame = 0;
  double _next = 0;
  long _frames = 0;
};

}  // namespace rt
