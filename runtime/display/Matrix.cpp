/*
 * Does the arithmetic for building, combining and undoing affine transforms. then() is the shared
 * composition step: rotate() and scale() store its result back, so a new step acts after those
 * already in the matrix, translation included.
 */
#include "runtime/display/Matrix.h"

#include <algorithm>
#include <cmath>

namespace rt {

Matrix Matrix::box(double scaleX, double scaleY, double rotationRad, double x, double y) {
  const double cs = std::cos(rotationRad), sn = std::sin(rotationRad);
  return {scaleX * cs, scaleX * sn, -scaleY * sn, scaleY * cs, x, y};
}

Rectangle Matrix::transformRect(const Rectangle& r) const {
  // Rotation or a negative scale can make any corner the outermost one, so all four are compared.
  const Point p[4] = {transformPoint({r.x, r.y}), transformPoint({r.right(), r.y}),
                      transformPoint({r.x, r.bottom()}), transformPoint({r.right(), r.bottom()})};
  double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
  for (const auto& q : p) {
    l = std::min(l, q.x);
    t = std::min(t, q.y);
    rr = std::max(rr, q.x);
    bb = std::max(bb, q.y);
  }
  return {l, t, rr - l, bb - t};
}

Matrix Matrix::then(const Matrix& m) const {
  return {m.a * a + m.c * b, m.b * a + m.d * b,          m.a * c + m.c * d,
          m.b * c + m.d * d, m.a * tx + m.c * ty + m.tx, m.b * tx + m.d * ty + m.ty};
}

Matrix Matrix::inverted() const {
  const double det = a * d - b * c;
  // Only an exact zero counts as singular; a tiny determinant still divides and gives very large
  // entries.
  if (det == 0) return {0, 0, 0, 0, 0, 0};
  return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

void Matrix::rotate(double rad) {
  const double cs = std::cos(rad), sn = std::sin(rad);
  *this = then({cs, sn, -sn, cs, 0, 0});
}

}  // namespace rt
