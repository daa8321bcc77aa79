/*
 * Scales the screen so that its height becomes 768 design units and derives the centre, the offset
 * of the design frame and the visible area from that. setScreen() stores the pixel size and
 * update() computes everything else from it, so they must run in that order. The results are
 * shared static state that lasts until the next update() or reset().
 */
#include "utils/ScreenSize.h"

#include <algorithm>
#include <sstream>

rt::Point ScreenSize::center() {
  if (!_center) update();
  return *_center;
}

void ScreenSize::setScreen(int screenWidth, int screenHeight) {
  width = std::max(screenWidth, screenHeight);
  height = std::min(screenWidth, screenHeight);
}

void ScreenSize::update() {
  // The height must not be zero. A 2048 x 1536 screen gives 0.5 and a scaled width of 1024.
  _screenScale = DEFAULT_HEIGHT / height;
  scaledWidth = width * _screenScale;
  scaledHeight = height * _screenScale;
  _center = rt::Point{scaledWidth / 2, scaledHeight / 2};
  _position = rt::Point{_center->x - DEFAULT_WIDTH / 2, _center->y - DEFAULT_HEIGHT / 2};
  // True from a scaled width of 1152 on, as 1152 / 2 - 512 = 64. A 1920 x 1080 screen scales to
  // about 1365.33 wide, so position x is about 170.67 and marginX is 106.
  if (_position->x >= (MAX_WIDTH - DEFAULT_WIDTH) / 2) {
    isWideScreen = true;
    marginX = static_cast<int>((scaledWidth - MAX_WIDTH) / 2);
    visible = rt::Rectangle{_center->x - MAX_WIDTH / 2, 0, MAX_WIDTH, scaledHeight};
  } else {
    // isWideScreen and marginX keep their values: one screen size per run.
    visible = rt::Rectangle{0, 0, DEFAULT_WIDTH, scaledHeight};
  }
  zero = static_cast<int>(_center->x - visible.width / 2);
}

std::string ScreenSize::toString() {
  std::ostringstream s;
  // Asked first because it may run update(), which fills the values printed below.
  const rt::Point c = center();
  s << ".[ScreenSize]:\n"
    << "\twidth: " << width << ", height: " << height << "\n"
    << "\tscaledWidth: " << scaledWidth << ", scaledHeight: " << scaledHeight << "\n"
    << "\tposition: (x=" << (_position ? _position->x : 0)
    << ", y=" << (_position ? _position->y : 0) << ")\n"
    << "\tscale: " << _screenScale << "\n"
    << "\tcenter: (x=" << c.x << ", y=" << c.y << ")\n"
    << "\tmarginX: " << marginX << ", marginY: " << marginY << "\n"
    << "\tisWideScreen: " << (isWideScreen ? "true" : "false") << "\n"
    << "\tvisible: (x=" << visible.x << ", y=" << visible.y << ", w=" << visible.width
    << ", h=" << visible.height << ")\n"
    << "\tzero: " << zero;
  return s.str();
}

void ScreenSize::reset() {
  width = 1024;
  height = 768;
  scaledWidth = 0;
  scaledHeight = 0;
  visible = rt::Rectangle{0, 0, DEFAULT_WIDTH, DEFAULT_HEIGHT};
  isWideScreen = false;
  marginX = 0;
  marginY = 0;
  zero = 0;
  _screenScale = 1;
  _center.reset();
  _position.reset();
}
