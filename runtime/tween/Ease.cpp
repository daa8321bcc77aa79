/*
 * Evaluates plain polynomials over progress from 0 to 1; the in-out easings join two mirrored
 * halves at 0.5, where both branches give 0.5.
 */
#include "runtime/tween/Ease.h"

namespace rt {

double Ease::linear(double t) { return t; }

double Ease::quadIn(double t) { return t * t; }

double Ease::quadOut(double t) { return -t * (t - 2.0); }

double Ease::quadInOut(double t) {
  if (t < 0.5) return 2.0 * t * t;
  const double u = 1.0 - t;
  return 1.0 - 2.0 * u * u;
}

double Ease::cubicIn(double t) { return t * t * t; }

double Ease::cubicOut(double t) {
  const double u = t - 1.0;
  return u * u * u + 1.0;
}

double Ease::cubicInOut(double t) {
  if (t < 0.5) return 4.0 * t * t * t;
  const double u = 1.0 - t;
  return 1.0 - 4.0 * u * u * u;
}

// Here u runs from -1 to 0, so at t = 0 the bracket is -1 and the result is 0.
double Ease::backOutAt(double t, double overshoot) {
  const double u = t - 1.0;
  return u * u * ((overshoot + 1.0) * u + overshoot) + 1.0;
}

EaseFunction Ease::backOut(double overshoot) {
  return [overshoot](double t) { return backOutAt(t, overshoot); };
}

}  // namespace rt
