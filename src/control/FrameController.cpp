#include "control/FrameController.h"

#include "runtime/base/Log.h"
#include "utils/SingletonError.h"

FrameController::FrameController() {
  if (_instance) throw SingletonError("FrameController");
}

FrameController::~FrameController() { unsubscribe(); }

FrameController& FrameController::getInstance() {
  if (!_instance) _instance.reset(new FrameController());
  return *_instance;
}

void FrameController::releaseInstance() { _instance.reset(); }

void FrameController::init(rt::EventDispatcher* stage) {
  if (stage == _stage.given()) return;
  const bool wasSubscribed = _subscribed;
  unsubscribe();
  _stage.reset(stage);
  // Entries queued before a stage was given wait for this one.
  if ((wasSubscribed || !_queue.empty()) && stage) {
    stage->addEventListener(rt::Event::FRAME_CONSTRUCTED, this,
                            &FrameController::onFrameConstructed);
    _subscribed = true;
  }
}

void FrameController::enqueue(std::function<void()> entry) {
  _queue.push_back(std::move(entry));
  // Our own subscription is tracked, so another frame-constructed listener on the stage never
  // keeps the queue from running.
  if (_subscribed) return;
  if (!_stage.given()) {
    rt::debugLog("ERROR: FrameController.addNextFrameFunction before init(stage)");
    return;
  }
  _stage.given()->addEventListener(rt::Event::FRAME_CONSTRUCTED, this,
                                   &FrameController::onFrameConstructed);
  _subscribed = true;
}

void FrameController::unsubscribe() {
  if (!_subscribed) return;
  if (auto* stage = _stage.get()) {
    stage->removeEventListener(rt::Event::FRAME_CONSTRUCTED, this,
                               &FrameController::onFrameConstructed);
  }
  _subscribed = false;
}

void FrameController::onFrameConstructed(rt::Event& event) {
  event.stopImmediatePropagation();
  // Must come before the entries run: an entry that queues more work has to find _subscribed
  // false, or enqueue() would not subscribe for the next frame.
  unsubscribe();
  // Only the entries present now; those they queue subscribe again for the next frame.
  const size_t count = _queue.size();
  // The batch moves to a local vector, so a push_back from a running entry cannot reallocate what
  // the loop is walking.
  std::vector<std::function<void()>> run(std::make_move_iterator(_queue.begin()),
                                         std::make_move_iterator(_queue.begin() + count));
  _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(count));
  for (auto& entry : run) {
    if (entry) entry();
    // Frees what the entry captured as soon as it has run, not at the end of the batch.
    entry = nullptr;
  }
}
