#pragma once

#include <string>
#include <vector>

// An X server of its own for one test (Xvfb on a free display), and xdotool run against it.
class XvfbDisplay {
 public:
  // Starts Xvfb with a screen of the given size; available() tells whether it came up.
  XvfbDisplay(int width, int height);
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  static bool installed();
  bool available() const { return !_display.empty(); }
  // ":N", also set as DISPLAY for this process.
  const std::string& display() const { return _display; }
  // Runs xdotool with these arguments and waits for it; gives its exit status.
  int xdotool(const std::vector<std::string>& args) const;
  // The colour (0xRRGGBB) shown at a screen point, read from a dump of the screen (xwd);
  // -1 when it cannot be read.
  long screenPixel(int x, int y) const;

 private:
  int _pid = -1;
  std::string _display;
};
