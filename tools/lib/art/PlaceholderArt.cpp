/*
 * Draws placeholder art as vector shapes centred on the origin, with y growing downwards and
 * colours packed as 0xAARRGGBB. The path helpers build command lists, part() pairs a list with its
 * paint, and the draw functions stack such parts from back to front into one shape. Each finished
 * shape goes through rounded() before it is returned. Colours and cloud or hill positions come
 * from a hash of the name, so nothing depends on chance or on earlier calls.
 */
#include "tools/lib/art/PlaceholderArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assets {
namespace {

using rt::PathCommand;
using K = rt::PathCommand::Kind;

// Packs one path step. How many of the six numbers count depends on the kind: two for MoveTo and
// LineTo, four for QuadTo (control point, then end), six for CubicTo and none for Close; the rest
// stay 0.
PathCommand cmd(K k, double a = 0, double b = 0, double c = 0, double d = 0, double e = 0,
                double f = 0) {
  // A fresh command per call, so that unused slots hold the default zeros and not values left from
  // a previous step.
  PathCommand p;
  p.kind = k;
  p.v[0] = a, p.v[1] = b, p.v[2] = c, p.v[3] = d, p.v[4] = e, p.v[5] = f;
  return p;
}

// An absent fill or stroke means that this paint is left out, which is not the same as a colour
// with alpha 0. The width is stored even when there is no stroke.
rt::ShapePart part(std::vector<PathCommand> cmds, std::optional<rt::Argb> fill,
                   std::optional<rt::Argb> stroke = std::nullopt, double width = 3) {
  rt::ShapePart p;
  p.commands = std::move(cmds);
  p.fill = fill;
  p.stroke = stroke;
  p.strokeWidth = width;
  return p;
}

// Joins two outlines into one command list, so that they share one fill. The two arguments must be
// different vectors, because inserting a vector's own range into itself is undefined.
void append(std::vector<PathCommand>& a, const std::vector<PathCommand>& b) {
  a.insert(a.end(), b.begin(), b.end());
}

// The 32-bit FNV-1a hash. It is written out here because std::hash may differ between standard
// libraries, which would change colours and layouts from one build machine to another.
std::uint32_t hashOf(const std::string& s) {
  std::uint32_t h = 2166136261u;
  // Reading the bytes as unsigned char keeps letters above 127 from being sign-extended, and the
  // unsigned product simply wraps at 32 bits.
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

// Two decimals are plenty for placeholder art and keep the symbol table small.
rt::ShapeDefinition rounded(rt::ShapeDefinition s) {
  // The shape is a copy, so the caller's stays as it was. Path numbers alone are rounded; stroke
  // widths keep their full precision.
  for (auto& p : s.parts) {
    for (auto& c : p.commands) {
      // Halves go away from zero: 12.346 becomes 12.35 and -0.127 becomes -0.13.
      for (double& v : c.v) v = std::round(v * 100) / 100;
    }
  }
  return s;
}

// Two friendly eyes and a smile, for creatures.
void addFace(rt::ShapeDefinition& s, double cx, double cy, double size) {
  // The measures below are fractions of the face size: at size 100 the eyes have radius 12 and sit
  // 22 to either side of the centre.
  double er = size * 0.12;
  for (int side : {-1, 1}) {
    double ex = cx + side * size * 0.22;
    s.parts.push_back(part(ellipsePath(ex, cy, er, er * 1.15), 0xFFFFFFFF, 0xFF3A3A3A, 2));
    s.parts.push_back(
        part(ellipsePath(ex + er * 0.25, cy + er * 0.2, er * 0.5, er * 0.55), 0xFF2B2B2B));
  }
  // The smile starts a quarter of the size below the eyes. Its control point hangs 0.16 of the
  // size lower, and as a quadratic curve goes halfway to its control point, the mouth dips by
  // 0.08.
  double my = cy + size * 0.25;
  s.parts.push_back(part({cmd(K::MoveTo, cx - size * 0.18, my),
                          cmd(K::QuadTo, cx, my + size * 0.16, cx + size * 0.18, my)},
                         std::nullopt, 0xFF3A3A3A, std::max(2.0, size * 0.03)));
}

}  // namespace

// Four cubic quarter arcs, from the rightmost point through the bottom, left and top. The constant
// is the usual handle length that makes such a curve follow a circle closely.
std::vector<PathCommand> ellipsePath(double cx, double cy, double rx, double ry) {
  const double k = 0.5522847498;
  return {cmd(K::MoveTo, cx + rx, cy),
          cmd(K::CubicTo, cx + rx, cy + ry * k, cx + rx * k, cy + ry, cx, cy + ry),
          cmd(K::CubicTo, cx - rx * k, cy + ry, cx - rx, cy + ry * k, cx - rx, cy),
          cmd(K::CubicTo, cx - rx, cy - ry * k, cx - rx * k, cy - ry, cx, cy - ry),
          cmd(K::CubicTo, cx + rx * k, cy - ry, cx + rx, cy - ry * k, cx + rx, cy),
          cmd(K::Close)};
}

// Runs clockwise from the top edge, each corner a quadratic curve whose control point is the sharp
// corner. With r = 0 the corners shrink to points and a plain rectangle is left, as drawPlane uses
// it.
std::vector<PathCommand> roundRectPath(double x, double y, double w, double h, double r) {
  // Keeps neighbouring corners from crossing: a 10 x 4 box asked for radius 6 gets 2.
  r = std::min({r, w / 2, h / 2});
  return {cmd(K::MoveTo, x + r, y),
          cmd(K::LineTo, x + w - r, y),
          cmd(K::QuadTo, x + w, y, x + w, y + r),
          cmd(K::LineTo, x + w, y + h - r),
          cmd(K::QuadTo, x + w, y + h, x + w - r, y + h),
          cmd(K::LineTo, x + r, y + h),
          cmd(K::QuadTo, x, y + h, x, y + h - r),
          cmd(K::LineTo, x, y + r),
          cmd(K::QuadTo, x, y, x + r, y),
          cmd(K::Close)};
}

// Walks round the centre in 2 * points steps, alternating the outer and inner radius. Five points
// give ten corners, 36 degrees apart.
std::vector<PathCommand> starPath(double cx, double cy, double outer, double inner, int points) {
  std::vector<PathCommand> out;
  for (int i = 0; i < points * 2; ++i) {
    // Starting at minus a quarter turn puts the first tip straight up, since y grows downwards.
    double a = -M_PI / 2 + i * M_PI / points;
    double r = i % 2 == 0 ? outer : inner;
    out.push_back(cmd(i == 0 ? K::MoveTo : K::LineTo, cx + r * std::cos(a), cy + r * std::sin(a)));
  }
  out.push_back(cmd(K::Close));
  return out;
}

// Matches the whole name and its case, so "Star" is not found. Auto doubles as the answer for "not
// found"; a caller who needs to tell the two apart must check the name itself.
Look lookByName(const std::string& name) {
  static const std::pair<const char*, Look> names[] = {
      {"blob", Look::Blob},     {"flower", Look::Flower}, {"lamp", Look::Lamp},
      {"window", Look::Window}, {"planet", Look::Planet}, {"star", Look::Star},
      {"bird", Look::Bird},     {"box", Look::Box},       {"cloud", Look::Cloud},
      {"tree", Look::Tree},     {"bell", Look::Bell},     {"arrow", Look::Arrow},
      {"note", Look::Note},     {"mouth", Look::Mouth},   {"close", Look::Close},
      {"panel", Look::Panel}};
  for (const auto& [n, l] : names) {
    if (name == n) return l;
  }
  return Look::Auto;
}

// Looks for word stems anywhere in the name, ignoring case. Unlike lookByName it falls back to
// Blob, so its result can be drawn directly.
Look lookForClip(const std::string& clipName) {
  std::string n = clipName;
  // The table is in lower case. The lambda takes unsigned char because std::tolower is undefined
  // for negative values, which plain char can give for non-ASCII letters.
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
  static const std::pair<const char*, Look> words[] = {
      {"lamp", Look::Lamp},    {"latar", Look::Lamp},   {"zarow", Look::Lamp},
      {"okn", Look::Window},   {"_ok", Look::Window},   {"rolet", Look::Window},
      {"drzwi", Look::Window}, {"kwiat", Look::Flower}, {"planet", Look::Planet},
      {"ptak", Look::Bird},    {"ptasz", Look::Bird},   {"nietoperz", Look::Bird},
      {"gwiazd", Look::Star},  {"pud", Look::Box},      {"skrzyn", Look::Box},
      {"kla", Look::Box},      {"chmur", Look::Cloud},  {"mgla", Look::Cloud},
      {"drzew", Look::Tree},   {"gal", Look::Tree},     {"dzwo", Look::Bell}};
  // The first stem in table order wins, not the first in the name: a name with both "okn" and
  // "lamp" becomes a Lamp. Put a new stem before any shorter one that it contains.
  for (const auto& [w, l] : words) {
    if (n.find(w) != std::string::npos) return l;
  }
  return Look::Blob;
}

// The hash modulo the twelve colours. Adding, removing or reordering entries gives existing names
// other colours.
rt::Argb paletteColor(const std::string& name) {
  static const rt::Argb palette[] = {0xFFF4A259, 0xFF8CC084, 0xFF5B8E7D, 0xFFF4E285,
                                     0xFFBC4B51, 0xFF6FA8DC, 0xFFB39CD0, 0xFFF7A1C4,
                                     0xFF7FC8C0, 0xFFE8A87C, 0xFFA5D6A7, 0xFFFFCC80};
  return palette[hashOf(name) % (sizeof palette / sizeof palette[0])];
}

// Scales red, green and blue by f and keeps alpha, dropping fractions: 0xFFF4A259 at 0.65 becomes
// 0xFF9E6939. f must stay within 0 to 1, or a channel could spill into its neighbour.
rt::Argb darker(rt::Argb c, double f) {
  auto ch = [&](int shift) { return static_cast<rt::Argb>(((c >> shift) & 0xFF) * f) << shift; };
  return (c & 0xFF000000u) | ch(16) | ch(8) | ch(0);
}

// Moves each channel the fraction f of its way to 255 and keeps alpha: 100 at 0.45 becomes 169. 0
// changes nothing and 1 gives white, so f belongs between them.
rt::Argb lighter(rt::Argb c, double f) {
  auto ch = [&](int shift) {
    double v = (c >> shift) & 0xFF;
    return static_cast<rt::Argb>(v + (255 - v) * f) << shift;
  };
  return (c & 0xFF000000u) | ch(16) | ch(8) | ch(0);
}

// Scales one drawing into the box from (-w/2, -h/2) to (w/2, h/2). Some kinds have fixed paint and
// ignore `color`, such as the white cloud.
rt::ShapeDefinition drawLook(Look look, double w, double h, rt::Argb color) {
  rt::ShapeDefinition s;
  rt::Argb line = darker(color);
  // Sizes taken from m, the smaller side, keep round things round in an oblong box; sizes taken
  // from rx and ry stretch with it.
  double rx = w / 2, ry = h / 2, m = std::min(w, h);
  switch (look) {
    // The kind arrives here without the clip's name, so Auto cannot be resolved any more and is
    // drawn as a Blob. Call lookForClip first to get a drawing that fits the name.
    case Look::Auto:
    case Look::Blob:
      s.parts.push_back(part(ellipsePath(0, ry * 0.15, rx, ry * 0.85), color, line));
      s.parts.push_back(part(ellipsePath(0, ry * 0.35, rx * 0.55, ry * 0.4), lighter(color)));
      addFace(s, 0, -ry * 0.15, m);
      break;
    case Look::Flower:
      s.parts.push_back(
          part({cmd(K::MoveTo, 0, 0), cmd(K::LineTo, 0, ry)}, std::nullopt, 0xFF4C8C4A, 5));
      // Six petals, 60 degrees apart. Their centres lie 0.22 m from their neighbours while each is
      // 0.32 m wide, so they overlap into a closed ring that hides the stem's top.
      for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3;
        s.parts.push_back(part(ellipsePath(std::cos(a) * m * 0.22,
                                           -ry * 0.3 + std::sin(a) * m * 0.22, m * 0.16, m * 0.16),
                               color, line, 2));
      }
      s.parts.push_back(
          part(ellipsePath(0, -ry * 0.3, m * 0.13, m * 0.13), 0xFFF9D85E, 0xFFC99A2E, 2));
      break;
    case Look::Lamp:
      s.parts.push_back(part(roundRectPath(-rx * 0.25, -ry, rx * 0.5, ry * 0.25, 4), line));
      s.parts.push_back(
          part(roundRectPath(-rx * 0.7, -ry * 0.75, rx * 1.4, ry * 1.6, m * 0.2), color, line));
      s.parts.push_back(part(ellipsePath(0, 0, rx * 0.35, ry * 0.45), lighter(color, 0.7)));
      break;
    case Look::Window: {
      s.parts.push_back(part(roundRectPath(-rx, -ry, w, h, 6), 0xFFFFF3C4, line, 4));
      // The blind covers the top 45 percent of the height, ending at -0.1 ry, just above the
      // crossbar at 0.
      s.parts.push_back(part(roundRectPath(-rx, -ry, w, h * 0.45, 6), color, line, 3));
      // The second MoveTo starts a new line within the same part, so both bars share one stroke.
      auto bars = std::vector<PathCommand>{cmd(K::MoveTo, 0, -ry), cmd(K::LineTo, 0, ry),
                                           cmd(K::MoveTo, -rx, 0), cmd(K::LineTo, rx, 0)};
      s.parts.push_back(part(bars, std::nullopt, line, 4));
      break;
    }
    case Look::Planet:
      s.parts.push_back(part(ellipsePath(0, 0, m * 0.4, m * 0.4), color, line));
      s.parts.push_back(part(ellipsePath(-m * 0.12, -m * 0.1, m * 0.1, m * 0.08), lighter(color)));
      // The ring spans the full width, while the globe is sized by the smaller side and may be
      // much narrower. The ring has no fill, so the globe stays visible.
      s.parts.push_back(
          part(ellipsePath(0, 0, rx, ry * 0.18), std::nullopt, lighter(color, 0.3), 5));
      break;
    case Look::Star:
      s.parts.push_back(part(starPath(0, 0, m * 0.5, m * 0.22, 5), color, line));
      addFace(s, 0, 0, m * 0.45);
      break;
    case Look::Bird: {
      s.parts.push_back(part(ellipsePath(0, 0, rx * 0.75, ry * 0.6), color, line));
      s.parts.push_back(part({cmd(K::MoveTo, rx * 0.7, -ry * 0.1), cmd(K::LineTo, rx, 0),
                              cmd(K::LineTo, rx * 0.7, ry * 0.12), cmd(K::Close)},
                             0xFFF2A541, darker(0xFFF2A541)));
      s.parts.push_back(
          part({cmd(K::MoveTo, -rx * 0.2, -ry * 0.1),
                cmd(K::QuadTo, -rx * 0.6, -ry, -rx * 0.05, -ry * 0.55), cmd(K::Close)},
               lighter(color), line, 2));
      s.parts.push_back(part(ellipsePath(rx * 0.35, -ry * 0.2, m * 0.07, m * 0.07), 0xFF2B2B2B));
      break;
    }
    case Look::Box:
      s.parts.push_back(part(roundRectPath(-rx, -ry * 0.6, w, ry * 1.6, 8), color, line));
      // The lid starts at -1.05 rx and is 2.1 rx wide, so it overhangs the box by 5 percent of rx
      // on both sides.
      s.parts.push_back(
          part(roundRectPath(-rx * 1.05, -ry, w * 1.05, ry * 0.45, 6), lighter(color, 0.25), line));
      break;
    case Look::Cloud:
      for (auto [x, y, r] : {std::tuple{-0.45, 0.1, 0.35}, {0.0, -0.15, 0.45}, {0.45, 0.1, 0.35}}) {
        s.parts.push_back(part(ellipsePath(x * rx, y * ry, r * rx, r * ry * 1.4), 0xFFFFFFFF));
      }
      s.parts.push_back(part(ellipsePath(0, ry * 0.2, rx * 0.8, ry * 0.35), 0xFFF4F8FB));
      break;
    case Look::Tree:
      s.parts.push_back(
          part(roundRectPath(-rx * 0.12, 0, rx * 0.24, ry, 4), 0xFF8D5B3E, darker(0xFF8D5B3E)));
      s.parts.push_back(part(ellipsePath(0, -ry * 0.3, rx * 0.9, ry * 0.7), color, line));
      break;
    case Look::Bell:
      s.parts.push_back(
          part({cmd(K::MoveTo, -rx * 0.8, ry * 0.6), cmd(K::QuadTo, -rx * 0.6, -ry, 0, -ry),
                cmd(K::QuadTo, rx * 0.6, -ry, rx * 0.8, ry * 0.6), cmd(K::Close)},
               color, line));
      s.parts.push_back(part(ellipsePath(0, ry * 0.7, m * 0.12, m * 0.12), darker(color)));
      break;
    case Look::Arrow:
      // A round button with an arrow pointing right.
      s.parts.push_back(part(ellipsePath(0, 0, rx * 0.9, ry * 0.9), color, line, 3));
      s.parts.push_back(part(
          {cmd(K::MoveTo, -rx * 0.45, -ry * 0.2), cmd(K::LineTo, 0, -ry * 0.2),
           cmd(K::LineTo, 0, -ry * 0.5), cmd(K::LineTo, rx * 0.55, 0), cmd(K::LineTo, 0, ry * 0.5),
           cmd(K::LineTo, 0, ry * 0.2), cmd(K::LineTo, -rx * 0.45, ry * 0.2), cmd(K::Close)},
          0xFFFFFFFF, line, 2));
      break;
    case Look::Note: {
      // An eighth note: a slanted head, its stem and a flag.
      s.parts.push_back(part(ellipsePath(0, 0, rx * 0.9, ry * 0.9), color, line, 3));
      const rt::Argb ink = 0xFF3B2F5C;
      s.parts.push_back(part(ellipsePath(-m * 0.1, m * 0.2, m * 0.15, m * 0.11), ink, ink, 2));
      s.parts.push_back(part(roundRectPath(m * 0.02, -m * 0.3, m * 0.05, m * 0.5, 1), ink));
      s.parts.push_back(
          part({cmd(K::MoveTo, m * 0.07, -m * 0.3),
                cmd(K::QuadTo, m * 0.1, -m * 0.12, m * 0.26, -m * 0.06),
                cmd(K::QuadTo, m * 0.2, -m * 0.02, m * 0.07, -m * 0.14), cmd(K::Close)},
               ink, ink, 2));
      break;
    }
    case Look::Mouth: {
      // Open lips, the tongue and two sound waves coming out of them.
      s.parts.push_back(part(ellipsePath(0, 0, rx * 0.9, ry * 0.9), color, line, 3));
      // The mouth is moved left to leave room for the waves: its right edge is at 0.14 m, and the
      // first wave starts at 0.18 m.
      const double cx = -m * 0.1;
      s.parts.push_back(
          part(ellipsePath(cx, 0, m * 0.24, m * 0.16), 0xFFD9534F, darker(0xFFD9534F), 2));
      s.parts.push_back(part(ellipsePath(cx, m * 0.01, m * 0.17, m * 0.09), 0xFF5A1E2A));
      s.parts.push_back(
          part(roundRectPath(cx - m * 0.12, -m * 0.08, m * 0.24, m * 0.05, 2), 0xFFFFFFFF));
      s.parts.push_back(part(ellipsePath(cx, m * 0.06, m * 0.09, m * 0.04), 0xFFF7A1C4));
      for (double r : {0.2, 0.32}) {
        s.parts.push_back(
            part({cmd(K::MoveTo, m * (0.06 + r * 0.6), -m * r * 0.7),
                  cmd(K::QuadTo, m * (0.06 + r * 1.05), 0, m * (0.06 + r * 0.6), m * r * 0.7)},
                 std::nullopt, 0xFF3B2F5C, std::max(2.0, m * 0.04)));
      }
      break;
    }
    case Look::Close:
      s.parts.push_back(part(ellipsePath(0, 0, rx * 0.9, ry * 0.9), color, line, 3));
      s.parts.push_back(part({cmd(K::MoveTo, -m * 0.2, -m * 0.2), cmd(K::LineTo, m * 0.2, m * 0.2),
                              cmd(K::MoveTo, m * 0.2, -m * 0.2), cmd(K::LineTo, -m * 0.2, m * 0.2)},
                             std::nullopt, 0xFFFFFFFF, std::max(3.0, m * 0.11)));
      break;
    case Look::Panel:
      // The corner radius is a fifth of the smaller side, at most 12: a card 40 high gets 8.
      s.parts.push_back(part(roundRectPath(-rx, -ry, w, h, std::min(12.0, m * 0.2)), color, line));
      break;
  }
  return rounded(s);
}

// The oval has radii of 0.7 times the box, so it shows as a halo round a clip of size w x h.
rt::ShapeDefinition drawGlow(double w, double h, rt::Argb color) {
  rt::ShapeDefinition s;
  // Swaps the colour's own alpha for 0x66, that is 40 percent, after lightening it.
  rt::Argb glow = (lighter(color, 0.6) & 0x00FFFFFFu) | 0x66000000u;
  s.parts.push_back(part(ellipsePath(0, 0, w * 0.7, h * 0.7), glow));
  s.parts.push_back(part(starPath(0, -h * 0.65, w * 0.12, w * 0.05, 4), 0xFFFFF6A8));
  return rounded(s);
}

// The fill is present but has alpha 0; without a fill the part would have no painted area at all.
// Radii of 0.6 make the area 20 percent larger than the clip.
rt::ShapeDefinition drawHitArea(double w, double h) {
  rt::ShapeDefinition s;
  s.parts.push_back(part(ellipsePath(0, 0, w * 0.6, h * 0.6), 0x00FFFFFFu));
  return rounded(s);
}

rt::ShapeDefinition drawPlane(const std::string& name, int index, int count, rt::Argb color) {
  // The design frame is 1024 x 768, shown up to 1152 wide; the tilt shifts planes by up to about
  // 220 pixels, so every plane reaches well past both sides.
  const double left = -400, right = 1424, top = -200, bottom = 968;
  rt::ShapeDefinition s;
  // The rearmost plane is the sky with its paler lower band and six clouds; planes with a higher
  // index are hills.
  if (index == 0) {
    s.parts.push_back(part(roundRectPath(left, top, right - left, bottom - top, 0), color));
    s.parts.push_back(
        part(roundRectPath(left, 420, right - left, bottom - 420, 0), lighter(color, 0.35)));
    // Different bits of the hash place each cloud: x falls between -250 and 1450, y between 60 and
    // 210.
    std::uint32_t h = hashOf(name);
    for (int i = 0; i < 6; ++i) {
      double x = left + 150 + ((h >> (i * 3)) % 7) * 250 + i * 40;
      double y = 60 + ((h >> (i * 2)) % 4) * 50;
      // The part begins with an empty path, and two ellipses are then appended, so one cloud is
      // one part with one fill.
      append(s.parts.emplace_back(part({}, 0xFFFFFFFF)).commands, ellipsePath(x, y, 70, 26));
      append(s.parts.back().commands, ellipsePath(x + 40, y - 14, 45, 24));
    }
    return rounded(s);
  }
  // Rolling hills, lower and darker towards the front.
  double base = 420 + 260.0 * index / std::max(1, count - 1);
  // The base line sinks from plane to plane: with four planes it is about 507 for index 1 and 680
  // for index 3. The max() in its formula avoids a division by zero when there is a single plane.
  std::vector<PathCommand> hills{cmd(K::MoveTo, left, bottom), cmd(K::LineTo, left, base)};
  // The width of 1824 is exactly eight steps of 228, so the last hill ends at the right edge. Keep
  // that when changing either number.
  double step = 228;
  int k = 0;
  for (double x = left; x < right; x += step, ++k) {
    // One hash bit per hill adds 40 to its height. This is the control point, so the crest rises
    // half as far: 75 above the base here gives a crest of 37.5.
    double peak = base - 60 - 40 * ((hashOf(name) >> (k % 16)) & 1) - 15 * index;
    hills.push_back(cmd(K::QuadTo, x + step / 2, peak, x + step, base));
  }
  hills.push_back(cmd(K::LineTo, right, bottom));
  hills.push_back(cmd(K::Close));
  s.parts.push_back(part(hills, color, darker(color, 0.85), 4));
  return rounded(s);
}

// Alpha 0x33, a fifth of full strength, makes the marker faint.
rt::ShapeDefinition drawStarSpot(double r) {
  rt::ShapeDefinition s;
  s.parts.push_back(part(starPath(0, 0, r, r * 0.45, 5), 0x33FFF4B0u));
  return rounded(s);
}

}  // namespace assets
