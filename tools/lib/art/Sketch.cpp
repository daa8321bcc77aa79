/*
 * Turns shapes given in local coordinates into path commands in the coordinates of the whole
 * drawing, and collects them as coloured parts. The path makers go through map(), which applies
 * the current offset, scale and mirroring, so a finished path does not move when the Place
 * changes. The fill and stroke methods append parts in call order and take only the scale from the
 * placement, for line widths; a path should therefore be made and stroked under the same Place.
 */
#include "tools/lib/art/Sketch.h"

#include <cmath>

#include "tools/lib/art/PlaceholderArt.h"

namespace assets {
namespace {

using K = rt::PathCommand::Kind;

rt::PathCommand command(K kind, std::initializer_list<double> values) {
  rt::PathCommand c;
  c.kind = kind;
  int i = 0;
  // There must be no more values than c.v has room for; nothing here checks it.
  for (double v : values) c.v[i++] = v;
  return c;
}

}  // namespace

Sketch::Place::Place(Sketch& sketch, double x, double y, double s, bool mirrored)
    : _sketch(sketch), _x(sketch._x), _y(sketch._y), _s(sketch._s), _mirror(sketch._mirror) {
  // The new origin is mapped through the old placement, so it must be computed before any field
  // changes. Scales multiply and mirrorings cancel: scale 2 inside scale 0.5 draws at 1, and a
  // mirrored Place inside a mirrored one faces the original way.
  auto [px, py] = sketch.map(x, y);
  sketch._x = px;
  sketch._y = py;
  sketch._s = _s * s;
  sketch._mirror = _mirror != mirrored;
}

Sketch::Place::~Place() {
  // Puts back what the constructor saved, so nested Places must end in reverse order, as scopes
  // make them do.
  _sketch._x = _x;
  _sketch._y = _y;
  _sketch._s = _s;
  _sketch._mirror = _mirror;
}

std::pair<double, double> Sketch::map(double x, double y) const {
  return {_x + (_mirror ? -x : x) * _s, _y + y * _s};
}

Sketch::Path Sketch::rect(double x, double y, double w, double h) const {
  return poly({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

Sketch::Path Sketch::round(double x, double y, double w, double h, double r) const {
  // A rounded rectangle is its own mirror image, so it is built at the origin and only its left
  // edge needs finding. Mirrored about 100 at scale 1, x = 10 and w = 30 cover 60 to 90, and the
  // left edge comes from x + w.
  Path p = roundRectPath(0, 0, w * _s, h * _s, r * _s);
  auto [ox, oy] = map(_mirror ? x + w : x, y);
  for (auto& c : p) {
    // Only the points the command has: the unused numbers stay 0, as the package reads them.
    const int points = c.kind == K::Close     ? 0
                       : c.kind == K::CubicTo ? 3
                       : c.kind == K::QuadTo  ? 2
                                              : 1;
    for (int k = 0; k < 2 * points; k += 2) {
      c.v[k] += ox;
      c.v[k + 1] += oy;
    }
  }
  return p;
}

Sketch::Path Sketch::oval(double cx, double cy, double rx, double ry) const {
  auto [x, y] = map(cx, cy);
  return ellipsePath(x, y, rx * _s, ry * _s);
}

Sketch::Path Sketch::poly(const Points& points) const {
  Path p;
  for (size_t i = 0; i < points.size(); ++i) {
    auto [x, y] = map(points[i].first, points[i].second);
    p.push_back(command(i == 0 ? K::MoveTo : K::LineTo, {x, y}));
  }
  p.push_back(command(K::Close, {}));
  return p;
}

Sketch::Path Sketch::star(double cx, double cy, double outer, double inner, int points) const {
  auto [x, y] = map(cx, cy);
  return starPath(x, y, outer * _s, inner * _s, points);
}

Sketch::Path Sketch::hills(double x0, double x1, double top, double bottom, int bumps,
                           double height) const {
  Path p;
  auto to = [&](K k, std::initializer_list<double> xy) {
    std::vector<double> v(xy);
    std::vector<double> out;
    for (size_t i = 0; i + 1 < v.size(); i += 2) {
      auto [x, y] = map(v[i], v[i + 1]);
      out.push_back(x);
      out.push_back(y);
    }
    rt::PathCommand c;
    c.kind = k;
    for (size_t i = 0; i < out.size(); ++i) c.v[i] = out[i];
    p.push_back(c);
  };
  to(K::MoveTo, {x0, bottom});
  to(K::LineTo, {x0, top});
  double step = (x1 - x0) / bumps;
  for (int i = 0; i < bumps; ++i) {
    // With x0 = 0, x1 = 600 and 6 bumps, the first arch runs from 0 to 100 with its controls at 20
    // and 80. A cubic rises three quarters of the way to such controls, so a height of 30 gives a
    // crest about 22.5 above top.
    double a = x0 + i * step;
    // Uneven arches: every other one a little lower.
    double peak = top - height * (i % 2 ? 0.7 : 1.0);
    to(K::CubicTo, {a + step * 0.2, peak, a + step * 0.8, peak, a + step, top});
  }
  to(K::LineTo, {x1, bottom});
  p.push_back(command(K::Close, {}));
  return p;
}

Sketch::Path Sketch::waves(double x0, double x1, double top, double bottom, int count,
                           double amplitude) const {
  Points pts{{x0, bottom}};
  // Eight straight pieces a wave put points exactly on the extremes: i = 2 gives sin = 1 and i = 6
  // gives -1.
  const int steps = count * 8;
  for (int i = 0; i <= steps; ++i) {
    double t = static_cast<double>(i) / steps;
    pts.push_back({x0 + (x1 - x0) * t, top + amplitude * std::sin(t * count * 2 * M_PI)});
  }
  pts.push_back({x1, bottom});
  return poly(pts);
}

Sketch::Path Sketch::curve(const Points& points) const {
  Path p;
  for (size_t i = 0; i < points.size(); ++i) {
    auto [x, y] = map(points[i].first, points[i].second);
    if (i == 0) {
      p.push_back(command(K::MoveTo, {x, y}));
    } else if (i + 1 < points.size()) {
      // Through the midpoints, with the points as controls: a smooth line.
      auto [nx, ny] = map(points[i + 1].first, points[i + 1].second);
      // The line touches only the first and last points. For (0,0), (10,10), (20,0) it bends
      // towards (10,10), ends the curve at (15,5) and goes straight on to (20,0) in the same
      // direction, so no corner shows.
      p.push_back(command(K::QuadTo, {x, y, (x + nx) / 2, (y + ny) / 2}));
    } else {
      p.push_back(command(K::LineTo, {x, y}));
    }
  }
  return p;
}

Sketch::Path Sketch::join(std::initializer_list<Path> paths) {
  Path out;
  for (const Path& p : paths) out.insert(out.end(), p.begin(), p.end());
  return out;
}

void Sketch::fill(const Path& path, rt::Argb color) {
  rt::ShapePart part;
  part.commands = path;
  part.fill = color;
  _shape.parts.push_back(std::move(part));
}

void Sketch::fill(const Path& path, rt::Argb color, rt::Argb line, double width) {
  rt::ShapePart part;
  part.commands = path;
  part.fill = color;
  part.stroke = line;
  part.strokeWidth = width * _s;
  _shape.parts.push_back(std::move(part));
}

void Sketch::stroke(const Path& path, rt::Argb color, double width) {
  rt::ShapePart part;
  part.commands = path;
  part.stroke = color;
  part.strokeWidth = width * _s;
  _shape.parts.push_back(std::move(part));
}

void Sketch::blob(std::initializer_list<Path> paths, rt::Argb color) {
  for (const Path& p : paths) fill(p, color);
}

void Sketch::blob(std::initializer_list<Path> paths, rt::Argb color, rt::Argb line, double width) {
  // All the outlines must be laid before the second pass of fills, which hides the lines running
  // inside a neighbouring shape. Each path thus becomes two parts, and a translucent colour is
  // laid twice.
  for (const Path& p : paths) fill(p, color, line, width);
  for (const Path& p : paths) fill(p, color);
}

rt::ShapeDefinition Sketch::done() const {
  // Rounding works on a copy, so the sketch keeps full precision and can be drawn on further.
  rt::ShapeDefinition s = _shape;
  for (auto& p : s.parts) {
    for (auto& c : p.commands) {
      for (double& v : c.v) v = std::round(v * 100) / 100;
    }
    if (p.stroke) p.strokeWidth = std::round(p.strokeWidth * 100) / 100;
  }
  return s;
}

rt::Argb mix(rt::Argb a, rt::Argb b, double t) {
  // Mixes one channel at a time, alpha included: black and white at t = 0.5 give 127.5, rounded to
  // 128, hence 0xFF808080. t must stay within 0 to 1, or a channel can spill into its neighbours.
  auto ch = [&](int shift) {
    double x = (a >> shift) & 0xFF, y = (b >> shift) & 0xFF;
    return static_cast<rt::Argb>(std::lround(x + (y - x) * t)) << shift;
  };
  return ch(24) | ch(16) | ch(8) | ch(0);
}

rt::Argb alpha(rt::Argb c, double a) {
  // Replaces the alpha already in c instead of scaling it: 0xFF112233 with a = 0.5 becomes
  // 0x80112233.
  return (c & 0x00FFFFFFu) | (static_cast<rt::Argb>(std::lround(a * 255)) << 24);
}

}  // namespace assets
