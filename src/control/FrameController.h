#pragma once

#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "runtime/events/EventDispatcher.h"
#include "utils/MaybeOwned.h"

// Runs queued functions once, at the next frame-constructed moment of the stage, in the order
// queued. Work queued while the queue runs waits for the following frame.
class FrameController {
 public:
  // Throws SingletonError while the instance exists; use getInstance().
  FrameController();
  ~FrameController();
  FrameController(const FrameController&) = delete;
  FrameController& operator=(const FrameController&) = delete;

  static FrameController& getInstance();
  // Unsubscribes and drops the instance with its queue (tests, shutdown).
  static void releaseInstance();

  // The stage whose frame-constructed event drives the queue; before the first entry.
  void init(rt::EventDispatcher* stage);
  rt::EventDispatcher* stage() const { return _stage.given(); }

  // Queues the function with its arguments (copied now, passed when it runs).
  template <class F, class... Args>
  void addNextFrameFunction(F&& fn, Args&&... args) {
    std::function<void()> entry = [f = std::forward<F>(fn),
                                   tuple = std::make_tuple(std::forward<Args>(args)...)]() mutable {
      std::apply(f, tuple);
    };
    enqueue(std::move(entry));
  }

  bool subscribed() const { return _subscribed; }

 private:
  void enqueue(std::function<void()> entry);
  void onFrameConstructed(rt::Event& event);
  void unsubscribe();

  MaybeOwned<rt::EventDispatcher> _stage;
  std::vector<std::function<void()>> _queue;
  bool _subscribed = false;

  static inline std::unique_ptr<FrameController> _instance;
};
