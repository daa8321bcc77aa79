#pragma once

// The pieces a prop look is drawn with: a pen in the prop's own box (x and y from -1 to 1 across
// its width and height), the parts that follow the prop's state (a door's leaf, a lamp's light)
// or turn while it plays (sails, a record), and the effects shown while it plays (notes, steam,
// drops). PropLooks.cpp draws the looks with them; PropDrawing.cpp turns them into timelines.

#include <deque>
#include <initializer_list>
#include <vector>

#include "runtime/package/PackageDefinition.h"
#include "tools/lib/art/PropLooks.h"

namespace assets::looks {

// A colour with no paint: "no fill" or "no outline".
constexpr rt::Argb kNone = 0;

class Pen {
 public:
  Pen(double w, double h, double pivotX = 0, double pivotY = 0);

  // Shapes in box units; `line` is the outline colour (kNone for none).
  Pen& oval(double x, double y, double rx, double ry, rt::Argb fill, rt::Argb line = kNone);
  Pen& circle(double x, double y, double r, rt::Argb fill, rt::Argb line = kNone);  // r of the
                                                                                    // smaller side
  Pen& rect(double x0, double y0, double x1, double y1, rt::Argb fill, rt::Argb line = kNone,
            double corner = 0.12);
  Pen& poly(std::initializer_list<double> xy, rt::Argb fill, rt::Argb line = kNone);
  Pen& lines(std::initializer_list<double> xy, rt::Argb line, double width = 0);
  // A quadratic stroke from (x0, y0) through the control point to (x1, y1), filled when `fill`.
  Pen& curve(double x0, double y0, double cx, double cy, double x1, double y1, rt::Argb line,
             double width = 0, rt::Argb fill = kNone);
  Pen& star(double x, double y, double r, int points, rt::Argb fill, rt::Argb line = kNone);
  // The upper (`top`) or lower half of an ellipse, closed along its middle.
  Pen& halfOval(double x, double y, double rx, double ry, bool top, rt::Argb fill,
                rt::Argb line = kNone);
  // Two eyes and a smile looking out of a thing, `size` in units of the smaller side.
  Pen& face(double x, double y, double size, bool smile = true);

  const rt::ShapeDefinition& shape() const { return _shape; }

 private:
  double px(double x) const { return x * _rx - _ox; }
  double py(double y) const { return y * _ry - _oy; }
  void add(std::vector<rt::PathCommand> path, rt::Argb fill, rt::Argb line, double width);

  double _rx, _ry, _m, _ox, _oy, _lw;
  rt::ShapeDefinition _shape;
};

// How the body moves while the prop plays.
enum class Move { Hop, Still, Bounce, Swing, Float, Wiggle, Grow, Shake, Turn };
// What rises, falls or flickers around the prop while it plays.
enum class Effect { None, Notes, Steam, Drops, Sparks, Bubbles, Sleep, Speech, Twinkle, Crumbs };

// A pose relative to a part's resting place: offsets in box units, scales, degrees, alpha.
struct Pose {
  double dx = 0, dy = 0, sx = 1, sy = 1, rot = 0, alpha = 1;
};

struct Part {
  Pen pen;
  double x, y;  // the pivot, in box units
  Pose off, on;
  int step = 0;      // 0: on at every other rest; k > 0: on from the k-th rest of a stepped prop on
  double turns = 0;  // a spinner: turns per second while the prop plays (the state is unused)
};

// What a look draws: the body, the parts and the effects.
class Art {
 public:
  Art(double w, double h, rt::Argb color, bool colorGiven)
      : w(w), h(h), color(color), colorGiven(colorGiven), _body(w, h) {}

  Pen& body() { return _body; }
  // A part hinged at (x, y) that takes pose `on` when the prop is on or open.
  Pen& part(double x, double y, Pose on, int step = 0) { return part(x, y, Pose{}, on, step); }
  // The same with a resting pose of its own.
  Pen& part(double x, double y, Pose off, Pose on, int step = 0);
  // A part pivoting at (x, y) that turns while the prop plays.
  Pen& spinner(double x, double y, double turnsPerSecond);
  // A part that is there only in the "on" state, fading in (a light, a flame).
  Pen& lit(int step = 0);

  const double w, h;
  const rt::Argb color;
  const bool colorGiven;  // the scene chose the colour; otherwise a look may use the thing's own
  Move move = Move::Hop;
  Effect effect = Effect::None;
  double effectX = 0, effectY = -0.8;  // where effects start, in box units

  const Pen& bodyPen() const { return _body; }
  const std::deque<Part>& parts() const { return _parts; }

 private:
  Pen _body;
  std::deque<Part> _parts;
};

// The children that draw `art` over a prop's timeline (see drawProp).
std::vector<rt::ChildDefinition> animate(const Art& art, std::vector<rt::KeyDefinition> bodyKeys,
                                         const PropMotion& motion, bool* showsState);

}  // namespace assets::looks
