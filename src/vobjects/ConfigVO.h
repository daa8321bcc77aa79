#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "interfaces/IVO.h"
#include "runtime/formats/XmlNode.h"
#include "utils/XmlNamespace.h"
#include "vobjects/AccelerometerVO.h"
#include "vobjects/ScreenVO.h"
#include "vobjects/SoundGroup.h"
#include "vobjects/SoundVO.h"

// The parsed configuration: tilt, frame rates, hands, sound groups and page records.
class ConfigVO : public IVO {
 public:
  static const XmlNamespace NS_SLOW;
  static const XmlNamespace NS_FAST;
  // The configuration's sample interval for the tilt sensor, in milliseconds.
  static constexpr double UPDATE_TIME = 33.333333333333336;
  // config/simulate: behave as a slow device whatever the device.
  static constexpr const char* SIMULATE_IPAD_1 = "ipad_1";

  // Parses the whole document (its root element). Writes an "ERROR: " debug line and returns
  // false when a part the book cannot run without is missing; what was read stays.
  bool init(const rt::XmlNode& xml);

  int screenIndex() const { return _screenIndex; }
  // Outside 0 .. screenCount - 1 becomes 0, so one past the last page wraps to the title page.
  void setScreenIndex(int value);
  const std::shared_ptr<ScreenVO>& currentScreen() const { return _currentScreen; }

  // The sound of that name in the group of that name, or null.
  std::shared_ptr<SoundVO> getSoundVO(std::string_view group, std::string_view name) const;

  XmlNamespace ns;
  bool testmode = false;
  std::shared_ptr<AccelerometerVO> accelerometer = std::make_shared<AccelerometerVO>();
  // config/accelerometer/useKeyboard: the tilt simulation follows the arrow keys.
  bool useKeyboard = false;
  int startIndex = 0;
  std::vector<std::shared_ptr<ScreenVO>> screens;
  // The number of page classes; 0 until the page class list is set.
  unsigned screenCount = 0;
  std::vector<std::string> handClipURLs;
  std::map<std::string, std::shared_ptr<SoundGroup>, std::less<>> soundGroups;
  // The music and narration switches of the index overlay, in memory only.
  bool useMusic = true;
  bool useLector = true;

 private:
  int _screenIndex = 0;
  std::shared_ptr<ScreenVO> _currentScreen;
};
