#pragma once

#include <optional>
#include <string>

#include "runtime/display/Point.h"
#include "runtime/display/Rectangle.h"

// The geometry of the 1024 x 768 design frame scaled to the screen's height. All members are
// static; every length after width and height is in design units.
class ScreenSize {
 public:
  static constexpr double DEFAULT_WIDTH = 1024;
  static constexpr double DEFAULT_HEIGHT = 768;
  static constexpr double MAX_WIDTH = 1152;

  // The screen in pixels, landscape (the application puts the larger side in width).
  static inline int width = 1024;
  static inline int height = 768;

  static inline double scaledWidth = 0;
  static inline double scaledHeight = 0;
  static inline rt::Rectangle visible{0, 0, DEFAULT_WIDTH, DEFAULT_HEIGHT};
  static inline bool isWideScreen = false;
  static inline int marginX = 0;
  static inline int marginY = 0;
  static inline int zero = 0;

  static double screenScale() { return _screenScale; }
  // Computes the geometry on first read when update() has not run yet.
  static rt::Point center();
  // Null until the first update().
  static const std::optional<rt::Point>& position() { return _position; }
  // Part of the screen's interface; nothing in the book calls it.
  static rt::Point resolution() { return {double(width), double(height)}; }

  // Sets width and height from the device's full-screen size, always landscape.
  static void setScreen(int screenWidth, int screenHeight);
  static void update();
  static std::string toString();

  // Back to the state of a fresh start (tests).
  static void reset();

 private:
  static inline double _screenScale = 1;
  static inline std::optional<rt::Point> _center;
  static inline std::optional<rt::Point> _position;
};
