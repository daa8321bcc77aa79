#pragma once

namespace rt {

// Names the X11 video driver for SDL when the desktop is X11 only (DISPLAY set, no Wayland
// display), so that SDL does not probe for a Wayland compositor first: that probe prints an
// error about XDG_RUNTIME_DIR on every start of an X11 session that has none. SDL_VIDEODRIVER
// in the environment still wins.
void preferX11WithoutWayland();

}  // namespace rt
