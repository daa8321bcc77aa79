#pragma once

// Listener registry and synchronous dispatch.
//
// Settled semantics:
// - Listeners are kept per event type, ordered by priority (higher first; equal priorities in
//   registration order).
// - Every registration has an identity, a ListenerKey. Adding a listener whose key is already
//   registered for the same type and phase (capture or not) does nothing: the first registration,
//   with its priority, stays. removeEventListener() finds a registration by the same key.
//   Keys: a member function on an owner -> (owner address, member pointer); an explicit key; or a
//   fresh key returned by the add of a plain function.
// - Owners are held weakly: a registration never keeps its owner alive, and once the owner is
//   gone the registration is dropped without being called (the weak listener of the issue; in a
//   language without a collector a strong reference from a listener would only make leaks out of
//   the usual parent-listens-to-child cycles). A plain function without an owner is held as is.
// - dispatchEvent() is synchronous; a dispatch made by a listener runs to its end before the
//   outer dispatch goes on. The route (target and its ancestors) is fixed when the dispatch
//   starts; at each object, the listeners present when that object's turn starts are called,
//   minus those removed meanwhile; listeners added during the turn wait for the next dispatch.
// - The objects of the route are kept alive for the whole dispatch when they are owned by
//   shared_ptr, so a listener may remove (and drop) the object it is called on.
// - eventParent() gives the next object up; the display tree overrides it for capture and bubble.

#include <compare>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/events/Event.h"

namespace rt {

// Identity of a registration.
struct ListenerKey {
  const void* owner = nullptr;
  std::string id;

  bool operator==(const ListenerKey&) const = default;
  bool empty() const { return owner == nullptr && id.empty(); }
};

using Listener = std::function<void(Event&)>;

class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
 public:
  EventDispatcher() = default;
  virtual ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // A member function of an owner. The owner is held weakly when it is owned by a shared_ptr
  // (found through enable_shared_from_this); otherwise the caller keeps it alive for as long as
  // the registration exists. E is Event or a payload subclass: for an event of another kind the
  // call is skipped.
  template <class T, class E>
  void addEventListener(std::string_view type, T* owner, void (T::*method)(E&),
                        bool useCapture = false, int priority = 0) {
    static_assert(std::is_base_of_v<Event, E>);
    ListenerKey key = memberKey(owner, method);
    Listener fn = [owner, method](Event& e) {
      if constexpr (std::is_same_v<E, Event>) {
        (owner->*method)(e);
      } else if (auto* p = dynamic_cast<E*>(&e)) {
        (owner->*method)(*p);
      }
    };
    addRegistration(type, std::move(key), std::move(fn), useCapture, priority, weakOf(owner));
  }
  template <class T, class E>
  void addEventListener(std::string_view type, const std::shared_ptr<T>& owner,
                        void (T::*method)(E&), bool useCapture = false, int priority = 0) {
    addEventListener(type, owner.get(), method, useCapture, priority);
  }

  // A plain function; returns its fresh key for removal.
  ListenerKey addEventListener(std::string_view type, Listener fn, bool useCapture = false,
                               int priority = 0);

  // A function under an explicit key, optionally tied to an owner that it does not keep alive.
  void addEventListener(std::string_view type, ListenerKey key, Listener fn,
                        bool useCapture = false, int priority = 0,
                        std::weak_ptr<const void> owner = {});

  template <class T, class E>
  void removeEventListener(std::string_view type, T* owner, void (T::*method)(E&),
                           bool useCapture = false) {
    removeEventListener(type, memberKey(owner, method), useCapture);
  }
  template <class T, class E>
  void removeEventListener(std::string_view type, const std::shared_ptr<T>& owner,
                           void (T::*method)(E&), bool useCapture = false) {
    removeEventListener(type, owner.get(), method, useCapture);
  }
  void removeEventListener(std::string_view type, const ListenerKey& key, bool useCapture = false);

  // Drops every registration of every type whose key has this owner.
  void removeListenersOf(const void* owner);
  void removeAllEventListeners();

  // Whether this object has a live listener for the type (either phase).
  bool hasEventListener(std::string_view type) const;
  // Whether this object or one of its ancestors would be reached by an event of the type.
  bool willTrigger(std::string_view type) const;

  // Dispatches with this object as the target. Returns false when the default was prevented.
  bool dispatchEvent(Event& event);
  bool dispatchEvent(Event&& event) { return dispatchEvent(event); }

  // The next object up the route; null at the top.
  virtual EventDispatcher* eventParent() const { return nullptr; }

  template <class T, class E>
  static ListenerKey memberKey(const T* owner, void (T::*method)(E&)) {
    ListenerKey key;
    key.owner = owner;
    key.id.resize(sizeof(method));
    std::memcpy(key.id.data(), &method, sizeof(method));
    return key;
  }

 private:
  struct Registration {
    ListenerKey key;
    Listener fn;
    bool useCapture;
    int priority;
    bool tracked;  // has a weak owner
    std::weak_ptr<const void> owner;
    bool removed = false;
  };
  using List = std::vector<std::shared_ptr<Registration>>;

  template <class T>
  static std::weak_ptr<const void> weakOf(T* owner) {
    if constexpr (requires { owner->weak_from_this(); }) {
      auto strong = owner->weak_from_this().lock();
      if (!strong) return {};
      return std::shared_ptr<const void>(strong, static_cast<const void*>(owner));
    } else {
      return {};
    }
  }

  void addRegistration(std::string_view type, ListenerKey key, Listener fn, bool useCapture,
                       int priority, std::weak_ptr<const void> owner);
  // Calls this object's listeners for the event's current phase.
  void invoke(Event& event, bool capturePhase);
  static bool alive(const Registration& r);

  std::map<std::string, List, std::less<>> _listeners;
  uint64_t _nextKey = 1;
};

}  // namespace rt
