/*
 * Passes addresses to one replaceable process-wide opener. The desktop one checks the address
 * before SDL gets it, while the recording one takes any string and reports success.
 */
#include "runtime/platform/UrlOpener.h"

#include <SDL.h>

#include <cctype>
#include <utility>

#include "runtime/platform/Log.h"

namespace rt {

namespace {

std::shared_ptr<UrlOpener>& current() {
  static std::shared_ptr<UrlOpener> opener = std::make_shared<RecordingUrlOpener>();
  return opener;
}

bool isWebAddress(const std::string& url) {
  std::string scheme;
  for (const char c : url) {
    if (c == ':') break;
    // The cast to unsigned char is needed because tolower is undefined for negative values.
    scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  if (scheme.size() == url.size()) return false;
  const std::string rest = url.substr(scheme.size() + 1);
  return (scheme == "http" || scheme == "https") && rest.starts_with("//") && rest.size() > 2;
}

}  // namespace

UrlOpener& UrlOpener::instance() { return *current(); }

void UrlOpener::setInstance(std::shared_ptr<UrlOpener> opener) {
  // Null installs a fresh recorder, so instance() always has an object to return.
  current() = opener ? std::move(opener) : std::make_shared<RecordingUrlOpener>();
}

bool DesktopUrlOpener::open(const std::string& url) {
  if (!isWebAddress(url)) {
    debugLog("OPEN URL refused (not a web address): " + url);
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    debugLog("OPEN URL failed: " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

bool RecordingUrlOpener::open(const std::string& url) {
  _opened.push_back(url);
  return true;
}

}  // namespace rt
