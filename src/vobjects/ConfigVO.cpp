/*
 * Turns the configuration document into records, and into static settings held by FPSParams and
 * StarsParam. The order in init matters: the performance namespace comes first because the frame
 * rates and each page's exclusions are looked up in it, and the current page comes last because it
 * is picked from the finished list. A missing part is logged and reading goes on with fallbacks,
 * so only the returned flag tells the caller that something was absent.
 */
#include "vobjects/ConfigVO.h"

#include "params/FPSParams.h"
#include "params/StarsParam.h"
#include "runtime/base/Log.h"
#include "utils/DeviceDetectUtils.h"
#include "utils/XmlUtils.h"

const XmlNamespace ConfigVO::NS_SLOW{"slow", "ns.slow.kestrum"};
const XmlNamespace ConfigVO::NS_FAST{"fast", "ns.fast.kestrum"};

namespace {
rt::Point readPoint(const rt::XmlNode& node, const rt::Point& fallback) {
  return rt::Point(XmlUtils::numberOr(node, "x", fallback.x),
                   XmlUtils::numberOr(node, "y", fallback.y));
}
}  // namespace

bool ConfigVO::init(const rt::XmlNode& xml) {
  bool complete = true;
  auto missing = [&](const std::string& what) {
    rt::debugLog("ERROR: configuration without " + what);
    complete = false;
  };

  const rt::XmlNode config = xml.child("config");
  if (!config) missing("config");

  // 1. Performance namespace.
  ns = DeviceDetectUtils::performance == DeviceDetectUtils::PERFORMANCE_HIGH ? NS_FAST : NS_SLOW;
  if (XmlUtils::trimmedText(config.child("simulate")) == SIMULATE_IPAD_1) ns = NS_SLOW;

  // 2. Test mode and frame rates.
  testmode = XmlUtils::trimmedText(config.child("testmode")) == "true";
  const rt::XmlNode fps = config.child("fps", ns.uri);
  if (!fps) missing(ns.prefix + ":fps");
  // The fallback is the value FPSParams already holds, so a document without the attribute leaves
  // the earlier rate in force.
  FPSParams::min = XmlUtils::intOr(fps, "min", FPSParams::min);
  FPSParams::max = XmlUtils::intOr(fps, "max", FPSParams::max);

  // 3. Tilt.
  const rt::XmlNode acc = config.child("accelerometer");
  if (!acc) missing("config/accelerometer");
  accelerometer = std::make_shared<AccelerometerVO>();
  accelerometer->updateTime = UPDATE_TIME;
  accelerometer->tiltMax = readPoint(acc.child("tiltmax"), accelerometer->tiltMax);
  accelerometer->tiltCenter = readPoint(acc.child("tiltcenter"), accelerometer->tiltCenter);
  accelerometer->shiftMax = readPoint(acc.child("shiftmax"), accelerometer->shiftMax);
  useKeyboard = XmlUtils::trimmedText(acc.child("useKeyboard")) == "true";

  // 4. Start page.
  const rt::XmlNode start = config.child("startScreen");
  if (!start) missing("config/startScreen");
  startIndex = static_cast<int>(XmlUtils::parseNumber(XmlUtils::trimmedText(start)).value_or(0));

  // 5. Pages, with their stars handed to the found-stars store by list position.
  const auto screenNodes = xml.child("screens").children("screen");
  if (screenNodes.empty()) missing("screens/screen");
  StarsParam::init(static_cast<int>(screenNodes.size()));
  screens.clear();
  for (size_t i = 0; i < screenNodes.size(); ++i) {
    if (!screenNodes[i].child("cutscene")) missing("cutscene in screen " + std::to_string(i));
    auto screen = std::make_shared<ScreenVO>();
    screen->init(screenNodes[i], ns);
    // Has to follow screen->init, which brings stars into 0..9, and precede the push_back, which
    // moves the pointer away.
    StarsParam::addStarsVector(static_cast<int>(i), screen->stars);
    screens.push_back(std::move(screen));
  }
  StarsParam::starsVectorsAdded();

  // 6. Hands, by id.
  handClipURLs.clear();
  const auto hands = xml.child("hands").children("hand");
  // The ids index a table sized by the number of hands: with three hands, ids 0, 1 and 5 fill
  // slots 0 and 1, the 5 is dropped and slot 2 stays empty.
  handClipURLs.resize(hands.size());
  for (const rt::XmlNode& hand : hands) {
    const int id = XmlUtils::intOr(hand, "id", -1);
    if (id >= 0 && id < static_cast<int>(handClipURLs.size())) {
      handClipURLs[static_cast<size_t>(id)] = hand.attributeOr("url", "");
    }
  }

  // 7. Sound groups; a later group of the same name replaces an earlier one.
  soundGroups.clear();
  for (const rt::XmlNode& node : xml.child("sounds").children("group")) {
    auto group = std::make_shared<SoundGroup>();
    group->config(node);
    soundGroups[group->name] = std::move(group);
  }

  // 8. The current page.
  setScreenIndex(startIndex);
  return complete;
}

void ConfigVO::setScreenIndex(int value) {
  // Widened to a signed type so that a screenCount of 0 gives -1 instead of wrapping round; every
  // value then becomes 0, whatever startIndex holds. With 5 pages last is 4, and 5 goes to 0.
  const long long last = static_cast<long long>(screenCount) - 1;
  if (value > last || value < 0) value = 0;
  _screenIndex = value;
  // The range above comes from the page classes, not from the records, so a valid index can still
  // lie past the end of screens; the current page is then null.
  _currentScreen =
      static_cast<size_t>(value) < screens.size() ? screens[static_cast<size_t>(value)] : nullptr;
}

std::shared_ptr<SoundVO> ConfigVO::getSoundVO(std::string_view group, std::string_view name) const {
  const auto it = soundGroups.find(group);
  if (it == soundGroups.end()) return nullptr;
  return it->second->getSoundVO(name);
}
