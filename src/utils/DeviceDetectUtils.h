#pragma once

#include <string>

// Classifies the device once at start-up and decides whether the book runs on it.
// All members are static.
class DeviceDetectUtils {
 public:
  static constexpr const char* OS_WINDOWS = "windows";
  static constexpr const char* OS_MAC = "mac";
  static constexpr const char* OS_ANDROID = "android";
  static constexpr const char* OS_IOS = "ios";

  static constexpr const char* IOS_4 = "os 4";
  static constexpr const char* IOS_5 = "os 5";
  static constexpr const char* IOS_6 = "os 6";

  static constexpr const char* DESKTOP = "desktop";
  static constexpr const char* IPHONE = "iphone";
  static constexpr const char* IPOD = "ipod";
  static constexpr const char* IPAD = "ipad";

  static constexpr const char* IPHONE_1 = "iphone1,1";
  static constexpr const char* IPHONE_3G = "iphone1,2";
  static constexpr const char* IPHONE_3GS = "iphone2";
  static constexpr const char* IPHONE_4 = "iphone3";
  static constexpr const char* IPHONE_4S = "iphone4";
  static constexpr const char* IPHONE_5 = "iphone5";
  static constexpr const char* IPHONE_5_6 = "iphone5,6";
  static constexpr const char* IPHONE_X = "iphone6";

  static constexpr const char* IPOD_1 = "ipod1";
  static constexpr const char* IPOD_2 = "ipod2";
  static constexpr const char* IPOD_3 = "ipod3";
  static constexpr const char* IPOD_4 = "ipod4";
  static constexpr const char* IPOD_5 = "ipod5";
  static constexpr const char* IPOD_5_8 = "ipod5,8";
  static constexpr const char* IPOD_X = "ipod6";

  static constexpr const char* IPAD_1 = "ipad1";
  static constexpr const char* IPAD_2 = "ipad2";
  static constexpr const char* IPAD_MINI = "ipad2,5";
  static constexpr const char* IPAD_3 = "ipad3";
  static constexpr const char* IPAD_4 = "ipad3,4";
  static constexpr const char* IPAD_3_5 = "ipad3,5";
  static constexpr const char* IPAD_X = "ipad4";

  static constexpr const char* PERFORMANCE_LOW = "low";
  static constexpr const char* PERFORMANCE_HIGH = "high";

  // Results of detect(); empty means unset.
  static inline std::string os;
  static inline std::string device;
  static inline std::string deviceVersion;
  static inline std::string performance;
  static inline bool isDesktop = false;

  // When not empty they replace the platform's manufacturer and OS strings.
  static inline std::string forceSystem;
  static inline std::string forceDevice;

  // Fills the results from the runtime's device facts (manufacturer and OS strings); false when
  // the device is unsupported.
  static bool detect();
  // The same from given strings (forceSystem and forceDevice still apply).
  static bool detect(const std::string& manufacturer, const std::string& osString);

  static std::string toString();

  // Back to the state before any detect(), forces cleared (tests).
  static void reset();

 private:
  static inline std::string _full;
};
