#pragma once

#include <memory>

#include "runtime/events/EventDispatcher.h"

// The application's one event hub: every component listens and dispatches on it by plain
// string event types.
class GameDispatcher : public rt::EventDispatcher {
 public:
  // Throws SingletonError while the instance exists; use getInstance().
  GameDispatcher();

  static GameDispatcher& getInstance();
  // Drops the instance (and every registration on it); the next getInstance() makes a fresh
  // one. For tests and shutdown.
  static void releaseInstance();

 private:
  static inline std::shared_ptr<GameDispatcher> _instance;
};
