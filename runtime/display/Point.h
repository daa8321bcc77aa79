/*
 * Value arithmetic on x/y pairs; the operators return new points and leave their operands
 * unchanged.
 */
#pragma once

// A point or vector in some object's coordinates.

#include <cmath>

namespace rt {

struct Point {
  double x = 0;
  double y = 0;

  Point() = default;
  Point(double px, double py) : x(px), y(py) {}

  // Exact comparison without tolerance: an x of 0.1 + 0.2 does not equal 0.3.
  bool operator==(const Point&) const = default;
  Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
  Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
  double length() const { return std::hypot(x, y); }
  static double distance(const Point& a, const Point& b) { return (a - b).length(); }
};

}  // namespace rt
