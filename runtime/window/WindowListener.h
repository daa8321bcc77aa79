#pragma once

#include <cstdint>

namespace rt {

// What a window reports, already in stage coordinates (design units: the stage is 768 units
// high, drawn as large as it fits in the window and centred). All calls come on the main
// thread from the window's event pump.
class WindowListener {
 public:
  virtual ~WindowListener() = default;

  // The mouse (never a touch that the system turned into mouse input).
  virtual void mouseDown(double /*x*/, double /*y*/) {}
  virtual void mouseUp(double /*x*/, double /*y*/) {}
  virtual void mouseMove(double /*x*/, double /*y*/) {}
  // The pointer left the window.
  virtual void mouseLeave() {}

  // Touch points. `id` is small and stays the same from begin to end; `primary` marks the
  // touch that began while no other was down (it also drives the mouse events).
  virtual void touchBegin(int /*id*/, double /*x*/, double /*y*/, bool /*primary*/) {}
  virtual void touchMove(int /*id*/, double /*x*/, double /*y*/, bool /*primary*/) {}
  virtual void touchEnd(int /*id*/, double /*x*/, double /*y*/, bool /*primary*/) {}

  // Keys in the classic desktop codes (37 left, 38 up, 39 right, 40 down, 27 escape, ...).
  virtual void keyDown(uint32_t /*keyCode*/, uint32_t /*charCode*/) {}
  virtual void keyUp(uint32_t /*keyCode*/, uint32_t /*charCode*/) {}

  // Life cycle: the window lost focus or was minimised; it is back; the system sent the
  // application to the background.
  virtual void deactivated() {}
  virtual void activated() {}
  virtual void suspended() {}

  // New size in the window's input units (SdlWindow::width, height), not pixels.
  virtual void resized(int /*width*/, int /*height*/) {}
  // The user closed the window.
  virtual void quitRequested() {}
};

}  // namespace rt
