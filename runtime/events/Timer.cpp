/*
 * Fires callbacks and events after a delay, from one process-wide queue of running timers.
 * Starting a timer queues it, and the first start also hooks the queue's check in between frames;
 * that check fires what is due, earliest first. One-shot timeouts are timers owned by a table
 * keyed by id, moved to a holding list when fired or cleared.
 */
#include "runtime/events/Timer.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "runtime/events/Clock.h"

namespace rt {

struct TimerQueue {
  std::vector<Timer*> running;
  uint64_t nextSeq = 1;
  bool hooked = false;

  static TimerQueue& get() {
    static TimerQueue q;
    return q;
  }
  void add(Timer* t) {
    if (!hooked) {
      hooked = true;
      addBetweenFramesHook([](double now) { Timer::runDue(now); }, -100);
    }
    t->_seq = nextSeq++;
    running.push_back(t);
  }
  void remove(Timer* t) { std::erase(running, t); }
  // Matches the start as well as the address: a timer restarted since has a new number, so its old
  // entry no longer counts. Comparing pointers first avoids reading a destroyed timer.
  bool contains(Timer* t, uint64_t seq) const {
    return std::any_of(running.begin(), running.end(),
                       [&](Timer* x) { return x == t && x->_seq == seq; });
  }
};

namespace {
struct Timeouts {
  uint32_t nextId = 1;
  std::map<uint32_t, std::unique_ptr<Timer>> live;
  std::vector<std::unique_ptr<Timer>> done;  // freed after the check that fired them
};
Timeouts& timeouts() {
  static Timeouts t;
  return t;
}
}  // namespace

Timer::Timer(double delayMs, int repeatCount, std::function<void()> onTick)
    : _delay(delayMs < 0 ? 0 : delayMs),
      _repeat(repeatCount < 0 ? 0 : repeatCount),
      _onTick(std::move(onTick)) {}

Timer::~Timer() {
  if (_running) TimerQueue::get().remove(this);
}

void Timer::start() {
  if (_running) return;
  // A finished timer counts from zero again; one stopped midway keeps its count.
  if (_repeat != 0 && _count >= _repeat) _count = 0;
  _running = true;
  _due = clock().nowMs() + _delay;
  TimerQueue::get().add(this);
}

void Timer::stop() {
  if (!_running) return;
  _running = false;
  TimerQueue::get().remove(this);
}

void Timer::reset() {
  stop();
  _count = 0;
}

int Timer::activeCount() { return static_cast<int>(TimerQueue::get().running.size()); }

void Timer::runDue(double nowMs) {
  auto& q = TimerQueue::get();
  struct Due {
    Timer* t;
    uint64_t seq;
    double due;
  };
  std::vector<Due> due;
  for (Timer* t : q.running) {
    if (t->_due <= nowMs) due.push_back({t, t->_seq, t->_due});
  }
  std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  for (const Due& d : due) {
    // A callback may have stopped, restarted or destroyed a later timer.
    if (q.contains(d.t, d.seq)) d.t->fire();
  }
  timeouts().done.clear();
}

void Timer::fire() {
  ++_count;
  const bool last = _repeat != 0 && _count >= _repeat;
  if (last) {
    // Stopped before the callback, so that a start() made there takes hold.
    stop();
  } else {
    // Steps from the due time, not from now, so late checks add no drift. With delay and due both
    // 100, a check at 350 fires once and sets 200; the next check fires again.
    _due += _delay;
  }
  const Lifetime::Watch life = _lifetime.watch();
  if (_onTick) {
    // Runs a copy, since the callback may destroy this timer and _onTick with it.
    auto fn = _onTick;
    fn();
  }
  if (life.ended()) return;
  dispatchEvent(Event(TIMER));
  if (last && !life.ended()) dispatchEvent(Event(TIMER_COMPLETE));
}

uint32_t setTimeout(std::function<void()> fn, double delayMs) {
  auto& t = timeouts();
  const uint32_t id = t.nextId++;
  auto timer = std::make_unique<Timer>(delayMs, 1, [id, fn = std::move(fn)]() {
    auto& all = timeouts();
    auto it = all.live.find(id);
    if (it != all.live.end()) {
      // Done before fn runs, so clearing this id from inside fn finds nothing.
      all.done.push_back(std::move(it->second));
      all.live.erase(it);
    }
    fn();
  });
  timer->start();
  t.live.emplace(id, std::move(timer));
  return id;
}

void clearTimeout(uint32_t id) {
  auto& t = timeouts();
  auto it = t.live.find(id);
  if (it == t.live.end()) return;
  it->second->stop();
  // May be called from inside the timer's own callback chain: free it after the check.
  t.done.push_back(std::move(it->second));
  t.live.erase(it);
}

}  // namespace rt
