#pragma once

#include <memory>
#include <string>

#include "interfaces/IVO.h"

// Objects driven by the tilt controller (type "accelerometer").
class IUpdatable {
 public:
  virtual ~IUpdatable() = default;
  virtual void update(const std::string& type, const std::shared_ptr<IVO>& vo) = 0;
  virtual std::shared_ptr<IVO> getUpdateVO(const std::string& type) = 0;
};
