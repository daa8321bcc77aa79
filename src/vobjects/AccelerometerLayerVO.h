#pragma once

#include <string>

#include "interfaces/IVO.h"
#include "runtime/formats/XmlNode.h"

// One parallax layer: the plane's instance name and its factor (a number, or "default").
class AccelerometerLayerVO : public IVO {
 public:
  static constexpr const char* FACTOR_DEFAULT = "default";

  void init(const rt::XmlNode& xml);

  std::string clipName;
  std::string factor = FACTOR_DEFAULT;
};
