/*
 * Sorts the device into a system, family, version and performance class by searching lower-cased
 * texts for known fragments. The manufacturer text decides between iOS and Android, and the OS
 * text then picks the iOS model; desktops are recognised from the OS text alone. The results stay
 * in static members, which toString() prints and reset() empties.
 */
#include "utils/DeviceDetectUtils.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "runtime/device/Device.h"

namespace {

std::string lower(std::string s) {
  // The character is taken as unsigned because std::tolower is undefined for negative values other
  // than EOF.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// The number after the OS string's last comma, or -1 when there is none or it is not a number.
double lastPieceNumber(const std::string& s) {
  const auto comma = s.rfind(',');
  if (comma == std::string::npos) return -1;
  std::string piece = s.substr(comma + 1);
  const auto first = piece.find_first_not_of(" \t");
  if (first == std::string::npos) return -1;
  // Leading blanks are cut off since std::from_chars does not skip them; text after the number is
  // tolerated, so "5 x" gives 5.
  piece = piece.substr(first);
  double value = 0;
  auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  if (ec != std::errc() || end == piece.data()) return -1;
  return value;
}

}  // namespace

bool DeviceDetectUtils::detect() {
  const rt::DeviceInfo& info = rt::Device::info();
  return detect(info.manufacturer, info.os);
}

bool DeviceDetectUtils::detect(const std::string& manufacturer, const std::string& osString) {
  std::string full = lower(manufacturer);
  std::string sys = lower(osString);
  // The forces work independently: forceSystem replaces the manufacturer text and forceDevice the
  // OS text.
  if (!forceSystem.empty()) full = lower(forceSystem);
  if (!forceDevice.empty()) sys = lower(forceDevice);
  _full = full;

  if (has(full, OS_IOS)) {
    os = OS_IOS;
    // Fills the three results and returns true, so that each model test below can finish detect()
    // in one statement.
    auto set = [&](const char* kind, std::string version, const char* perf) {
      device = kind;
      deviceVersion = std::move(version);
      performance = perf;
      return true;
    };
    if (has(sys, IPHONE_3GS)) return set(IPHONE, IPHONE_3GS, PERFORMANCE_LOW);
    if (has(sys, IPHONE_4)) return set(IPHONE, IPHONE_4, PERFORMANCE_LOW);
    if (has(sys, IPAD_1)) return set(IPAD, IPAD_1, PERFORMANCE_LOW);
    if (has(sys, IPOD_3)) return set(IPOD, IPOD_3, PERFORMANCE_LOW);
    if (has(sys, IPOD_4)) return set(IPOD, IPOD_4, PERFORMANCE_LOW);
    if (has(sys, IPHONE_4S)) return set(IPHONE, IPHONE_4S, PERFORMANCE_HIGH);
    if (has(sys, IPHONE_5)) return set(IPHONE, IPHONE_5, PERFORMANCE_HIGH);
    if (has(sys, IPAD_2)) {
      // The number after the comma separates models sharing a prefix: "ipad2,5" gives 5 and so
      // IPAD_MINI, "ipad2,4" gives IPAD_2. Without a readable number the -1 also selects IPAD_2.
      return set(IPAD, lastPieceNumber(sys) >= 5 ? IPAD_MINI : IPAD_2, PERFORMANCE_HIGH);
    }
    if (has(sys, IPAD_3)) {
      return set(IPAD, lastPieceNumber(sys) >= 4 ? IPAD_4 : IPAD_3, PERFORMANCE_HIGH);
    }
    if (has(sys, IPOD_5)) return set(IPOD, IPOD_5, PERFORMANCE_HIGH);
    // Unsupported models: os keeps the iOS value, but the other texts are emptied before false is
    // returned.
    if (has(sys, IPHONE_1) || has(sys, IPHONE_3G) || has(sys, IPOD_1) || has(sys, IPOD_2)) {
      device.clear();
      deviceVersion.clear();
      performance.clear();
      return false;
    }
    // An iOS device that matched no model above keeps just its family, or none, and is still
    // accepted with high performance.
    if (has(sys, IPHONE)) {
      device = IPHONE;
    } else if (has(sys, IPAD)) {
      device = IPAD;
    } else if (has(sys, IPOD)) {
      device = IPOD;
    } else {
      device.clear();
    }
    deviceVersion.clear();
    performance = PERFORMANCE_HIGH;
    return true;
  }
  if (has(full, OS_ANDROID)) {
    os = OS_ANDROID;
    performance = PERFORMANCE_LOW;
    device.clear();
    deviceVersion.clear();
    return true;
  }
  if (has(sys, OS_WINDOWS) || has(sys, OS_MAC)) {
    os = has(sys, OS_WINDOWS) ? OS_WINDOWS : OS_MAC;
    device = DESKTOP;
    deviceVersion.clear();
    isDesktop = true;
    performance = PERFORMANCE_LOW;
    return true;
  }
  // No system matched: the results keep what they held before the call, and only _full has
  // changed.
  return false;
}

std::string DeviceDetectUtils::toString() {
  return "DETECT\n\tfull: " + _full + "\n\tos: " + os + "\n\tdevice: " + device +
         "\n\tperformance: " + performance;
}

// The forces are cleared too, as they would otherwise override the texts of the next detect().
void DeviceDetectUtils::reset() {
  os.clear();
  device.clear();
  deviceVersion.clear();
  performance.clear();
  isDesktop = false;
  forceSystem.clear();
  forceDevice.clear();
  _full.clear();
}
