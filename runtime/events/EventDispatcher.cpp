/*
 * Stores listeners per event type and routes events through a chain of dispatchers. Both public
 * ways of adding end in addRegistration, which keeps each list sorted by priority. dispatchEvent
 * fixes the route first, then calls invoke on one object after another, checking the stop flag
 * between them. Registrations are shared objects, so a removal marks them and a dispatch working
 * from a copied list still notices.
 */
#include "runtime/events/EventDispatcher.h"

#include <algorithm>

namespace rt {

namespace {
// Tells a weak pointer that never had an owner from one whose owner has died; expired() is true
// for both. Ownership order differs from an empty pointer only when a control block exists, and an
// expired pointer still has one.
bool hasControlBlock(const std::weak_ptr<const void>& w) {
  const std::weak_ptr<const void> none;
  return w.owner_before(none) || none.owner_before(w);
}
}  // namespace

EventDispatcher::~EventDispatcher() = default;

bool EventDispatcher::alive(const Registration& r) {
  return !r.removed && (!r.tracked || !r.owner.expired());
}

ListenerKey EventDispatcher::addEventListener(std::string_view type, Listener fn, bool useCapture,
                                              int priority) {
  // The key's owner is this dispatcher and the counter makes the id unique: "#fn1", then "#fn2".
  // Passing this dispatcher to removeListenersOf therefore drops its plain functions too.
  ListenerKey key{this, "#fn" + std::to_string(_nextKey++)};
  addRegistration(type, key, std::move(fn), useCapture, priority, {});
  return key;
}

void EventDispatcher::addEventListener(std::string_view type, ListenerKey key, Listener fn,
                                       bool useCapture, int priority,
                                       std::weak_ptr<const void> owner) {
  addRegistration(type, std::move(key), std::move(fn), useCapture, priority, std::move(owner));
}

void EventDispatcher::addRegistration(std::string_view type, ListenerKey key, Listener fn,
                                      bool useCapture, int priority,
                                      std::weak_ptr<const void> owner) {
  if (!fn) return;
  auto it = _listeners.find(type);
  if (it == _listeners.end()) it = _listeners.emplace(std::string(type), List{}).first;
  List& list = it->second;
  // Drop registrations whose owner is gone while we are here, so lists do not grow.
  std::erase_if(list, [](const std::shared_ptr<Registration>& r) { return !alive(*r); });
  // Checked after the purge above, so a dead owner's registration cannot block a new object that
  // happens to reuse its address.
  for (const auto& r : list) {
    if (r->useCapture == useCapture && r->key == key) return;
  }
  auto reg = std::make_shared<Registration>();
  reg->key = std::move(key);
  reg->fn = std::move(fn);
  reg->useCapture = useCapture;
  reg->priority = priority;
  // Must be read before owner is moved from on the next line.
  reg->tracked = hasControlBlock(owner);
  reg->owner = std::move(owner);
  // Goes in front of the first lower priority, so equal ones keep their order: adding 5 to 10, 5,
  // 0 gives 10, 5, 5, 0 with the new one third.
  auto at = std::find_if(list.begin(), list.end(),
                         [priority](const auto& r) { return r->priority < priority; });
  list.insert(at, std::move(reg));
}

void EventDispatcher::removeEventListener(std::string_view type, const ListenerKey& key,
                                          bool useCapture) {
  auto it = _listeners.find(type);
  if (it == _listeners.end()) return;
  List& list = it->second;
  for (auto r = list.begin(); r != list.end(); ++r) {
    if ((*r)->useCapture == useCapture && (*r)->key == key) {
      // A dispatch in progress may hold a copy of the list: mark it, then forget it.
      (*r)->removed = true;
      list.erase(r);
      break;
    }
  }
  if (list.empty()) _listeners.erase(it);
}

void EventDispatcher::removeListenersOf(const void* owner) {
  for (auto it = _listeners.begin(); it != _listeners.end();) {
    std::erase_if(it->second, [owner](const std::shared_ptr<Registration>& r) {
      if (r->key.owner != owner) return false;
      r->removed = true;
      return true;
    });
    it = it->second.empty() ? _listeners.erase(it) : std::next(it);
  }
}

void EventDispatcher::removeAllEventListeners() {
  for (auto& [type, list] : _listeners) {
    for (auto& r : list) r->removed = true;
  }
  _listeners.clear();
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
  auto it = _listeners.find(type);
  if (it == _listeners.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(), [](const auto& r) { return alive(*r); });
}

bool EventDispatcher::willTrigger(std::string_view type) const {
  for (const EventDispatcher* d = this; d; d = d->eventParent()) {
    if (d->hasEventListener(type)) return true;
  }
  return false;
}

void EventDispatcher::invoke(Event& event, bool capturePhase) {
  auto it = _listeners.find(event.type());
  if (it == _listeners.end()) return;
  // Copies the pointers, not the registrations: additions made by a listener stay out of this
  // turn, while the removed flag set on a shared registration is still seen.
  const List snapshot = it->second;
  for (const auto& r : snapshot) {
    if (event._stoppedNow) return;
    if (r->useCapture != capturePhase || !alive(*r)) continue;
    // Holds the owner for the length of the call, as the listener may release the last other
    // reference to it.
    std::shared_ptr<const void> keep = r->owner.lock();
    if (r->tracked && !keep) continue;
    // Copy: the listener may remove itself, which frees the registration's function.
    Listener fn = r->fn;
    event._currentTarget = this;
    fn(event);
  }
}

bool EventDispatcher::dispatchEvent(Event& event) {
  // Re-dispatching an event that is on its way: save the outer routing, restore it at the end.
  struct Saved {
    bool stopped, stoppedNow, inFlight;
    EventDispatcher *target, *current;
    EventPhase phase;
  } saved{event._stopped, event._stoppedNow,    event._inFlight,
          event._target,  event._currentTarget, event._phase};

  std::vector<EventDispatcher*> route;  // ancestors, nearest first
  std::vector<std::shared_ptr<EventDispatcher>> keep;
  // The lock gives null for an object not owned by a shared_ptr; such an object must outlive the
  // dispatch by other means.
  keep.push_back(weak_from_this().lock());
  for (EventDispatcher* p = eventParent(); p; p = p->eventParent()) {
    route.push_back(p);
    keep.push_back(p->weak_from_this().lock());
  }

  // Clears the stop flags left by an earlier dispatch, so the same event object can be sent again.
  event._stopped = false;
  event._stoppedNow = false;
  event._inFlight = true;
  event._target = this;

  event._phase = EventPhase::Capturing;
  // For a target C with parent B and root A, route is B, A. Walking it backwards captures A then
  // B; the bubble loop below goes B then A. Only _stopped is tested here, since invoke itself
  // handles the immediate stop within an object.
  for (auto it = route.rbegin(); it != route.rend() && !event._stopped; ++it) {
    (*it)->invoke(event, true);
  }
  if (!event._stopped) {
    event._phase = EventPhase::AtTarget;
    invoke(event, false);
  }
  if (event.bubbles()) {
    event._phase = EventPhase::Bubbling;
    for (auto* p : route) {
      if (event._stopped) break;
      p->invoke(event, false);
    }
  }

  // The prevented flag is neither saved nor restored, so preventDefault() in a nested dispatch
  // also counts for the outer one.
  const bool ok = !event._prevented;
  if (saved.inFlight) {
    event._stopped = saved.stopped;
    event._stoppedNow = saved.stoppedNow;
    event._target = saved.target;
    event._currentTarget = saved.current;
    event._phase = saved.phase;
  } else {
    // After the outermost dispatch the target and stop flags stay readable for the caller; just
    // the current target and phase are cleared.
    event._currentTarget = nullptr;
    event._phase = EventPhase::None;
  }
  event._inFlight = saved.inFlight;
  return ok;
}

}  // namespace rt
