#pragma once

#include "interfaces/IVO.h"

// Made while the application is suspended: whether the tilt was on when it went.
class SuspendVO : public IVO {
 public:
  bool accelerometer = false;
};
