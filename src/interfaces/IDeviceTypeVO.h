#pragma once

// The marker of the optional record argument of a device command.
class IDeviceTypeVO {
 public:
  virtual ~IDeviceTypeVO() = default;
};
