#pragma once

#include <string>
#include <string_view>

namespace rt {

// Facts about the machine that the book reads once at start-up.
struct DeviceInfo {
  std::string manufacturer;  // platform and maker, e.g. "Linux LENOVO"
  std::string os;            // system and release, e.g. "Linux 6.1.0-18-amd64"
  bool touchSupported = false;
  std::string language;    // "pl", "en", "zh-CN", ...: a language code, with the region for Chinese
  int screenWidth = 1024;  // full-screen size in pixels, as the display reports it
  int screenHeight = 768;
};

// The device facts in force. Until the program installs the detected ones (Services.h) they
// are fixed test values: "Test" / "Test OS", no touch, "en", 1024 x 768. Every field can be
// overridden after detection (program options, tests).
class Device {
 public:
  static const DeviceInfo& info();
  static void set(DeviceInfo info);
  static DeviceInfo testInfo();

  // Reads the machine: uname, the DMI vendor, the locale and, unless `readDisplay` is false
  // (a run that has its screen size and touch from elsewhere and no display), SDL's display
  // and touch devices.
  static DeviceInfo detect(bool readDisplay = true);

  // The language code of a POSIX locale name ("pl_PL.UTF-8" -> "pl", "zh_TW" -> "zh-TW",
  // "zh" -> "zh-CN"); "" for "C", "POSIX" or an empty name.
  static std::string languageFromLocale(std::string_view locale);
  // From LANGUAGE (its first usable entry), LC_ALL, LC_MESSAGES, LANG, then SDL's preferred
  // locales; "en" when none names a language.
  static std::string detectLanguage();
};

}  // namespace rt
