/*
 * Chooses SDL's X11 driver from environment variables, where an empty value counts as unset.
 */
#include "runtime/device/SdlVideoDriver.h"

#include <SDL.h>

#include <cstdlib>

namespace rt {

namespace {

bool set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

}  // namespace

void preferX11WithoutWayland() {
  if (set("SDL_VIDEODRIVER") || set("WAYLAND_DISPLAY") || !set("DISPLAY")) return;
  // Takes effect only if set before SDL's video starts.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
}

}  // namespace rt
