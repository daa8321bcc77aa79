#pragma once

// The vector drawing of a Shape or Sprite: a plain list of commands that the renderer replays.
//
// Semantics (as the renderer and the hit test read them):
// - A fill (solid or gradient) applies to the path segments drawn after it until endFill(), the
//   next fill or clear(). Each subpath of a fill is closed for filling; filling is even-odd.
// - A line style applies to the segments drawn after it; lineStyle() with no thickness (NaN)
//   switches lines off. Thickness 0 is a hairline.
// - moveTo starts a new subpath; rect, roundRect, circle and ellipse are closed subpaths of their
//   own. A segment without a moveTo starts at (0, 0) or where the last one ended.
// - Colours are 0xRRGGBB with a separate alpha in [0, 1]. Gradient ratios run from 0 to 255 and
//   the gradient box maps the unit square (-819.2 .. 819.2 in both axes) like the classic
//   gradient matrix; use gradientBox() to make one from a rectangle.
// The hit test and the bounds use the same geometry, flattened (curves into short segments) and
// cached until the next change; version() tells a renderer when its cache is stale.

#include <cmath>
#include <cstdint>
#include <limits>
#include <variant>
#include <vector>

#include "runtime/display/Matrix.h"
#include "runtime/display/Point.h"
#include "runtime/display/Rectangle.h"

namespace rt {

enum class GradientType { Linear, Radial };
enum class SpreadMethod { Pad, Reflect, Repeat };
enum class CapsStyle { Round, None, Square };
enum class JointStyle { Round, Miter, Bevel };

struct SolidFill {
  uint32_t color = 0;
  double alpha = 1;
};

struct GradientFill {
  GradientType type = GradientType::Linear;
  std::vector<uint32_t> colors;
  std::vector<double> alphas;
  std::vector<double> ratios;  // 0 .. 255, one per colour
  Matrix matrix;               // maps the gradient square (-819.2 .. 819.2) into shape space
  SpreadMethod spread = SpreadMethod::Pad;
  double focalPointRatio = 0;  // radial only, -1 .. 1
};

using Fill = std::variant<SolidFill, GradientFill>;

struct LineStyle {
  double thickness = 0;
  uint32_t color = 0;
  double alpha = 1;
  CapsStyle caps = CapsStyle::Round;
  JointStyle joints = JointStyle::Round;
  double miterLimit = 3;
};

namespace gfx {
struct BeginFill {
  Fill fill;
};
struct EndFill {};
struct SetLineStyle {
  bool enabled = false;  // false: no lines
  LineStyle style;
};
struct MoveTo {
  double x, y;
};
struct LineTo {
  double x, y;
};
struct CurveTo {  // quadratic
  double cx, cy, x, y;
};
struct CubicTo {
  double c1x, c1y, c2x, c2y, x, y;
};
struct Rect {
  double x, y, w, h;
};
struct RoundRect {  // ellipseW/ellipseH: the corner ellipse's full width and height
  double x, y, w, h, ellipseW, ellipseH;
};
struct Circle {
  double x, y, r;
};
struct Ellipse {  // the bounding box of the ellipse
  double x, y, w, h;
};
}  // namespace gfx

using GraphicsCommand =
    std::variant<gfx::BeginFill, gfx::EndFill, gfx::SetLineStyle, gfx::MoveTo, gfx::LineTo,
                 gfx::CurveTo, gfx::CubicTo, gfx::Rect, gfx::RoundRect, gfx::Circle, gfx::Ellipse>;

class Graphics {
 public:
  void clear();

  void beginFill(uint32_t color, double alpha = 1);
  void beginGradientFill(GradientType type, std::vector<uint32_t> colors,
                         std::vector<double> alphas, std::vector<double> ratios,
                         const Matrix& matrix = {}, SpreadMethod spread = SpreadMethod::Pad,
                         double focalPointRatio = 0);
  void endFill();
  void lineStyle(double thickness = std::numeric_limits<double>::quiet_NaN(), uint32_t color = 0,
                 double alpha = 1, CapsStyle caps = CapsStyle::Round,
                 JointStyle joints = JointStyle::Round, double miterLimit = 3);

  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void curveTo(double cx, double cy, double x, double y);
  void cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
  void drawRect(double x, double y, double w, double h);
  void drawRoundRect(double x, double y, double w, double h, double ellipseW,
                     double ellipseH = std::numeric_limits<double>::quiet_NaN());
  void drawCircle(double x, double y, double r);
  void drawEllipse(double x, double y, double w, double h);

  // The gradient matrix that spreads a gradient over a box, rotated by rotationRad.
  static Matrix gradientBox(double width, double height, double rotationRad = 0, double tx = 0,
                            double ty = 0);

  const std::vector<GraphicsCommand>& commands() const { return _commands; }
  bool empty() const { return _commands.empty(); }
  uint64_t version() const { return _version; }

  // Local bounds of everything drawn (strokes included); empty when nothing is drawn.
  Rectangle bounds() const;
  // Local bounds of every point that drawing may paint: bounds() grown by how far mitred joints
  // and square caps reach past a line's half width.
  Rectangle paintBounds() const;
  // Whether a local point is inside a filled area or on a stroke.
  bool hitTest(double x, double y) const;

 private:
  struct Polyline {
    std::vector<Point> points;
  };
  struct FilledArea {
    std::vector<Polyline> subpaths;
  };
  struct Stroke {
    std::vector<Point> points;
    double halfWidth;
  };
  struct Geometry {
    std::vector<FilledArea> fills;
    std::vector<Stroke> strokes;
    Rectangle bounds;
    double strokeReach = 0;  // beyond the half width of the widest line, at its joints and caps
  };

  void push(GraphicsCommand c);
  const Geometry& geometry() const;
  void build(Geometry& g) const;

  std::vector<GraphicsCommand> _commands;
  uint64_t _version = 1;
  mutable uint64_t _builtVersion = 0;
  mutable Geometry _geometry;
};

}  // namespace rt
