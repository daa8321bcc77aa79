#pragma once

// A small drawing vocabulary for the places of the book and the pictures between its pages:
// flat shapes in the soft palette, built up back to front into one vector drawing. Every maker
// works in the sketch's current placement (an offset and a scale), so that a drawn thing (a
// house, a tree, a hero) is written once and set down anywhere at any size.

#include <utility>
#include <vector>

#include "runtime/package/PackageDefinition.h"

namespace assets {

class Sketch {
 public:
  using Path = std::vector<rt::PathCommand>;
  using Points = std::vector<std::pair<double, double>>;

  // The placement of what follows: points are scaled by s about the origin, then moved to
  // (x, y). `at` nests in the current placement; `Place` restores it when it goes.
  class Place {
   public:
    Place(Sketch& sketch, double x, double y, double s = 1, bool mirrored = false);
    ~Place();
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;

   private:
    Sketch& _sketch;
    double _x, _y, _s;
    bool _mirror;
  };

  // Path makers in the current placement.
  Path rect(double x, double y, double w, double h) const;
  Path round(double x, double y, double w, double h, double r) const;
  Path oval(double cx, double cy, double rx, double ry) const;
  Path circle(double cx, double cy, double r) const { return oval(cx, cy, r, r); }
  Path poly(const Points& points) const;
  Path star(double cx, double cy, double outer, double inner, int points) const;
  // A band from a wavy top edge (`bumps` arches between x0 and x1 around `top`, rising by
  // `height`) down to `bottom`.
  Path hills(double x0, double x1, double top, double bottom, int bumps, double height) const;
  // A sine-like band: `count` waves of `amplitude` along `top`, down to `bottom`.
  Path waves(double x0, double x1, double top, double bottom, int count, double amplitude) const;
  // An open curve through the points, drawn with stroke().
  Path curve(const Points& points) const;
  // Several paths as one (filled together, even-odd: they must not overlap).
  static Path join(std::initializer_list<Path> paths);

  void fill(const Path& path, rt::Argb color);
  void fill(const Path& path, rt::Argb color, rt::Argb line, double width = 3);
  void stroke(const Path& path, rt::Argb color, double width);
  // Overlapping paths filled as one outline: the lines of each, then the fills over them.
  void blob(std::initializer_list<Path> paths, rt::Argb color);
  void blob(std::initializer_list<Path> paths, rt::Argb color, rt::Argb line, double width = 3);

  // The drawing, its numbers rounded to two decimals.
  rt::ShapeDefinition done() const;
  bool empty() const { return _shape.parts.empty(); }

 private:
  std::pair<double, double> map(double x, double y) const;
  double _x = 0, _y = 0, _s = 1;
  bool _mirror = false;
  rt::ShapeDefinition _shape;
};

// A colour between a and b (t 0 gives a).
rt::Argb mix(rt::Argb a, rt::Argb b, double t);
// The colour with alpha a (0 to 1).
rt::Argb alpha(rt::Argb c, double a);

}  // namespace assets
