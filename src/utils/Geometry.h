#pragma once

// The runtime's point and rectangle. Until the display runtime provides them, a minimal
// stand-in with the same shape keeps the book's records compiling.
#if __has_include("runtime/display/Point.h")
#include "runtime/display/Point.h"
#include "runtime/display/Rectangle.h"
#else
namespace rt {
struct Point {
  double x = 0;
  double y = 0;
  Point() = default;
  Point(double px, double py) : x(px), y(py) {}
  bool operator==(const Point&) const = default;
};
struct Rectangle {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  Rectangle() = default;
  Rectangle(double rx, double ry, double w, double h) : x(rx), y(ry), width(w), height(h) {}
  bool operator==(const Rectangle&) const = default;
};
}  // namespace rt
#endif
