/*
 * Records drawing calls as a list of commands and flattens them on demand into polylines for
 * measuring and hit testing. A drawing call ends in push(), which raises the version, and
 * geometry() rebuilds only when that number differs from the one last built. bounds(),
 * paintBounds() and hitTest() share that one cached result. build() replays the whole list with a
 * pen, a fill flag and a line state, so the order of the calls decides which segments are filled,
 * stroked or both.
 */
#include "runtime/display/Graphics.h"

#include <algorithm>
#include <numbers>

namespace rt {

namespace {
constexpr int kCurveSteps = 16;
constexpr int kEllipseSteps = 48;
constexpr int kCornerSteps = 8;

// The loop includes the last step, so 49 points are added and the final one falls back on the
// first, which closes the outline for strokes too.
void appendEllipse(std::vector<Point>& out, double cx, double cy, double rx, double ry) {
  for (int i = 0; i <= kEllipseSteps; ++i) {
    const double t = 2 * std::numbers::pi * i / kEllipseSteps;
    out.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
  }
}

void appendRoundRect(std::vector<Point>& out, double x, double y, double w, double h, double ew,
                     double eh) {
  // Each radius is held to half the side: with w = 100 and ew = 300, rx is 50 rather than 150, and
  // the left and right corners meet in the middle.
  const double rx = std::clamp(ew / 2, 0.0, w / 2), ry = std::clamp(eh / 2, 0.0, h / 2);
  // Corners clockwise from the top right, each a quarter ellipse.
  const struct {
    double cx, cy, start;
  } corners[4] = {{x + w - rx, y + ry, -std::numbers::pi / 2},
                  {x + w - rx, y + h - ry, 0},
                  {x + rx, y + h - ry, std::numbers::pi / 2},
                  {x + rx, y + ry, std::numbers::pi}};
  for (const auto& c : corners) {
    for (int i = 0; i <= kCornerSteps; ++i) {
      const double t = c.start + (std::numbers::pi / 2) * i / kCornerSteps;
      out.push_back({c.cx + rx * std::cos(t), c.cy + ry * std::sin(t)});
    }
  }
  // The four corners have just added 4 * 9 = 36 points, so stepping back 36 finds the first of
  // them, whatever the list held before; repeating it closes the outline.
  out.push_back(out[out.size() - 4 * (kCornerSteps + 1)]);
}

// Even-odd crossing count of one closed polyline.
bool crossesOdd(const std::vector<Point>& p, double x, double y) {
  bool inside = false;
  const size_t n = p.size();
  // j starts at the last point, so the edge from the end back to the start is tested as well; this
  // is what closes an open subpath for filling.
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Point& a = p[i];
    const Point& b = p[j];
    // Counting a point exactly at y as not above makes a corner shared by two edges count once
    // where the outline passes through it. It also skips horizontal edges, so the division below
    // never has a zero divisor.
    if ((a.y > y) != (b.y > y)) {
      const double xi = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (x < xi) inside = !inside;
    }
  }
  return inside;
}

double distanceToSegment(const Point& p, const Point& a, const Point& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  // A segment of zero length uses t = 0 and gives the distance to its single point. The clamp
  // keeps the nearest point on the segment: for (12, 0) against (0, 0)-(10, 0), t = 1.2 becomes 1
  // and the distance is 2.
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}
}  // namespace

void Graphics::push(GraphicsCommand c) {
  _commands.push_back(std::move(c));
  ++_version;
}

void Graphics::clear() {
  // Since build() starts with no fill, no line and the pen at (0, 0), dropping the commands resets
  // those as well.
  _commands.clear();
  ++_version;
}

void Graphics::beginFill(uint32_t color, double alpha) {
  push(gfx::BeginFill{SolidFill{color & 0xFFFFFF, std::clamp(alpha, 0.0, 1.0)}});
}

void Graphics::beginGradientFill(GradientType type, std::vector<uint32_t> colors,
                                 std::vector<double> alphas, std::vector<double> ratios,
                                 const Matrix& matrix, SpreadMethod spread,
                                 double focalPointRatio) {
  // Lists of unequal length keep their common part, as a renderer could not pair them otherwise.
  const size_t n = std::min({colors.size(), alphas.size(), ratios.size()});
  colors.resize(n);
  alphas.resize(n);
  ratios.resize(n);
  GradientFill g{type,
                 std::move(colors),
                 std::move(alphas),
                 std::move(ratios),
                 matrix,
                 spread,
                 std::clamp(focalPointRatio, -1.0, 1.0)};
  push(gfx::BeginFill{std::move(g)});
}

void Graphics::endFill() { push(gfx::EndFill{}); }

void Graphics::lineStyle(double thickness, uint32_t color, double alpha, CapsStyle caps,
                         JointStyle joints, double miterLimit) {
  gfx::SetLineStyle s;
  // NaN is the switch for "no lines"; the stored thickness then becomes 0, so no NaN reaches the
  // width arithmetic in build().
  s.enabled = !std::isnan(thickness);
  s.style = LineStyle{s.enabled ? std::clamp(thickness, 0.0, 255.0) : 0,
                      color & 0xFFFFFF,
                      std::clamp(alpha, 0.0, 1.0),
                      caps,
                      joints,
                      miterLimit};
  push(s);
}

void Graphics::moveTo(double x, double y) { push(gfx::MoveTo{x, y}); }
void Graphics::lineTo(double x, double y) { push(gfx::LineTo{x, y}); }
void Graphics::curveTo(double cx, double cy, double x, double y) {
  push(gfx::CurveTo{cx, cy, x, y});
}
void Graphics::cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
  push(gfx::CubicTo{c1x, c1y, c2x, c2y, x, y});
}
void Graphics::drawRect(double x, double y, double w, double h) { push(gfx::Rect{x, y, w, h}); }
void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
  push(gfx::RoundRect{x, y, w, h, ew, std::isnan(eh) ? ew : eh});
}
void Graphics::drawCircle(double x, double y, double r) { push(gfx::Circle{x, y, r}); }
void Graphics::drawEllipse(double x, double y, double w, double h) {
  push(gfx::Ellipse{x, y, w, h});
}

Matrix Graphics::gradientBox(double width, double height, double rotationRad, double tx,
                             double ty) {
  // The gradient square is 1638.4 wide, so a width of 200 maps -819.2 .. 819.2 to -100 .. 100;
  // adding tx + 100 below makes it span tx .. tx + 200 when there is no rotation.
  Matrix m = Matrix::box(width / 1638.4, height / 1638.4, rotationRad, 0, 0);
  m.tx = tx + width / 2;
  m.ty = ty + height / 2;
  return m;
}

const Graphics::Geometry& Graphics::geometry() const {
  // _builtVersion starts at 0 and _version at 1, so the first call builds. The returned reference
  // shows new contents after a later rebuild, so don't hold it across drawing calls.
  if (_builtVersion != _version) {
    _geometry = Geometry{};
    build(_geometry);
    _builtVersion = _version;
  }
  return _geometry;
}

void Graphics::build(Geometry& g) const {
  bool filling = false;
  bool lines = false;
  double halfWidth = 0;
  Point pen{0, 0};
  std::vector<Point> subpath;  // of the current fill
  std::vector<Point> stroke;

  auto flushSubpath = [&] {
    // Fewer than three points enclose no area and are dropped.
    if (filling && subpath.size() >= 3) g.fills.back().subpaths.push_back({subpath});
    subpath.clear();
  };
  auto flushStroke = [&] {
    if (stroke.size() >= 2) g.strokes.push_back({stroke, halfWidth});
    stroke.clear();
  };
  auto segmentTo = [&](const Point& p) {
    if (filling) {
      // The pen position is added only once a segment follows, so a moveTo alone leaves no
      // geometry.
      if (subpath.empty()) subpath.push_back(pen);
      subpath.push_back(p);
    }
    if (lines) {
      if (stroke.empty()) stroke.push_back(pen);
      stroke.push_back(p);
    }
    pen = p;
  };
  auto closedShape = [&](std::vector<Point> pts, const Point& penAfter) {
    flushSubpath();
    flushStroke();
    // The fill takes a copy because the stroke below moves the points away; swapping the two would
    // leave the fill empty.
    if (filling) g.fills.back().subpaths.push_back({pts});
    if (lines) g.strokes.push_back({std::move(pts), halfWidth});
    pen = penAfter;
  };

  for (const auto& cmd : _commands) {
    std::visit(
        [&](const auto& c) {
          using T = std::decay_t<decltype(c)>;
          if constexpr (std::is_same_v<T, gfx::BeginFill> || std::is_same_v<T, gfx::EndFill>) {
            // The pending path must be flushed before the flag changes and a new fill is added, or
            // it would be lost or land in the wrong fill.
            flushSubpath();
            flushStroke();
            filling = std::is_same_v<T, gfx::BeginFill>;
            if (filling) g.fills.push_back({});
          } else if constexpr (std::is_same_v<T, gfx::SetLineStyle>) {
            // Flushed first so that the finished stroke keeps its old half width. The fill's
            // subpath is left open, so a change of line style does not split the filled area.
            flushStroke();
            lines = c.enabled;
            // Lines thinner than 1 are measured as 1 wide, so a hairline of thickness 0 gets a
            // half width of 0.5 and can still be hit.
            halfWidth = std::max(c.style.thickness, 1.0) / 2;
            if (lines) {
              // A square cap's corner lies sqrt 2 half widths out; a mitre up to the limit.
              const double reach =
                  c.style.joints == JointStyle::Miter ? std::max(1.5, c.style.miterLimit) : 1.5;
              // For thickness 10 with mitre limit 3 this is 5 * (3 - 1) = 10 beyond the half
              // width; with round joints it is 5 * 0.5 = 2.5.
              g.strokeReach = std::max(g.strokeReach, halfWidth * (reach - 1));
            }
          } else if constexpr (std::is_same_v<T, gfx::MoveTo>) {
            flushSubpath();
            flushStroke();
            pen = {c.x, c.y};
          } else if constexpr (std::is_same_v<T, gfx::LineTo>) {
            segmentTo({c.x, c.y});
          } else if constexpr (std::is_same_v<T, gfx::CurveTo>) {
            // The start is copied because segmentTo() moves the pen at every step.
            const Point p0 = pen;
            for (int i = 1; i <= kCurveSteps; ++i) {
              const double t = double(i) / kCurveSteps, u = 1 - t;
              segmentTo({u * u * p0.x + 2 * u * t * c.cx + t * t * c.x,
                         u * u * p0.y + 2 * u * t * c.cy + t * t * c.y});
            }
          } else if constexpr (std::is_same_v<T, gfx::CubicTo>) {
            const Point p0 = pen;
            for (int i = 1; i <= kCurveSteps; ++i) {
              const double t = double(i) / kCurveSteps, u = 1 - t;
              const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
              segmentTo({w0 * p0.x + w1 * c.c1x + w2 * c.c2x + w3 * c.x,
                         w0 * p0.y + w1 * c.c1y + w2 * c.c2y + w3 * c.y});
            }
          } else if constexpr (std::is_same_v<T, gfx::Rect>) {
            closedShape({{c.x, c.y},
                         {c.x + c.w, c.y},
                         {c.x + c.w, c.y + c.h},
                         {c.x, c.y + c.h},
                         {c.x, c.y}},
                        {c.x, c.y});
          } else if constexpr (std::is_same_v<T, gfx::RoundRect>) {
            std::vector<Point> pts;
            appendRoundRect(pts, c.x, c.y, c.w, c.h, c.ellipseW, c.ellipseH);
            closedShape(std::move(pts), {c.x, c.y});
          } else if constexpr (std::is_same_v<T, gfx::Circle>) {
            std::vector<Point> pts;
            appendEllipse(pts, c.x, c.y, c.r, c.r);
            closedShape(std::move(pts), {c.x, c.y});
          } else if constexpr (std::is_same_v<T, gfx::Ellipse>) {
            std::vector<Point> pts;
            appendEllipse(pts, c.x + c.w / 2, c.y + c.h / 2, c.w / 2, c.h / 2);
            closedShape(std::move(pts), {c.x, c.y});
          }
        },
        cmd);
  }
  // A path still open at the end of the list has no later command to flush it.
  flushSubpath();
  flushStroke();

  Rectangle b;
  bool any = false;
  double l = 0, t = 0, r = 0, bt = 0;
  auto include = [&](const Point& p, double pad) {
    // The first point seeds the box; starting from zeros would pull the origin into every
    // drawing's bounds.
    if (!any) {
      l = p.x - pad, t = p.y - pad, r = p.x + pad, bt = p.y + pad;
      any = true;
      return;
    }
    l = std::min(l, p.x - pad);
    t = std::min(t, p.y - pad);
    r = std::max(r, p.x + pad);
    bt = std::max(bt, p.y + pad);
  };
  for (const auto& f : g.fills)
    for (const auto& s : f.subpaths)
      for (const auto& p : s.points) include(p, 0);
  // A line from (0, 0) to (100, 0) of thickness 4 gives x -2, y -2, width 104, height 4.
  for (const auto& s : g.strokes)
    for (const auto& p : s.points) include(p, s.halfWidth);
  if (any) b = {l, t, r - l, bt - t};
  g.bounds = b;
}

Rectangle Graphics::bounds() const { return geometry().bounds; }

Rectangle Graphics::paintBounds() const {
  const Geometry& g = geometry();
  if (g.bounds.isEmpty()) return g.bounds;
  const double r = g.strokeReach;
  return {g.bounds.x - r, g.bounds.y - r, g.bounds.width + 2 * r, g.bounds.height + 2 * r};
}

bool Graphics::hitTest(double x, double y) const {
  const Geometry& g = geometry();
  const Rectangle& b = g.bounds;
  // The bounds already include the strokes' half widths, so this cheap rejection loses no hit.
  if (x < b.x || y < b.y || x > b.right() || y > b.bottom()) return false;
  for (const auto& f : g.fills) {
    // Parity is counted per fill: a circle inside a rectangle of the same fill cuts a hole, while
    // under a fill of its own it is hit.
    bool inside = false;
    for (const auto& s : f.subpaths) {
      if (crossesOdd(s.points, x, y)) inside = !inside;
    }
    if (inside) return true;
  }
  const Point p{x, y};
  for (const auto& s : g.strokes) {
    for (size_t i = 1; i < s.points.size(); ++i) {
      // Distance to the segment gives round ends and joints whatever the style says, so a square
      // cap's corners do not count as hit.
      if (distanceToSegment(p, s.points[i - 1], s.points[i]) <= s.halfWidth) return true;
    }
  }
  return false;
}

}  // namespace rt
