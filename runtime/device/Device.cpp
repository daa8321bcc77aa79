/*
 * Gathers the machine's maker, system, language and display into one record. The process-wide
 * record starts with fixed test values, and detect() only returns its findings, so info() shows
 * them once they are passed to set(). Language detection tries the environment before SDL's locale
 * list, and an empty result from languageFromLocale() sends it on to the next source.
 */
#include "runtime/device/Device.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <utility>

#include "runtime/base/Log.h"
#include "runtime/device/SdlVideoDriver.h"

namespace rt {

namespace {

DeviceInfo& current() {
  static DeviceInfo info = Device::testInfo();
  return info;
}

std::string trimmed(std::string s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
  size_t start = 0;
  while (start < s.size() && std::isspace(static_cast<unsigned char>(s[start]))) ++start;
  return s.substr(start);
}

// A file that cannot be read leaves the line empty, which detect() takes as no vendor.
std::string firstLine(const char* file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return trimmed(line);
}

}  // namespace

const DeviceInfo& Device::info() { return current(); }

void Device::set(DeviceInfo info) { current() = std::move(info); }

DeviceInfo Device::testInfo() {
  DeviceInfo info;
  info.manufacturer = "Test";
  info.os = "Test OS";
  info.language = "en";
  return info;
}

// Cuts off the encoding and modifier, then reads letters up to the first other character:
// "pt_BR.UTF-8" gives "pt", and "zh_tw" gives "zh-TW". An empty result means that the locale names
// no language.
std::string Device::languageFromLocale(std::string_view locale) {
  const auto end = locale.find_first_of(".@");
  if (end != std::string_view::npos) locale = locale.substr(0, end);
  if (locale.empty() || locale == "C" || locale == "POSIX") return {};
  std::string language;
  std::string region;
  size_t i = 0;
  for (; i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])); ++i) {
    language.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(locale[i]))));
  }
  if (language.empty()) return {};
  if (i < locale.size() && (locale[i] == '_' || locale[i] == '-')) {
    for (++i; i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])); ++i) {
      region.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(locale[i]))));
    }
  }
  // Chinese is told apart by region (simplified for the mainland, traditional elsewhere); a bare
  // "zh" means the simplified script.
  if (language == "zh") return region.size() == 2 ? "zh-" + region : "zh-CN";
  return language;
}

std::string Device::detectLanguage() {
  if (const char* list = std::getenv("LANGUAGE")) {
    std::string_view rest = list;
    while (!rest.empty()) {
      const auto colon = rest.find(':');
      const auto code = languageFromLocale(rest.substr(0, colon));
      // Entries without a language are passed over: "C:de" gives "de".
      if (!code.empty()) return code;
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset. With LC_ALL=C and LANG=de_DE, LC_ALL ends
    // the loop without a code and LANG is not read.
    if (value && *value) {
      // The first variable that is set decides, as for the C library.
      const auto code = languageFromLocale(value);
      if (!code.empty()) return code;
      break;
    }
  }
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    std::string code;
    // SDL ends the list with an entry whose language is null. The code is copied into a string, so
    // the list can be freed before returning.
    for (const SDL_Locale* l = locales; l->language && code.empty(); ++l) {
      std::string name = l->language;
      if (l->country) name += std::string("_") + l->country;
      code = languageFromLocale(name);
    }
    SDL_free(locales);
    if (!code.empty()) return code;
  }
  return "en";
}

DeviceInfo Device::detect(bool readDisplay) {
  DeviceInfo info;
  info.manufacturer = SDL_GetPlatform();
  const std::string vendor = firstLine("/sys/class/dmi/id/sys_vendor");
  if (!vendor.empty()) info.manufacturer += " " + vendor;

  utsname names{};
  if (uname(&names) == 0) {
    info.os = std::string(names.sysname) + " " + names.release;
  } else {
    info.os = SDL_GetPlatform();
  }
  info.language = detectLanguage();

  if (!readDisplay) return info;
  // Remembered so that video is shut down below only when it was started here; a running program
  // keeps its own.
  const bool videoWasUp = SDL_WasInit(SDL_INIT_VIDEO) != 0;
  // SDL chooses its video driver while initializing, so the preference must be set before that.
  if (!videoWasUp) preferX11WithoutWayland();
  if (videoWasUp || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    SDL_DisplayMode mode;
    // On failure the record keeps its default screen size.
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
      info.screenWidth = mode.w;
      info.screenHeight = mode.h;
    } else {
      debugLog(std::string("DEVICE: no display size: ") + SDL_GetError());
    }
    info.touchSupported = SDL_GetNumTouchDevices() > 0;
    if (!videoWasUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  } else {
    debugLog(std::string("DEVICE: no video: ") + SDL_GetError());
  }
  return info;
}

}  // namespace rt
