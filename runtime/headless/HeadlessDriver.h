#pragma once

// The driver for tests and screenshots: a stage on a clock that only the driver moves, scripted
// pointer and key input at stage coordinates, and the debug lines collected for reading.
//
// One frame() is what the window's frame loop does in real time: the clock moves by one frame
// interval (1000 / frame rate ms), the between-frames work runs (timers, tweens, load
// completions: rt::runBetweenFrames()), then the stage runs its frame. Input calls are handled at
// once, which is between frames as long as the test calls them between frame() calls.
//
// The driver installs its ManualClock as the process clock and a debug-log sink for as long as it
// lives (the previous sink comes back afterwards; the clock stays, it is only ever a test clock).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/base/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Clock.h"

namespace rt {

class HeadlessDriver {
 public:
  explicit HeadlessDriver(double width = 1024, double height = 768, double frameRate = 30,
                          InputMode mode = InputMode::Mouse);
  ~HeadlessDriver();
  HeadlessDriver(const HeadlessDriver&) = delete;
  HeadlessDriver& operator=(const HeadlessDriver&) = delete;

  Stage& stage() { return *_stage; }
  const std::shared_ptr<Stage>& stagePtr() const { return _stage; }
  ManualClock& clock() { return *_clock; }

  void frame();
  void frames(int n);
  // Runs frames until at least ms of clock time went by (at least one frame when ms > 0).
  void runFor(double ms);

  void setInputMode(InputMode m) { _stage->setInputMode(m); }
  // Pointer input at stage coordinates; touchId matters in touch mode only.
  void press(double x, double y, int touchId = 0);
  void release(double x, double y, int touchId = 0);
  void move(double x, double y, int touchId = 0);
  // Press and release at the same point.
  void tap(double x, double y, int touchId = 0);
  // Press at from, move in `steps` steps to to, release there.
  void drag(const Point& from, const Point& to, int steps = 4, int touchId = 0);
  // The pointer left the window.
  void leave();

  void keyDown(uint32_t keyCode, uint32_t charCode = 0);
  void keyUp(uint32_t keyCode, uint32_t charCode = 0);
  void key(uint32_t keyCode, uint32_t charCode = 0);

  // Debug lines written since the driver was made (or since clearLog), one per line.
  const std::string& log() const { return _log.text(); }
  std::vector<std::string> logLines() const;
  bool logContains(std::string_view needle) const { return _log.contains(needle); }
  void clearLog() { _log.clear(); }

 private:
  std::shared_ptr<ManualClock> _clock;
  std::shared_ptr<Stage> _stage;
  ScopedLogCapture _log;
};

}  // namespace rt
