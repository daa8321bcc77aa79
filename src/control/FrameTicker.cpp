/*
 * Passes the stage's enter-frame event on to a list of raw listener pointers. The ticker is
 * subscribed only while a stage is given and the list is not empty; adding, removing and changing
 * the stage keep that true. Listeners are not owned, so each must be removed before it is
 * destroyed.
 */
#include "control/FrameTicker.h"

#include <algorithm>

#include "utils/SingletonError.h"

FrameTicker::FrameTicker() {
  if (_instance) throw SingletonError("FrameTicker");
}

FrameTicker::~FrameTicker() { unsubscribe(); }

FrameTicker& FrameTicker::getInstance() {
  if (!_instance) _instance.reset(new FrameTicker());
  return *_instance;
}

void FrameTicker::releaseInstance() { _instance.reset(); }

void FrameTicker::setStage(rt::EventDispatcher* stage) {
  if (stage == _stage.given()) return;
  const bool wasSubscribed = _subscribed;
  unsubscribe();
  _stage.reset(stage);
  // Listeners added before there was a stage begin to be called from here.
  if (wasSubscribed || !_listeners.empty()) subscribe();
}

void FrameTicker::addListener(IFrameUpdatable* listener) {
  if (!listener) return;
  if (std::find(_listeners.begin(), _listeners.end(), listener) != _listeners.end()) return;
  _listeners.push_back(listener);
  if (!_subscribed) subscribe();
}

void FrameTicker::removeListener(IFrameUpdatable* listener) {
  if (!listener || _listeners.empty()) return;
  auto it = std::find(_listeners.begin(), _listeners.end(), listener);
  if (it == _listeners.end()) return;
  _listeners.erase(it);
  if (_listeners.empty()) {
    unsubscribe();
    _listeners = {};
  }
}

void FrameTicker::subscribe() {
  if (_subscribed || !_stage.given()) return;
  _stage.given()->addEventListener(rt::Event::ENTER_FRAME, this, &FrameTicker::onEnterFrame);
  _subscribed = true;
}

void FrameTicker::unsubscribe() {
  if (!_subscribed) return;
  if (auto* stage = _stage.get()) {
    stage->removeEventListener(rt::Event::ENTER_FRAME, this, &FrameTicker::onEnterFrame);
  }
  _subscribed = false;
}

void FrameTicker::onEnterFrame(rt::Event& event) {
  event.stopImmediatePropagation();
  // Listeners added during the run wait for the next frame; removed ones are skipped.
  const std::vector<IFrameUpdatable*> run = _listeners;
  // Walks the copy from the back: A, B, C run as C, B, A. Each pointer is looked up in the live
  // list before the call, so if C removes A, A is not touched.
  for (auto it = run.rbegin(); it != run.rend(); ++it) {
    if (_listeners.empty()) break;
    if (std::find(_listeners.begin(), _listeners.end(), *it) == _listeners.end()) continue;
    (*it)->frameUpdate();
  }
}
