/*
 * Hands web addresses to the system through SDL, or just records them. The opener in force lives
 * in a function-local static that is never null, since setInstance puts a recorder in place of
 * null; instance() relies on this. The desktop opener checks the address, then on Unix desktops
 * looks for xdg-open, and only then calls SDL.
 */
#include "runtime/device/UrlOpener.h"

#include <SDL.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "runtime/base/Log.h"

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
    scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  // Equal sizes mean no colon was found; going on would make substr start past the end and throw.
  if (scheme.size() == url.size()) return false;
  const std::string rest = url.substr(scheme.size() + 1);
  return (scheme == "http" || scheme == "https") && rest.starts_with("//") && rest.size() > 2;
}

#if defined(__unix__) && !defined(__APPLE__) && !defined(__ANDROID__)
// SDL hands the address to xdg-open from a process it does not wait for, so a missing
// xdg-open goes unreported: look for it on the PATH first.
bool onPath(std::string_view program) {
  const char* path = std::getenv("PATH");
  // Unset, the PATH is what execlp searches then.
  std::string_view dirs = path ? path : "/bin:/usr/bin";
  while (true) {
    const size_t colon = dirs.find(':');
    std::string dir(dirs.substr(0, colon));
    // An empty PATH entry stands for the current directory: "/bin::/usr/bin" is searched as
    // "/bin", "." and "/usr/bin".
    if (dir.empty()) dir = ".";
    const std::string candidate = dir + "/" + std::string(program);
    if (access(candidate.c_str(), X_OK) == 0) return true;
    // The last entry has no colon after it, and it has been tried by now. An empty PATH still gets
    // one round.
    if (colon == std::string_view::npos) return false;
    dirs.remove_prefix(colon + 1);
  }
}
#endif

}  // namespace

UrlOpener& UrlOpener::instance() { return *current(); }

void UrlOpener::setInstance(std::shared_ptr<UrlOpener> opener) {
  current() = opener ? std::move(opener) : std::make_shared<RecordingUrlOpener>();
}

bool DesktopUrlOpener::open(const std::string& url) {
  if (!isWebAddress(url)) {
    debugLog("OPEN URL refused (not a web address): " + url);
    return false;
  }
#if defined(__unix__) && !defined(__APPLE__) && !defined(__ANDROID__)
  if (!onPath("xdg-open")) {
    debugLog("ERROR: cannot open " + url + ": no xdg-open (install xdg-utils)");
    return false;
  }
#endif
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
