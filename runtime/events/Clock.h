#pragma once

#include <functional>
#include <memory>

namespace rt {

// The time base shared by timers, tweens and the frame loop, in milliseconds.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double nowMs() const = 0;
};

// Real time since the clock was made.
class SteadyClock : public Clock {
 public:
  SteadyClock();
  double nowMs() const override;

 private:
  double _origin;
};

// Time that moves only when told to: the headless driver and the tests own it.
class ManualClock : public Clock {
 public:
  double nowMs() const override { return _now; }
  void advance(double ms) { _now += ms; }
  void set(double ms) { _now = ms; }

 private:
  double _now = 0.0;
};

// The process-wide clock. Starts as a ManualClock at 0 so that tests are deterministic
// unless the program installs a real one.
Clock& clock();
void setClock(std::shared_ptr<Clock> clock);

// Work that runs between frames (timers, tweens, load completions) registers here; the
// frame loop calls runBetweenFrames() once between two frames. Lower order runs first.
using BetweenFramesHook = std::function<void(double nowMs)>;
int addBetweenFramesHook(BetweenFramesHook hook, int order = 0);
void removeBetweenFramesHook(int id);
void runBetweenFrames();

}  // namespace rt
