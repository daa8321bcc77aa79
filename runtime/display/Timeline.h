#pragma once

// A timeline as data: what the package loader fills in and MovieClip plays.
//
// Frames count from 1. A child placement puts one instance on the frames firstFrame to lastFrame
// (inclusive): made by its factory when the playhead enters the span, kept (same object) while
// the playhead stays in it, dropped when it leaves. Keyframes give the instance's transform and
// alpha from their frame on; with `tween` set the values move linearly to the next keyframe's
// (eased by `ease`, -1 .. 1: negative eases in, positive eases out, as the classic timeline's
// ease strength). Frame labels: where two share a name, the first in timeline order counts.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class DisplayObject;
class MovieClip;

struct FrameLabel {
  std::string name;
  int frame = 1;
  bool operator==(const FrameLabel&) const = default;
};

struct Keyframe {
  int frame = 1;
  double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
  bool visible = true;
  bool tween = false;
  double ease = 0;
};

struct ChildPlacement {
  std::string name;
  std::function<std::shared_ptr<DisplayObject>()> factory;
  int depth = 0;
  int firstFrame = 1;
  int lastFrame = 1;
  std::vector<Keyframe> keyframes;  // sorted by frame; none: the instance keeps its own values
};

using FrameScript = std::function<void(MovieClip&)>;

// The values of a placement at a frame: its last keyframe at or before the frame, moving towards
// the next one when that keyframe tweens. `keyframes` must not be empty.
Keyframe keyframeAt(const std::vector<Keyframe>& keyframes, int frame);

// Puts a keyframe's transform, alpha and (unless told not to) visibility on an object: the one
// way a timeline sets the values of the instances it places.
void applyKeyframe(DisplayObject& object, const Keyframe& values, bool visibility = true);

struct Timeline {
  int totalFrames = 1;
  std::vector<FrameLabel> labels;
  std::vector<ChildPlacement> children;
  std::map<int, FrameScript> scripts;
};

}  // namespace rt
