#pragma once

#include <memory>

#include "interfaces/IDeviceTypeController.h"

// The model as the credits and showcase screens see it.
class IGameModel {
 public:
  virtual ~IGameModel() = default;
  virtual std::shared_ptr<IDeviceTypeController> deviceTypeController() const = 0;
};
