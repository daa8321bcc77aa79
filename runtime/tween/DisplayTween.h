#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/tween/Tween.h"

namespace rt {

class DisplayObject;

// Tweens of display objects by property name: "x", "y", "alpha", "rotation", "scaleX",
// "scaleY", "width" and "height". The object is the tween's target, so Tween::killTweensOf
// and Tween::isTweening take its address. A tween holds the object weakly when it is owned
// by a shared_ptr: an object that goes away while tweened is simply no longer moved.
class DisplayTween {
 public:
  using Values = std::initializer_list<std::pair<std::string_view, double>>;

  // Named properties to their end values, plus any custom ones (with their own getters and
  // setters; options.onUpdate can lay things out after each step). An unknown name throws
  // std::invalid_argument.
  static Tween::Ptr to(DisplayObject& object, double duration, Values values,
                       TweenOptions options = {}, std::vector<TweenProperty> custom = {});

  // One named property of the object, for building a tween by hand.
  static TweenProperty property(DisplayObject& object, std::string_view name, double end);
};

}  // namespace rt
