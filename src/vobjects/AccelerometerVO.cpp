/*
 * Formats the accelerometer settings as one line of text.
 */
#include "vobjects/AccelerometerVO.h"

#include <sstream>

namespace {
std::string pointText(const rt::Point& p) {
  std::ostringstream s;
  s << "(x=" << p.x << ", y=" << p.y << ")";
  return s.str();
}
}  // namespace

std::string AccelerometerVO::toString() const {
  std::ostringstream s;
  // This precision reaches only updateTime: pointText writes the points through its own stream,
  // with the default six significant digits.
  s.precision(17);
  s << "[AccelerometerVO], tiltMax: " << pointText(tiltMax) << ", shiftMax: " << pointText(shiftMax)
    << ", tiltCenter: " << pointText(tiltCenter) << ", updateTime: " << updateTime;
  return s.str();
}
