#pragma once

// One-shot (or counted) timers on the shared clock.
//
// Settled semantics:
// - Timers are checked between frames, through one between-frames hook (runtime/events/Clock.h),
//   against rt::clock(); a timer started at time t with delay d fires at the first check at or
//   after t + d. Several timers due in the same check fire in order of due time, then of start.
// - A timer that fires calls its callback and dispatches "timer" on itself; after its last count
//   it also dispatches "timerComplete" and stops. A repeating timer's next due time is counted
//   from its previous due time, and it fires at most once per check.
// - stop() cancels; a stopped timer never fires, also when stopped by another timer's callback
//   in the same check. Destroying a Timer cancels it.
// - setTimeout/clearTimeout are the short form of a one-shot timer that owns itself.

#include <cstdint>
#include <functional>
#include <memory>

#include "runtime/events/EventDispatcher.h"
#include "runtime/events/Lifetime.h"

namespace rt {

class Timer : public EventDispatcher {
 public:
  static constexpr const char* TIMER = "timer";
  static constexpr const char* TIMER_COMPLETE = "timerComplete";

  // repeatCount 1 is one-shot; 0 repeats until stopped.
  explicit Timer(double delayMs, int repeatCount = 1, std::function<void()> onTick = {});
  ~Timer() override;

  void start();
  void stop();
  // Stops and sets the count back to 0.
  void reset();

  bool running() const { return _running; }
  int currentCount() const { return _count; }
  double delay() const { return _delay; }
  // Takes effect from the next start.
  void setDelay(double ms) { _delay = ms < 0 ? 0 : ms; }
  int repeatCount() const { return _repeat; }
  void setRepeatCount(int n) { _repeat = n < 0 ? 0 : n; }
  void setOnTick(std::function<void()> fn) { _onTick = std::move(fn); }

  // Fires every due timer now; the between-frames hook calls it. Exposed for drivers and tests.
  static void runDue(double nowMs);
  // Number of running timers (tests).
  static int activeCount();

 private:
  friend struct TimerQueue;
  void fire();

  double _delay;
  int _repeat;
  int _count = 0;
  bool _running = false;
  double _due = 0;
  uint64_t _seq = 0;
  std::function<void()> _onTick;
  Lifetime _lifetime;
};

// A one-shot call after delayMs; returns an id for clearTimeout (never 0).
uint32_t setTimeout(std::function<void()> fn, double delayMs);
void clearTimeout(uint32_t id);

}  // namespace rt
