#pragma once

#include <functional>
#include <memory>
#include <string>

#include "interfaces/IDeviceTypeVO.h"

// Device commands by name (DeviceTypeParams).
class IDeviceTypeController {
 public:
  // What a command reports back to its caller (the stars reset runs it once confirmed).
  using Result = std::function<void()>;

  virtual ~IDeviceTypeController() = default;
  // A given result replaces the one kept from earlier calls; none keeps it.
  virtual void execute(const std::string& name, Result result = nullptr,
                       const std::shared_ptr<IDeviceTypeVO>& vo = nullptr) = 0;
};
