#pragma once

// An axis-aligned rectangle: top-left corner and size. A rectangle with a width or height of 0
// or less is empty; unions ignore empty rectangles.

#include <algorithm>
#include <cmath>

#include "runtime/display/Point.h"

namespace rt {

struct Rectangle {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  Rectangle() = default;
  Rectangle(double rx, double ry, double w, double h) : x(rx), y(ry), width(w), height(h) {}

  bool operator==(const Rectangle&) const = default;

  double left() const { return x; }
  double top() const { return y; }
  double right() const { return x + width; }
  double bottom() const { return y + height; }
  bool isEmpty() const { return !(width > 0) || !(height > 0); }

  // Edges included on the left and top, excluded on the right and bottom.
  bool contains(double px, double py) const {
    return px >= x && px < x + width && py >= y && py < y + height;
  }
  bool containsPoint(const Point& p) const { return contains(p.x, p.y); }

  Rectangle unionWith(const Rectangle& o) const {
    if (isEmpty()) return o;
    if (o.isEmpty()) return *this;
    const double l = std::min(x, o.x), t = std::min(y, o.y);
    return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
  }
  Rectangle intersection(const Rectangle& o) const {
    const double l = std::max(x, o.x), t = std::max(y, o.y);
    const double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    if (r <= l || b <= t) return {};
    return {l, t, r - l, b - t};
  }
  bool intersects(const Rectangle& o) const { return !intersection(o).isEmpty(); }
  // o lies wholly inside this one.
  bool containsRect(const Rectangle& o) const {
    return o.x >= x && o.y >= y && o.right() <= right() && o.bottom() <= bottom();
  }
  // Larger by `by` on every side; an empty rectangle stays empty.
  Rectangle grown(double by) const {
    if (isEmpty()) return {};
    return {x - by, y - by, width + 2 * by, height + 2 * by};
  }
  // The whole pixels (unit squares at whole coordinates) wholly inside it, and those it touches.
  Rectangle innerPixels() const {
    const double l = std::ceil(x), t = std::ceil(y);
    const double r = std::floor(right()), b = std::floor(bottom());
    return r > l && b > t ? Rectangle{l, t, r - l, b - t} : Rectangle{};
  }
  Rectangle outerPixels() const {
    if (isEmpty()) return {};
    const double l = std::floor(x), t = std::floor(y);
    return {l, t, std::ceil(right()) - l, std::ceil(bottom()) - t};
  }
};

}  // namespace rt
