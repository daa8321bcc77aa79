/*
 * Stands in for a window's frame loop: each step moves a manual clock, runs the between-frames
 * work and then the stage's frame. Pointer and key calls go straight to the stage without moving
 * the clock, and the compound gestures are built from the single ones.
 */
#include "runtime/headless/HeadlessDriver.h"

#include <sstream>

namespace rt {

HeadlessDriver::HeadlessDriver(double width, double height, double frameRate, InputMode mode)
    : _clock(std::make_shared<ManualClock>()),
      _stage(std::make_shared<Stage>(width, height, frameRate)) {
  setClock(_clock);
  _stage->setInputMode(mode);
}

HeadlessDriver::~HeadlessDriver() = default;

void HeadlessDriver::frame() {
  // The clock moves first, so timers that come due within this interval fire before the stage's
  // frame.
  _clock->advance(_stage->frameIntervalMs());
  runBetweenFrames();
  _stage->runFrame();
}

void HeadlessDriver::frames(int n) {
  for (int i = 0; i < n; ++i) frame();
}

void HeadlessDriver::runFor(double ms) {
  // The end is fixed up front and only whole frames run: at 30 frames a second, 50 ms takes two,
  // about 66.7 ms.
  const double until = _clock->nowMs() + ms;
  while (_clock->nowMs() < until) frame();
}

void HeadlessDriver::press(double x, double y, int touchId) {
  _stage->injectPointer(PointerAction::Down, x, y, touchId);
}

void HeadlessDriver::release(double x, double y, int touchId) {
  _stage->injectPointer(PointerAction::Up, x, y, touchId);
}

void HeadlessDriver::move(double x, double y, int touchId) {
  _stage->injectPointer(PointerAction::Move, x, y, touchId);
}

void HeadlessDriver::tap(double x, double y, int touchId) {
  press(x, y, touchId);
  release(x, y, touchId);
}

void HeadlessDriver::drag(const Point& from, const Point& to, int steps, int touchId) {
  press(from.x, from.y, touchId);
  if (steps < 1) steps = 1;
  for (int i = 1; i <= steps; ++i) {
    // With 4 steps from x 0 to 100 the moves land on 25, 50, 75 and 100, so the release comes
    // where the last move ended.
    const double t = double(i) / steps;
    move(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, touchId);
  }
  release(to.x, to.y, touchId);
}

void HeadlessDriver::leave() { _stage->injectPointer(PointerAction::Leave, 0, 0); }

void HeadlessDriver::keyDown(uint32_t keyCode, uint32_t charCode) {
  _stage->injectKey(true, keyCode, charCode);
}

void HeadlessDriver::keyUp(uint32_t keyCode, uint32_t charCode) {
  _stage->injectKey(false, keyCode, charCode);
}

void HeadlessDriver::key(uint32_t keyCode, uint32_t charCode) {
  keyDown(keyCode, charCode);
  keyUp(keyCode, charCode);
}

std::vector<std::string> HeadlessDriver::logLines() const {
  std::vector<std::string> lines;
  std::istringstream in(_log.text());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace rt
