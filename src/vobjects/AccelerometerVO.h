#pragma once

#include <string>

#include "interfaces/IVO.h"
#include "runtime/display/Point.h"

// The tilt record: sample interval, limits, and the shift being approached and last handed out.
class AccelerometerVO : public IVO {
 public:
  // Milliseconds between sensor samples.
  double updateTime = 22.22222222222222;
  rt::Point tiltMax{0.3, 0.2};
  rt::Point tiltCenter{0, 30};
  rt::Point shiftMax{438, 50};
  rt::Point newPoint{0, 0};
  rt::Point point{0, 0};

  std::string toString() const;
};
