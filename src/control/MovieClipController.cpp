#include "control/MovieClipController.h"

void MovieClipController::add(const std::shared_ptr<rt::MovieClip>& clip) {
  if (!_clips) _clips.emplace();
  _clips->push_back(clip);
  if (stopAtAdd && clip && ops.stop) ops.stop(*clip);
}

void MovieClipController::stop() {
  playing = false;
  if (!_clips || !ops.stop) return;
  for (auto& weak : *_clips) {
    if (auto clip = weak.lock()) ops.stop(*clip);
  }
}

void MovieClipController::play() {
  playing = true;
  if (!_clips || !ops.play) return;
  for (auto& weak : *_clips) {
    if (auto clip = weak.lock()) ops.play(*clip);
  }
}

void MovieClipController::clean() {
  if (playing) stop();
  _clips.reset();
}
