#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

// The maker's small math helpers. All static.
class MathUtils {
 public:
  static constexpr double PI = 3.141592653589793;
  static constexpr double PI_REVERSE = 0.3183098861837907;

  static double degreesToRadians(double angle) { return angle * PI / 180; }
  static double radiansToDegrees(double radians) { return radians * 180 * PI_REVERSE; }
  static double fastABS(double n) { return n < 0 ? -n : n; }
  static double fastCeil(double value);
  static double fastMax(double a, double b) { return a >= b ? a : b; }
  static double fastMin(double a, double b) { return a < b ? a : b; }
  static bool isEven(int64_t n) { return n % 2 == 0; }

  // The default for a missing value; otherwise the value as an integer, held within the bounds.
  static int32_t validateInt(std::optional<double> raw, int32_t fallback, int32_t low = INT32_MIN,
                             int32_t high = INT32_MAX);
  static uint32_t validateUInt(std::optional<double> raw, uint32_t fallback, uint32_t low = 0,
                               uint32_t high = UINT32_MAX);

  // Any point type with x and y.
  template <class P>
  static P getOffset(const P& p1, const P& p2) {
    P p = p1;
    p.x = p1.x - p2.x;
    p.y = p1.y - p2.y;
    return p;
  }
  template <class P>
  static P rotateAroundPoint(const P& center, double r, double radians) {
    P p = center;
    p.x = center.x + r * std::sin(radians);
    p.y = center.y + r * std::cos(radians);
    return p;
  }
};
