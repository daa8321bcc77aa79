#pragma once

// The update types with which the tilt controller drives its components.
class UpdateParams {
 public:
  static constexpr const char* ACCELEROMETER = "accelerometer";
};
