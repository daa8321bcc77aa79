#pragma once

#include <functional>

namespace rt {

// Maps the linear progress of a tween (0 at its start, 1 at its end) to the share of the
// way its properties have gone. Every easing here gives 0 at 0 and 1 at 1.
using EaseFunction = std::function<double(double)>;

class Ease {
 public:
  // The overshoot that a back easing uses when none is given (about 10 % past the end).
  static constexpr double kDefaultOvershoot = 1.70158;

  static double linear(double t);
  static double quadIn(double t);
  static double quadOut(double t);
  static double quadInOut(double t);
  static double cubicIn(double t);
  static double cubicOut(double t);
  static double cubicInOut(double t);

  // Goes past the end and comes back; a larger overshoot goes further, 0 goes not at all.
  static double backOutAt(double t, double overshoot = kDefaultOvershoot);
  static EaseFunction backOut(double overshoot = kDefaultOvershoot);

  // What a tween uses when no easing is named.
  static EaseFunction defaultEase() { return &Ease::quadOut; }
};

}  // namespace rt
