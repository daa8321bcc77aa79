#pragma once

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.

#include "runtime/display/Point.h"
#include "runtime/display/Rectangle.h"

namespace rt {

struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Matrix() = default;
  Matrix(double ma, double mb, double mc, double md, double mtx, double mty)
      : a(ma), b(mb), c(mc), d(md), tx(mtx), ty(mty) {}

  bool operator==(const Matrix&) const = default;

  // Scale, then rotate (radians), then translate.
  static Matrix box(double scaleX, double scaleY, double rotationRad, double x, double y);
  static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }

  Point transformPoint(const Point& p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
  }
  Point deltaTransformPoint(const Point& p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
  // The bounding box of the transformed rectangle.
  Rectangle transformRect(const Rectangle& r) const;

  // this, then m: (m * this) applied to a point is m(this(p)).
  Matrix then(const Matrix& m) const;
  // Inverse; a singular matrix gives a matrix that maps everything to NaN-free origin (0, 0).
  Matrix inverted() const;
  bool invertible() const { return a * d - b * c != 0; }

  void translate(double dx, double dy) {
    tx += dx;
    ty += dy;
  }
  void scale(double sx, double sy) { *this = then({sx, 0, 0, sy, 0, 0}); }
  void rotate(double rad);
};

}  // namespace rt
