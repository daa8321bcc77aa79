#pragma once

#include <memory>
#include <vector>

#include "interfaces/IFrameUpdatable.h"
#include "runtime/events/EventDispatcher.h"
#include "utils/MaybeOwned.h"

// Calls its listeners' frameUpdate() once per frame of the stage, newest first.
class FrameTicker {
 public:
  // Throws SingletonError while the instance exists; use getInstance().
  FrameTicker();
  ~FrameTicker();
  FrameTicker(const FrameTicker&) = delete;
  FrameTicker& operator=(const FrameTicker&) = delete;

  static FrameTicker& getInstance();
  // Unsubscribes and drops the instance (tests, shutdown).
  static void releaseInstance();

  rt::EventDispatcher* stage() const { return _stage.given(); }
  void setStage(rt::EventDispatcher* stage);

  // Null and already registered listeners are ignored. The first one subscribes the ticker.
  void addListener(IFrameUpdatable* listener);
  // When the last one goes, the ticker unsubscribes.
  void removeListener(IFrameUpdatable* listener);

  int count() const { return static_cast<int>(_listeners.size()); }
  bool subscribed() const { return _subscribed; }

 private:
  void subscribe();
  void unsubscribe();
  void onEnterFrame(rt::Event& event);

  MaybeOwned<rt::EventDispatcher> _stage;
  // Oldest first.
  std::vector<IFrameUpdatable*> _listeners;
  bool _subscribed = false;

  static inline std::unique_ptr<FrameTicker> _instance;
};
