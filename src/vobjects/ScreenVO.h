#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "interfaces/IScreenVO.h"
#include "interfaces/IVO.h"
#include "params/ScreenState.h"
#include "runtime/formats/XmlNode.h"
#include "utils/XmlNamespace.h"
#include "vobjects/AccelerometerLayerVO.h"
#include "vobjects/CutsceneVO.h"
#include "vobjects/ExcludeElementVO.h"
#include "vobjects/LoadParamsVO.h"

// One page record of the configuration.
class ScreenVO : public IScreenVO, public IVO {
 public:
  static constexpr int STARS_PER_SCREEN_DEFAULT = 4;
  // The found-stars store keeps one digit per page.
  static constexpr int STARS_PER_SCREEN_MAX = 9;

  // Reads a screen element; ns is the chosen performance namespace.
  void init(const rt::XmlNode& xml, const XmlNamespace& ns);

  int id() const override { return _id; }
  const std::string& state() const override { return _state; }
  void setState(const std::string& value) override { _state = value; }
  const std::string& prevState() const override { return _prevState; }
  void setPrevState(const std::string& value) override { _prevState = value; }

  bool useAccelerometer = false;
  std::string type;
  std::string musicName;
  std::string lectorName;
  bool lectorAutoPlay = true;
  int stars = STARS_PER_SCREEN_DEFAULT;
  bool showStarsBar = true;
  std::shared_ptr<CutsceneVO> cutscene;
  std::vector<ExcludeElementVO> exclude;
  std::vector<std::shared_ptr<AccelerometerLayerVO>> layers;
  int layersCount = 0;
  // Unset when the page has no extra assets.
  std::optional<std::vector<std::string>> toload;
  std::optional<std::vector<LoadParamsVO>> toloadParams;

 private:
  int _id = 0;
  std::string _state = ScreenState::NULL_STATE;
  std::string _prevState = ScreenState::NULL_STATE;
};
