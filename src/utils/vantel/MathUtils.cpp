/*
 * Rounds and limits numbers without undefined conversions. Both validators cut the value to a
 * 64-bit integer first and compare it with the bounds before narrowing it.
 */
#include "utils/vantel/MathUtils.h"

#include <algorithm>

namespace {
// The integer part, held within the 64-bit range so that huge or odd inputs stay defined.
int64_t truncated(double v) {
  // std::clamp would let NaN through, and converting NaN to an integer is undefined.
  if (std::isnan(v)) return 0;
  v = std::clamp(v, -9.2e18, 9.2e18);
  return static_cast<int64_t>(v);
}
}  // namespace

// 2.3 becomes trunc(3.3) = 3, while -2.3 is simply cut to -2.
double MathUtils::fastCeil(double value) {
  const double whole = std::trunc(value);
  if (value == whole) return value;
  return value >= 0 ? std::trunc(value + 1) : whole;
}

int32_t MathUtils::validateInt(std::optional<double> raw, int32_t fallback, int32_t low,
                               int32_t high) {
  if (!raw) return fallback;
  const int64_t v = truncated(*raw);
  if (v < low) return low;
  if (v > high) return high;
  return static_cast<int32_t>(v);
}

uint32_t MathUtils::validateUInt(std::optional<double> raw, uint32_t fallback, uint32_t low,
                                 uint32_t high) {
  if (!raw) return fallback;
  const int64_t v = truncated(*raw);
  // The bounds are widened to signed 64 bits so that a negative value compares correctly: -5.7
  // becomes -5 and gives a low of 0.
  if (v < static_cast<int64_t>(low)) return low;
  if (v > static_cast<int64_t>(high)) return high;
  return static_cast<uint32_t>(v);
}
