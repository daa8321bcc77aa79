/*
 * Turns a prop's drawing and its motion into child shapes with pose keys. Pen records shape parts
 * in units of half the box, and Art collects a body and extra parts, each with an off pose, an on
 * pose or a spin. When the drawing is complete, animate cuts the timeline into segments between
 * rest frames and writes keys for the body, the parts and the effect glyphs. Nearly all keys pass
 * through push, which keeps the frames of a list strictly increasing, so the order of the calls
 * decides which pose wins a frame.
 */
#include "tools/lib/art/PropDrawing.h"

#include <algorithm>
#include <cmath>

#include "tools/lib/art/PlaceholderArt.h"

namespace assets::looks {
namespace {

using K = rt::PathCommand::Kind;
using rt::ChildDefinition;
using rt::KeyDefinition;

// Rounds to two decimals while building, as the Pen methods that use it add their paths directly.
// The list must fit the command's value array; the longest one used here has six numbers.
rt::PathCommand command(K kind, std::initializer_list<double> v) {
  rt::PathCommand c;
  c.kind = kind;
  int i = 0;
  for (double d : v) c.v[i++] = std::round(d * 100) / 100;
  return c;
}

// One segment of a prop's timeline: from a rest frame to the next (or to the last frame), and
// the rest indices it leaves and reaches; a one-shot or looping prop has one segment that
// goes out to "on" and comes back ("peak").
struct Segment {
  // Both frames are inclusive and count from 1. The rest indices matter only to stepped props; a
  // peak segment leaves them at 0.
  int a, b, from, to;
  bool peak;
};

// Rests 1, 10, 20 in 30 frames give 1-10, 10-20 and 20-30, and the last one leads back to rest 0.
// The rests must be in ascending order. A prop that is not stepped and has a single frame gets no
// segment.
std::vector<Segment> segmentsOf(const PropMotion& m) {
  std::vector<Segment> out;
  const int f = m.frameCount;
  if (m.stepped) {
    const int n = static_cast<int>(m.rests.size());
    for (int i = 0; i < n; ++i) {
      int b = i + 1 < n ? m.rests[i + 1] : f;
      // A last rest on the last frame would give a segment of no length, so it is left out: rests
      // 1 and 2 in 2 frames give only 1-2.
      if (b > m.rests[i]) out.push_back({m.rests[i], b, i, i + 1 < n ? i + 1 : 0, false});
    }
  } else if (f > 1) {
    out.push_back({1, f, 0, 0, true});
  }
  return out;
}

// The frames a segment plays, rest frames left out; a loop plays all of them.
std::pair<int, int> playedFrames(const Segment& s, const PropMotion& m) {
  if (!m.stepped && m.rests.empty()) return {s.a, s.b};
  // Segment 1-10 plays 2 to 9. Between adjacent rests the range turns out reversed, as 2 to 1,
  // which effectChildren rejects by its length test.
  return {s.a + 1, s.b - 1};
}

// x and y are the part's place in the prop, and the pose's offset is added to them. Easing is set
// only on tweened keys.
KeyDefinition key(int frame, const Pose& p, double x, double y, bool tween) {
  KeyDefinition k;
  k.frame = frame;
  k.x = x + p.dx, k.y = y + p.dy;
  k.scaleX = p.sx, k.scaleY = p.sy, k.rotation = p.rot, k.alpha = p.alpha;
  k.tween = tween;
  if (tween) k.ease = 0.5;
  return k;
}

// Appends a key, keeping frames increasing: a key on a frame already keyed is dropped.
void push(std::vector<KeyDefinition>& keys, KeyDefinition k) {
  // The earlier key wins. Callers therefore push the rest pose of a segment before any movement,
  // and poses that round to the same frame do no harm.
  if (!keys.empty() && k.frame <= keys.back().frame) return;
  keys.push_back(k);
}

// Picks one of the two poses whole; the change over time comes from tweened keys.
Pose mix(const Pose& a, const Pose& b, bool on) { return on ? b : a; }

bool isOn(const Part& p, int rest, int rests) {
  // With a step, the part turns on at that rest index and stays on for later ones. A step beyond
  // the last rest counts as the last, so step 5 with 3 rests is on at index 2. Rest 0 is always
  // off, and a prop with a single rest never turns such a part on. Without a step, odd rests are
  // on.
  if (p.step > 0) return rests > 1 && rest >= std::min(p.step, rests - 1);
  return rest % 2 == 1;
}

// The pose keys of a part that follows the prop's state.
std::vector<KeyDefinition> stateKeys(const Part& p, double x, double y, const PropMotion& m,
                                     const std::vector<Segment>& segments) {
  std::vector<KeyDefinition> keys;
  const int n = static_cast<int>(m.rests.size());
  for (const Segment& s : segments) {
    const int len = s.b - s.a;
    if (s.peak) {
      // Below four frames of length the four keys would not get separate frames. The part then
      // falls through to the single off key at the end.
      if (len < 4) break;
      push(keys, key(s.a, p.off, x, y, true));
      // For frames 1 to 25 the part reaches its on pose at 7, holds it until 19 and is off again
      // at 25.
      push(keys, key(s.a + std::max(1, len / 4), p.on, x, y, false));
      push(keys, key(s.a + len * 3 / 4, p.on, x, y, true));
      push(keys, key(s.b, p.off, x, y, false));
      continue;
    }
    const bool from = isOn(p, s.from, n), to = isOn(p, s.to, n);
    push(keys, key(s.a, mix(p.off, p.on, from), x, y, from != to && len > 1));
    if (from != to) {
      // The change takes the first 35 percent and then holds: from 1 to 21 it is complete at frame
      // 8. In a segment of length 1 there is no room for this key, so the pose switches at once on
      // the next rest.
      int mid = s.a + std::max(1, static_cast<int>(std::lround(len * 0.35)));
      if (mid < s.b) push(keys, key(mid, mix(p.off, p.on, to), x, y, false));
    }
    // Other segments leave their end pose to the start key of the next one, but the last frame has
    // no follower. For a segment that wraps around, this is the pose of rest 0.
    if (s.b == m.frameCount) push(keys, key(s.b, mix(p.off, p.on, to), x, y, false));
  }
  if (keys.empty()) keys.push_back(key(1, p.off, x, y, false));
  return keys;
}

// A spinner turns a whole number of times over each played segment, so that every rest frame
// shows it as drawn.
std::vector<KeyDefinition> spinKeys(const Part& p, double x, double y, const PropMotion& m,
                                    const std::vector<Segment>& segments) {
  std::vector<KeyDefinition> keys;
  // The angle keeps adding up across segments. Starting again from 0 would make the tween turn
  // backwards.
  double turned = 0;
  for (const Segment& s : segments) {
    Pose at = p.off;
    at.rot = turned;
    push(keys, key(s.a, at, x, y, true));
    // The rate is per second at 24 frames a second. A rate of 1 over 36 frames is 1.5 turns and
    // becomes 2, while slow spinners still make one full turn per segment.
    turned += 360.0 * std::max(1.0, std::round(p.turns * (s.b - s.a) / 24.0));
  }
  Pose end = p.off;
  end.rot = turned;
  // Closes the last turn. Without segments this is the only key, placed on frame 1.
  push(keys, key(std::max(1, m.frameCount), end, x, y, false));
  if (keys.size() == 1) keys.front().tween = false, keys.front().ease = 0;
  return keys;
}

// The keys of a moving body over one segment [a, b], between its rest poses.
void movement(Move move, int a, int b, double rx, double ry, std::vector<KeyDefinition>& keys) {
  const int len = b - a;
  // t is a fraction of the segment. Keys that round to either end are dropped, which leaves the
  // rest frames to the rest pose.
  auto at = [&](double t, Pose p, bool tween = true) {
    int f = a + static_cast<int>(std::lround(t * len));
    if (f > a && f < b) push(keys, key(f, p, 0, 0, tween));
  };
  auto dx = [&](double u) { return u * rx; };
  auto dy = [&](double v) { return v * ry; };
  switch (move) {
    case Move::Bounce: {
      // A length of 30 gives two bounces with their tops at 0.9 and 0.765 of ry and a squashed
      // landing halfway. The last bounce needs no landing key, because the next rest pose ends it.
      int n = std::clamp(len / 14, 1, 5);
      for (int k = 0; k < n; ++k) {
        at((k + 0.5) / n, {0, dy(-0.9 * (1 - 0.15 * k)), 0.94, 1.08});
        if (k + 1 < n) at((k + 1.0) / n, {0, 0, 1.12, 0.88});
      }
      break;
    }
    case Move::Swing: {
      // The swing dies out: a length of 30 gives 5 steps with angles of 12.8, -9.6, 6.4 and -3.2
      // before the rest.
      int n = std::clamp(len / 6, 2, 16);
      for (int k = 1; k < n; ++k)
        at(double(k) / n, {0, 0, 1, 1, (k % 2 ? 16 : -16) * (1.0 - double(k) / n)});
      break;
    }
    case Move::Float:
      at(0.3, {0, dy(-0.45), 1, 1, -4});
      at(0.7, {0, dy(-0.35), 1, 1, 4});
      break;
    case Move::Wiggle: {
      int n = std::clamp(len / 5, 2, 20);
      for (int k = 1; k < n; ++k)
        at(double(k) / n, {dx(k % 2 ? 0.08 : -0.08), 0, 1, 1, k % 2 ? 9.0 : -9.0});
      break;
    }
    case Move::Grow:
      at(0.3, {0, dy(-0.05), 1.2, 1.2, 0});
      at(0.7, {0, dy(-0.05), 1.2, 1.2, 3});
      break;
    case Move::Shake: {
      int n = std::clamp(len / 3, 2, 12);
      // The shaking keys fill only the first 60 percent of the segment; the rest of it eases back
      // to the rest pose.
      for (int k = 1; k < n; ++k) at(0.6 * k / n, {0, 0, 1, 1, k % 2 ? 6.0 : -6.0});
      break;
    }
    case Move::Turn: {
      double turns = std::max(1.0, std::round(len / 30.0));
      // The last key sits one frame before the end and does not tween. For a length of 60 it
      // stands at 708 of 720 degrees, and the next frame shows the rest pose at 0, which looks
      // like 720. Tweening from it towards 0 would unwind the turns.
      if (len > 1) at(double(len - 1) / len, {0, 0, 1, 1, 360 * turns * (len - 1) / len}, false);
      break;
    }
    case Move::Hop:
    case Move::Still:
      break;
  }
}

// The effect glyph, drawn in a square box around its origin.
Pen glyph(Effect effect, double m) {
  // The box is square, so glyphs keep their proportions on wide props; one pen unit is 0.28 m.
  Pen p(2 * m * 0.28, 2 * m * 0.28);
  switch (effect) {
    case Effect::Notes:
      p.oval(-0.3, 0.55, 0.38, 0.3, 0xFF3B2F5C);
      p.lines({0.05, 0.5, 0.05, -0.9}, 0xFF3B2F5C, std::max(2.0, m * 0.03));
      p.curve(0.05, -0.9, 0.6, -0.6, 0.5, -0.1, 0xFF3B2F5C, std::max(2.0, m * 0.03));
      break;
    case Effect::Steam:
      p.circle(0, 0.2, 0.55, 0xDDFFFFFF);
      p.circle(0.35, -0.3, 0.4, 0xDDF4F8FB);
      break;
    case Effect::Drops:
      p.poly({0, -0.9, 0.45, 0.2, 0.3, 0.7, -0.3, 0.7, -0.45, 0.2}, 0xFF5DADE2, 0xFF2E86C1);
      break;
    case Effect::Sparks:
      p.poly({-0.2, -1, 0.5, -0.2, 0.05, -0.1, 0.3, 1, -0.5, 0.1, -0.05, 0}, 0xFFFFE45C,
             0xFFF2A541);
      break;
    case Effect::Bubbles:
      p.circle(0, 0, 0.6, 0x55DFF4FF, 0xFF9ED8F0);
      p.circle(-0.2, -0.2, 0.15, 0xCCFFFFFF);
      break;
    case Effect::Sleep:
      p.lines({-0.5, -0.5, 0.5, -0.5, -0.5, 0.5, 0.5, 0.5}, 0xFF3B2F5C, std::max(2.5, m * 0.04));
      break;
    case Effect::Speech:
      p.lines({-0.8, -0.2, -0.2, -0.05}, 0xFF3B2F5C, std::max(2.0, m * 0.03));
      p.lines({-0.6, -0.9, -0.1, -0.4}, 0xFF3B2F5C, std::max(2.0, m * 0.03));
      p.lines({0.1, -1, 0.2, -0.4}, 0xFF3B2F5C, std::max(2.0, m * 0.03));
      break;
    case Effect::Twinkle:
      p.star(0, 0, 0.8, 4, 0xFFFFF6A8, 0xFFF2C14E);
      break;
    case Effect::Crumbs:
      p.circle(-0.3, 0, 0.25, 0xFFC68B59);
      p.circle(0.35, 0.3, 0.2, 0xFFA0522D);
      break;
    case Effect::None:
      break;
  }
  return p;
}

// Two glyphs that rise, fall or flicker in turn over the played frames [s, e].
void effectChildren(const Art& art, int s, int e, int depth, std::vector<ChildDefinition>& out) {
  // Needs at least three played frames, which also turns away the reversed ranges from
  // playedFrames.
  if (art.effect == Effect::None || e - s < 2) return;
  const double rx = art.w / 2, ry = art.h / 2, m = std::min(rx, ry);
  const bool falls = art.effect == Effect::Drops || art.effect == Effect::Crumbs;
  const bool flickers =
      art.effect == Effect::Sparks || art.effect == Effect::Speech || art.effect == Effect::Twinkle;
  const int period = falls ? 12 : flickers ? 4 : 20;
  Pen shape = glyph(art.effect, m);
  for (int c = 0; c < 2; ++c) {
    ChildDefinition child;
    child.kind = ChildDefinition::Kind::Shape;
    child.name = "effect" + std::to_string(c + 1);
    child.shape = shape.shape();
    child.depth = depth + c;
    child.firstFrame = s;
    child.lastFrame = e;
    const double side = c == 0 ? -1 : 1;
    const double x0 = art.effectX * rx + side * m * 0.25, y0 = art.effectY * ry;
    auto& keys = child.keys;
    if (flickers) {
      // The second glyph starts with i = 1, so one is bright while the other is dim. They swap
      // every 2 frames without tweening, and i % 3 shifts them a little each time.
      for (int f = s, i = c; f <= e; f += period / 2, ++i) {
        bool bright = i % 2 == 0;
        push(keys, key(f,
                       {side * m * 0.1 * (i % 3), 0, bright ? 1.0 : 1.3, bright ? 1.0 : 1.3,
                        bright ? 0.0 : 20.0 * side, bright ? 1.0 : 0.15},
                       x0, y0, false));
      }
    } else {
      const double dist = (falls ? 1 : -1) * ry * 0.9;
      // The second glyph starts half a period later, 10 frames for rising ones. Until then a key
      // with zero alpha hides it.
      int start = s + c * period / 2;
      if (start > s) push(keys, key(s, {0, 0, 0.6, 0.6, 0, 0}, x0, y0, false));
      for (int f = start, i = 0; f < e; f += period, ++i) {
        double drift = side * m * (i % 2 ? 0.15 : 0.3);
        push(keys, key(f, {0, 0, 0.6, 0.6, 0, 1}, x0, y0, true));
        // Each cycle ends one frame before the next begins, so the jump back to the start is not
        // tweened. From 2 to 30 a rising glyph runs 2-21 and then 22-30, where the cut-off cycle
        // covers the same distance in less time.
        push(keys, key(std::min(e, f + period - 1), {drift, dist, 1.15, 1.15, 10 * side, 0.1}, x0,
                       y0, false));
      }
    }
    if (keys.empty()) continue;
    out.push_back(std::move(child));
  }
}

}  // namespace

Pen::Pen(double w, double h, double pivotX, double pivotY)
    : _rx(w / 2), _ry(h / 2), _m(std::min(w, h) / 2), _ox(pivotX * w / 2), _oy(pivotY * h / 2) {
  // The default line is 6 percent of the shorter half side, kept between 1.5 and 4: a half side of
  // 50 gives 3.
  _lw = std::clamp(_m * 0.06, 1.5, 4.0);
}

void Pen::add(std::vector<rt::PathCommand> path, rt::Argb fill, rt::Argb line, double width) {
  rt::ShapePart part;
  part.commands = std::move(path);
  // kNone leaves the optional colour unset, so the part has no fill or no line at all. A width of
  // 0 or less selects the default line.
  if (fill != kNone) part.fill = fill;
  if (line != kNone) part.stroke = line;
  part.strokeWidth = std::round((width > 0 ? width : _lw) * 100) / 100;
  _shape.parts.push_back(std::move(part));
}

Pen& Pen::oval(double x, double y, double rx, double ry, rt::Argb fill, rt::Argb line) {
  auto path = ellipsePath(px(x), py(y), rx * _rx, ry * _ry);
  // The shared path helpers return unrounded values, so oval, rect and star round them here before
  // storing the path.
  for (auto& c : path) {
    for (double& v : c.v) v = std::round(v * 100) / 100;
  }
  add(std::move(path), fill, line, 0);
  return *this;
}

Pen& Pen::circle(double x, double y, double r, rt::Argb fill, rt::Argb line) {
  // The radius is measured against the shorter half side and converted for each axis. In a 200 x
  // 100 box 0.5 becomes 0.25 and 0.5, which is 25 units both ways. The box must have a width and a
  // height other than 0.
  return oval(x, y, r * _m / _rx, r * _m / _ry, fill, line);
}

Pen& Pen::rect(double x0, double y0, double x1, double y1, rt::Argb fill, rt::Argb line,
               double corner) {
  // The two corners may come in either order. The rounding is relative to the shorter half side,
  // and roundRectPath limits it further.
  auto path = roundRectPath(px(std::min(x0, x1)), py(std::min(y0, y1)), std::abs(x1 - x0) * _rx,
                            std::abs(y1 - y0) * _ry, corner * _m);
  for (auto& c : path) {
    for (double& v : c.v) v = std::round(v * 100) / 100;
  }
  add(std::move(path), fill, line, 0);
  return *this;
}

Pen& Pen::poly(std::initializer_list<double> xy, rt::Argb fill, rt::Argb line) {
  std::vector<rt::PathCommand> path;
  // Numbers are read in pairs; an odd one at the end is ignored.
  for (auto it = xy.begin(); it + 1 < xy.end(); it += 2) {
    path.push_back(command(path.empty() ? K::MoveTo : K::LineTo, {px(it[0]), py(it[1])}));
  }
  path.push_back(command(K::Close, {}));
  add(std::move(path), fill, line, 0);
  return *this;
}

Pen& Pen::lines(std::initializer_list<double> xy, rt::Argb line, double width) {
  std::vector<rt::PathCommand> path;
  for (auto it = xy.begin(); it + 1 < xy.end(); it += 2) {
    path.push_back(command(path.empty() ? K::MoveTo : K::LineTo, {px(it[0]), py(it[1])}));
  }
  add(std::move(path), kNone, line, width);
  return *this;
}

Pen& Pen::curve(double x0, double y0, double cx, double cy, double x1, double y1, rt::Argb line,
                double width, rt::Argb fill) {
  std::vector<rt::PathCommand> path{command(K::MoveTo, {px(x0), py(y0)}),
                                    command(K::QuadTo, {px(cx), py(cy), px(x1), py(y1)})};
  // Only a filled curve is closed. Closing a plain one would also stroke the straight line between
  // its ends.
  if (fill != kNone) path.push_back(command(K::Close, {}));
  add(std::move(path), fill, line, width);
  return *this;
}

Pen& Pen::star(double x, double y, double r, int points, rt::Argb fill, rt::Argb line) {
  auto path = starPath(px(x), py(y), r * _m, r * _m * 0.45, points);
  for (auto& c : path) {
    for (double& v : c.v) v = std::round(v * 100) / 100;
  }
  add(std::move(path), fill, line, 0);
  return *this;
}

Pen& Pen::halfOval(double x, double y, double rx, double ry, bool top, rt::Argb fill,
                   rt::Argb line) {
  // The sign turns the vertical radius upwards for the top half. The Close then draws the flat
  // side.
  const double k = 0.5522847498, s = top ? -1 : 1;
  const double cx = px(x), cy = py(y), ax = rx * _rx, ay = ry * _ry * s;
  add({command(K::MoveTo, {cx - ax, cy}),
       command(K::CubicTo, {cx - ax, cy + ay * k, cx - ax * k, cy + ay, cx, cy + ay}),
       command(K::CubicTo, {cx + ax * k, cy + ay, cx + ax, cy + ay * k, cx + ax, cy}),
       command(K::Close, {})},
      fill, line, 0);
  return *this;
}

Pen& Pen::face(double x, double y, double size, bool smile) {
  // Sizes are in terms of the shorter half side but positions are fractions of each axis, hence
  // the divisions. They keep the face from stretching in a wide box.
  const double ex = size * 0.35 * _m / _rx, ey = size * 0.12 * _m / _ry;
  for (double side : {-1.0, 1.0}) {
    circle(x + side * ex, y - ey, size * 0.16, 0xFFFFFFFF, 0xFF3A3A3A);
    circle(x + side * ex + size * 0.04 * _m / _rx, y - ey + size * 0.03 * _m / _ry, size * 0.08,
           0xFF2B2B2B);
  }
  const double mx = size * 0.25 * _m / _rx, my = size * 0.22 * _m / _ry;
  if (smile) {
    curve(x - mx, y + my, x, y + my * 2.2, x + mx, y + my, 0xFF3A3A3A, std::max(1.5, _lw * 0.8));
  } else {
    circle(x, y + my * 1.4, size * 0.1, 0xFF6B2D2D);
  }
  return *this;
}

// The pen draws around the pivot (x, y), and the part stores the same pivot so that animate can
// place it there again. Zero turns mark it as following the state. The result refers to the pen
// inside the stored part, so drawing on it changes the part.
Pen& Art::part(double x, double y, Pose off, Pose on, int step) {
  Part p{Pen(w, h, x, y), x, y, off, on, step, 0};
  _parts.push_back(std::move(p));
  return _parts.back().pen;
}

Pen& Art::spinner(double x, double y, double turnsPerSecond) {
  // The turns must be above 0, since animate tells a spinner from a state part by that value
  // alone.
  Part p{Pen(w, h, x, y), x, y, Pose{}, Pose{}, 0, turnsPerSecond};
  _parts.push_back(std::move(p));
  return _parts.back().pen;
}

Pen& Art::lit(int step) {
  // The off pose has zero alpha, so what is drawn here appears only in the on state.
  Part p{Pen(w, h), 0, 0, Pose{0, 0, 1, 1, 0, 0}, Pose{}, step, 0};
  _parts.push_back(std::move(p));
  return _parts.back().pen;
}

// Expects a finished drawing. The given body keys are used only for a hopping body or for a
// two-frame toggle without state parts; otherwise they are replaced.
std::vector<ChildDefinition> animate(const Art& art, std::vector<KeyDefinition> bodyKeys,
                                     const PropMotion& motion, bool* showsState) {
  const double rx = art.w / 2, ry = art.h / 2;
  const std::vector<Segment> segments = segmentsOf(motion);
  bool states = false;
  // Spinners do not count, as they look the same at every rest. The result decides below whether a
  // toggle still needs its body to show the change, and callers may pass null if they do not want
  // it.
  for (const Part& p : art.parts()) states = states || p.turns == 0;
  if (showsState) *showsState = states;

  // The body: its own keys where it hops; otherwise at rest on every rest frame and moving in
  // its own way in between. A toggle without parts of its own keeps the hop's second pose.
  const bool toggle = motion.stepped && motion.frameCount == 2;
  if (art.move != Move::Hop && !(toggle && !states)) {
    std::vector<KeyDefinition> keys;
    if (art.move != Move::Still) {
      for (const Segment& s : segments) {
        // The rest pose goes in before the movement, which starts from it and leaves frame s.a
        // alone.
        push(keys, key(s.a, {}, 0, 0, true));
        movement(art.move, s.a, s.b, rx, ry, keys);
      }
    }
    if (keys.empty() || keys.back().frame < motion.frameCount)
      push(keys, key(std::max(1, motion.frameCount), {}, 0, 0, false));
    if (keys.size() == 1) keys.front().tween = false, keys.front().ease = 0;
    // The body is shown from frame 1 and so gets a key there. A still body of 30 frames first
    // receives its key on 30 and then this one; a first rest later than 1 needs it too.
    if (keys.front().frame != 1) keys.insert(keys.begin(), key(1, {}, 0, 0, false));
    bodyKeys = std::move(keys);
  }
  std::vector<ChildDefinition> out;
  ChildDefinition body;
  body.kind = ChildDefinition::Kind::Shape;
  body.name = "body";
  body.shape = art.bodyPen().shape();
  body.depth = 1;
  body.firstFrame = 1;
  body.lastFrame = motion.frameCount;
  body.keys = std::move(bodyKeys);
  out.push_back(std::move(body));

  // The body has depth 1 and the parts count up from 3 in the order they were added. The effects
  // follow at the next two free depths.
  int depth = 3;
  int index = 0;
  for (const Part& p : art.parts()) {
    ChildDefinition c;
    c.kind = ChildDefinition::Kind::Shape;
    c.name = "part" + std::to_string(++index);
    c.shape = p.pen.shape();
    c.depth = depth++;
    c.firstFrame = 1;
    c.lastFrame = motion.frameCount;
    const double x = p.x * rx, y = p.y * ry;
    c.keys =
        p.turns > 0 ? spinKeys(p, x, y, motion, segments) : stateKeys(p, x, y, motion, segments);
    out.push_back(std::move(c));
  }
  for (const Segment& s : segments) {
    // Every segment uses the same two depths and names for its glyphs, which works because the
    // played ranges of different segments do not overlap.
    auto [first, last] = playedFrames(s, motion);
    effectChildren(art, first, last, depth, out);
  }
  return out;
}

}  // namespace assets::looks
