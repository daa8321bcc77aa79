#pragma once

#include "runtime/events/EventDispatcher.h"

// What the state machine asks of the cut-scene. It reports "csReady", "csWaitingGC" and
// "csHidden" on events().
class ITurnCutscene {
 public:
  // The directions of a turn.
  static constexpr int NEXT = 0;
  static constexpr int PREV = 1;

  virtual ~ITurnCutscene() = default;
  virtual rt::EventDispatcher& events() = 0;
  // NEXT: entered going forward (shows record screenIndex), PREV: backward (record
  // screenIndex - 1).
  virtual void init(int direction) = 0;
  virtual void hide() = 0;
  virtual void tweenOut() = 0;
  virtual void dispose() = 0;
  // Around the page index laid over it.
  virtual void freeze() = 0;
  virtual void restore() = 0;
  virtual int direction() const = 0;
  virtual void setDirection(int direction) = 0;
  // Into and out of the view's cut-scene container.
  virtual void attach() = 0;
  virtual void detach() = 0;
};
