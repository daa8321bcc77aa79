/*
 * Stops and plays the registered clips as a group, with `playing` holding the last command even
 * when the list is empty.
 */
#include "control/MovieClipController.h"

void MovieClipController::add(const std::shared_ptr<rt::MovieClip>& clip) {
  if (!_clips) _clips.emplace();
  _clips->push_back(clip);
  if (stopAtAdd && clip) clip->stop();
}

void MovieClipController::stop() {
  playing = false;
  if (!_clips) return;
  for (auto& weak : *_clips) {
    if (auto clip = weak.lock()) clip->stop();
  }
}

void MovieClipController::play() {
  playing = true;
  if (!_clips) return;
  for (auto& weak : *_clips) {
    if (auto clip = weak.lock()) clip->play();
  }
}

void MovieClipController::clean() {
  // Has to precede the reset, since stop() reaches the clips through the list.
  if (playing) stop();
  _clips.reset();
}
