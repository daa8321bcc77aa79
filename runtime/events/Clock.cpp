/*
 * Holds the process-wide clock and the ordered list of hooks that run between frames. Each run
 * reads the clock once and hands that same time to the hooks, so they agree on the moment even if
 * one of them takes long.
 */
#include "runtime/events/Clock.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace rt {

namespace {
double steadyMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

std::shared_ptr<Clock>& clockSlot() {
  static std::shared_ptr<Clock> slot = std::make_shared<ManualClock>();
  return slot;
}

struct Hook {
  int id;
  int order;
  BetweenFramesHook fn;
};

std::vector<Hook>& hooks() {
  static std::vector<Hook> list;
  return list;
}
int nextHookId = 1;
}  // namespace

SteadyClock::SteadyClock() : _origin(steadyMs()) {}
double SteadyClock::nowMs() const { return steadyMs() - _origin; }

Clock& clock() { return *clockSlot(); }
void setClock(std::shared_ptr<Clock> c) {
  // A null clock is ignored, so clock() can always dereference the slot.
  if (c) clockSlot() = std::move(c);
}

int addBetweenFramesHook(BetweenFramesHook hook, int order) {
  auto& list = hooks();
  const int id = nextHookId++;
  Hook h{id, order, std::move(hook)};
  // Inserts after hooks of equal order, which keeps those in the order they were added.
  auto at = std::upper_bound(list.begin(), list.end(), order,
                             [](int o, const Hook& x) { return o < x.order; });
  list.insert(at, std::move(h));
  return id;
}

void removeBetweenFramesHook(int id) {
  auto& list = hooks();
  list.erase(std::remove_if(list.begin(), list.end(), [id](const Hook& h) { return h.id == id; }),
             list.end());
}

void runBetweenFrames() {
  // A hook may add or remove hooks; run over a copy of the ids present now.
  std::vector<int> ids;
  for (const auto& h : hooks()) ids.push_back(h.id);
  const double now = clock().nowMs();
  for (int id : ids) {
    auto& list = hooks();
    // Looked up again by id: a hook removed by an earlier one is skipped, and one added meanwhile
    // waits for the next run.
    auto it = std::find_if(list.begin(), list.end(), [id](const Hook& h) { return h.id == id; });
    if (it == list.end()) continue;
    // Copied because a hook that removes itself would destroy the stored function while it runs.
    auto fn = it->fn;
    fn(now);
  }
}

}  // namespace rt
