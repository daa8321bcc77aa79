#pragma once

#include <memory>
#include <string>

#include "interfaces/IDeviceTypeVO.h"

// Device commands by name (DeviceTypeParams).
class IDeviceTypeController {
 public:
  virtual ~IDeviceTypeController() = default;
  virtual void execute(const std::string& name, const std::string& result = "",
                       const std::shared_ptr<IDeviceTypeVO>& vo = nullptr) = 0;
};
