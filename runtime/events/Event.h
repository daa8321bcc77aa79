#pragma once

// Events of the runtime.
//
// An event is a plain object with a string type that is dispatched by reference: nothing is
// cloned, ever. Dispatching an event that is already on its way (a listener re-dispatching the
// event it received) is allowed: the inner dispatch runs to its end with its own routing, and the
// outer one then resumes with the target, phase and stop flags it had.
//
// Routing (see EventDispatcher): capture phase from the root of the display tree down to the
// target's parent (capture listeners only), target phase (non-capture listeners of the target),
// bubble phase from the parent up to the root (non-capture listeners, only when `bubbles`).
// stopPropagation() lets the remaining listeners of the current object run and then ends the
// route; stopImmediatePropagation() ends it at once, so neither a later listener on the same
// object nor any object above it receives the event.

#include <string>

namespace rt {

class EventDispatcher;

enum class EventPhase { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

class Event {
 public:
  // Display-tree and frame events.
  static constexpr const char* ADDED = "added";
  static constexpr const char* REMOVED = "removed";
  static constexpr const char* ADDED_TO_STAGE = "addedToStage";
  static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
  static constexpr const char* ENTER_FRAME = "enterFrame";
  static constexpr const char* FRAME_CONSTRUCTED = "frameConstructed";
  static constexpr const char* EXIT_FRAME = "exitFrame";
  static constexpr const char* RENDER = "render";
  static constexpr const char* COMPLETE = "complete";
  static constexpr const char* CHANGE = "change";
  static constexpr const char* RESIZE = "resize";
  static constexpr const char* ACTIVATE = "activate";
  static constexpr const char* DEACTIVATE = "deactivate";

  explicit Event(std::string type, bool bubbles = false, bool cancelable = false);
  virtual ~Event() = default;
  Event(const Event&) = default;
  Event& operator=(const Event&) = default;

  const std::string& type() const { return _type; }
  bool bubbles() const { return _bubbles; }
  bool cancelable() const { return _cancelable; }

  // The object the event was dispatched on, and the one whose listeners run now.
  EventDispatcher* target() const { return _target; }
  EventDispatcher* currentTarget() const { return _currentTarget; }
  EventPhase eventPhase() const { return _phase; }

  void stopPropagation() { _stopped = true; }
  void stopImmediatePropagation() {
    _stopped = true;
    _stoppedNow = true;
  }
  bool isPropagationStopped() const { return _stopped; }
  bool isImmediatePropagationStopped() const { return _stoppedNow; }

  // Only a cancelable event can be prevented.
  void preventDefault() {
    if (_cancelable) _prevented = true;
  }
  bool isDefaultPrevented() const { return _prevented; }

  // The target and current target as a given kind of object; nullptr when they are not one.
  template <class T>
  T* targetAs() const {
    return dynamic_cast<T*>(_target);
  }
  template <class T>
  T* currentTargetAs() const {
    return dynamic_cast<T*>(_currentTarget);
  }

  // Downcast helpers for payload subclasses; nullptr when the event is of another kind.
  template <class E>
  E* as() {
    return dynamic_cast<E*>(this);
  }
  template <class E>
  const E* as() const {
    return dynamic_cast<const E*>(this);
  }

 private:
  friend class EventDispatcher;

  std::string _type;
  bool _bubbles;
  bool _cancelable;
  bool _stopped = false;
  bool _stoppedNow = false;
  bool _prevented = false;
  bool _inFlight = false;
  EventDispatcher* _target = nullptr;
  EventDispatcher* _currentTarget = nullptr;
  EventPhase _phase = EventPhase::None;
};

}  // namespace rt
