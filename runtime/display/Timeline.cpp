/*
 * Computes the values a placed instance has at a given frame and writes them to the object.
 * keyframeAt picks and blends keyframes without touching any object; applyKeyframe passes the
 * result to the setters.
 */
#include "runtime/display/Timeline.h"

#include <algorithm>

#include "runtime/display/DisplayObject.h"

namespace rt {

namespace {
double lerp(double a, double b, double t) { return a + (b - a) * t; }
}  // namespace

Keyframe keyframeAt(const std::vector<Keyframe>& keyframes, int frame) {
  // The last keyframe at or before the frame (the first one when the frame lies before them all).
  auto after = std::upper_bound(keyframes.begin(), keyframes.end(), frame,
                                [](int f, const Keyframe& k) { return f < k.frame; });
  // The search relies on keyframes sorted by frame, and an empty list would make the index below
  // invalid.
  const size_t k = after == keyframes.begin() ? 0 : size_t(after - keyframes.begin()) - 1;
  Keyframe v = keyframes[k];
  if (v.tween && k + 1 < keyframes.size() && frame > v.frame) {
    const Keyframe& n = keyframes[k + 1];
    // The next keyframe lies after the frame, so the divisor is positive. Halfway, t is 0.5; ease
    // 1 turns it into 0.75 and ease -1 into 0.25.
    double t = double(frame - v.frame) / double(n.frame - v.frame);
    t = std::clamp(t + std::clamp(v.ease, -1.0, 1.0) * t * (1 - t), 0.0, 1.0);
    v.x = lerp(v.x, n.x, t);
    v.y = lerp(v.y, n.y, t);
    v.scaleX = lerp(v.scaleX, n.scaleX, t);
    v.scaleY = lerp(v.scaleY, n.scaleY, t);
    v.rotation = lerp(v.rotation, n.rotation, t);
    v.alpha = lerp(v.alpha, n.alpha, t);
  }
  v.frame = frame;
  return v;
}

void applyKeyframe(DisplayObject& object, const Keyframe& values, bool visibility) {
  object.setX(values.x);
  object.setY(values.y);
  object.setScaleX(values.scaleX);
  object.setScaleY(values.scaleY);
  object.setRotation(values.rotation);
  object.setAlpha(values.alpha);
  if (visibility) object.setVisible(values.visible);
}

}  // namespace rt
