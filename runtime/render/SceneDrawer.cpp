/*
 * Paints display objects into a Cairo context as SceneWalk visits them: vector graphics, bitmaps
 * and text as leaves, masked objects through two groups, and objects with a cached layer straight
 * from that layer. The hooks for saving, transforming, placing and clipping keep Cairo's state in
 * step, and the leaf drawing relies on the matrix they leave behind. Leaves are first tested
 * against the cull rectangles and the clip. Two members steer masking: _coverage turns drawing
 * into plain opaque shapes, and _maskDepth keeps layers out of the groups. Bitmaps go through the
 * cache of scaled copies when they qualify and are otherwise resampled by Cairo on the spot.
 */
#include "runtime/render/SceneDrawer.h"

#include <cairo.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <variant>

#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/render/Covers.h"
#include "runtime/render/LayerCache.h"
#include "runtime/render/ScaledBitmaps.h"
#include "runtime/render/SceneKeys.h"
#include "runtime/render/TextPainter.h"

namespace rt {

using scene_keys::axisAligned;
using scene_keys::kUnclipped;
using scene_keys::usable;

namespace {

// Cairo takes the terms as xx, yx, xy, yy, x0, y0, which is a, b, c, d, tx, ty here; matrixOf()
// reads them back in the same order.
cairo_matrix_t toCairo(const Matrix& m) {
  cairo_matrix_t cm;
  cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
  return cm;
}

void transform(cairo_t* cr, const Matrix& m) {
  const cairo_matrix_t cm = toCairo(m);
  cairo_transform(cr, &cm);
}

// One 8-bit channel as 0 to 1: 0xff8000 gives 1.0 at shift 16, about 0.502 at shift 8 and 0 at
// shift 0.
double channel(uint32_t color, int shift) { return ((color >> shift) & 0xff) / 255.0; }

// The top byte of rgb is ignored; opacity comes from alpha alone.
void setColor(cairo_t* cr, uint32_t rgb, double alpha) {
  cairo_set_source_rgba(cr, channel(rgb, 16), channel(rgb, 8), channel(rgb, 0),
                        std::clamp(alpha, 0.0, 1.0));
}

// Low draws edges hard; every other quality smooths them with Cairo's exact scan converter. Its
// fastest one (CAIRO_ANTIALIAS_FAST) writes past its buffers on dense edges such as a zig-zag
// whose points lie a pixel apart, which any package may hold (RendererSmoothing test).
cairo_antialias_t antialiasFor(BitmapData::Quality q) {
  return static_cast<cairo_antialias_t>(SceneDrawer::antialiasOf(q));
}

// The gradient square of a gradient fill runs from -819.2 to 819.2 on both axes.
constexpr double kGradientHalf = 819.2;

// Null when there are no colours or the matrix is not usable (it is inverted below); the fill then
// paints nothing. Otherwise the caller owns the pattern and must destroy it.
cairo_pattern_t* gradientPattern(const GradientFill& g, double alpha) {
  if (g.colors.empty() || !usable(g.matrix)) return nullptr;
  // Built on the unit square, with the gradient square's size folded into the matrix.
  cairo_pattern_t* p = g.type == GradientType::Linear
                           ? cairo_pattern_create_linear(-1, 0, 1, 0)
                           : cairo_pattern_create_radial(g.focalPointRatio, 0, 0, 0, 0, 1);
  // Ratios of 0, 200, 100, 255 become stops at 0, 0.784, 0.784 and 1: a stop that would go back is
  // held at the furthest offset so far.
  double last = 0.0;
  // The count comes from the colours, so ratios and alphas must have at least as many entries.
  for (std::size_t i = 0; i < g.colors.size(); ++i) {
    // Stops out of order would be reordered by Cairo; keep them as given by never going back.
    last = std::max(last, std::clamp(g.ratios[i] / 255.0, 0.0, 1.0));
    // The stop's own alpha is clamped before it is multiplied by the object's, which is expected
    // within 0 to 1 already.
    cairo_pattern_add_color_stop_rgba(p, last, channel(g.colors[i], 16), channel(g.colors[i], 8),
                                      channel(g.colors[i], 0),
                                      std::clamp(g.alphas[i], 0.0, 1.0) * alpha);
  }
  switch (g.spread) {
    case SpreadMethod::Pad:
      cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
      break;
    case SpreadMethod::Reflect:
      cairo_pattern_set_extend(p, CAIRO_EXTEND_REFLECT);
      break;
    case SpreadMethod::Repeat:
      cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
      break;
  }
  // Cairo's pattern matrix maps the shape's space into the gradient square.
  const Matrix unitToShape = Matrix(kGradientHalf, 0, 0, kGradientHalf, 0, 0).then(g.matrix);
  // Hence the inverse. With an identity fill matrix the shape's x = 819.2 lands on 1, the end of a
  // linear gradient, and x = 0 lands on its middle.
  cairo_matrix_t m = toCairo(unitToShape.inverted());
  cairo_pattern_set_matrix(p, &m);
  return p;
}

// The pen's path as Cairo replays it: fills and strokes of one drawing share it.
struct PathOp {
  // Move and Line use the first two values, Curve all six (two control points, then the end),
  // Close none.
  enum Kind { Move, Line, Curve, Close } kind;
  double v[6];
};
using Path = std::vector<PathOp>;

// Adds to the context's current path without clearing it, so callers start with cairo_new_path.
// Points are transformed by the matrix in force at this moment.
void replay(cairo_t* cr, const Path& path) {
  for (const auto& op : path) {
    switch (op.kind) {
      case PathOp::Move:
        cairo_move_to(cr, op.v[0], op.v[1]);
        break;
      case PathOp::Line:
        cairo_line_to(cr, op.v[0], op.v[1]);
        break;
      case PathOp::Curve:
        cairo_curve_to(cr, op.v[0], op.v[1], op.v[2], op.v[3], op.v[4], op.v[5]);
        break;
      case PathOp::Close:
        cairo_close_path(cr);
        break;
    }
  }
}

// Four cubic quarters: an ellipse around (cx, cy).
void appendEllipse(Path& out, double cx, double cy, double rx, double ry) {
  constexpr double k = 0.5522847498307936;  // 4/3 (sqrt 2 - 1)
  // Starts at the rightmost point and returns to it, so the closing step adds no visible edge.
  out.push_back({PathOp::Move, {cx + rx, cy}});
  out.push_back({PathOp::Curve, {cx + rx, cy + k * ry, cx + k * rx, cy + ry, cx, cy + ry}});
  out.push_back({PathOp::Curve, {cx - k * rx, cy + ry, cx - rx, cy + k * ry, cx - rx, cy}});
  out.push_back({PathOp::Curve, {cx - rx, cy - k * ry, cx - k * rx, cy - ry, cx, cy - ry}});
  out.push_back({PathOp::Curve, {cx + k * rx, cy - ry, cx + rx, cy - k * ry, cx + rx, cy}});
  out.push_back({PathOp::Close, {}});
}

// ew and eh are full corner widths and heights, halved to radii and held to half the side: on a
// width of 100, ew = 30 gives a radius of 15 and ew = 300 gives 50. The absolute values keep the
// upper bound from falling below 0, which std::clamp does not allow, when a width or height is
// negative.
void appendRoundRect(Path& out, double x, double y, double w, double h, double ew, double eh) {
  const double rx = std::clamp(ew / 2, 0.0, std::abs(w) / 2);
  const double ry = std::clamp(eh / 2, 0.0, std::abs(h) / 2);
  // A radius of zero on either axis leaves no curve to draw, so the corners are square; gfx::Rect
  // comes this way with 0, 0.
  if (rx <= 0 || ry <= 0) {
    out.push_back({PathOp::Move, {x, y}});
    out.push_back({PathOp::Line, {x + w, y}});
    out.push_back({PathOp::Line, {x + w, y + h}});
    out.push_back({PathOp::Line, {x, y + h}});
    out.push_back({PathOp::Close, {}});
    return;
  }
  constexpr double k = 0.5522847498307936;
  const double kx = k * rx, ky = k * ry;
  const double r = x + w, b = y + h;
  // Runs from the end of the top left corner along the top, then right, bottom and left sides,
  // with a curve after each side; k places the control points as in appendEllipse.
  out.push_back({PathOp::Move, {x + rx, y}});
  out.push_back({PathOp::Line, {r - rx, y}});
  out.push_back({PathOp::Curve, {r - rx + kx, y, r, y + ry - ky, r, y + ry}});
  out.push_back({PathOp::Line, {r, b - ry}});
  out.push_back({PathOp::Curve, {r, b - ry + ky, r - rx + kx, b, r - rx, b}});
  out.push_back({PathOp::Line, {x + rx, b}});
  out.push_back({PathOp::Curve, {x + rx - kx, b, x, b - ry + ky, x, b - ry}});
  out.push_back({PathOp::Line, {x, y + ry}});
  out.push_back({PathOp::Curve, {x, y + ry - ky, x + rx - kx, y, x + rx, y}});
  out.push_back({PathOp::Close, {}});
}

cairo_line_cap_t capFor(CapsStyle c) {
  switch (c) {
    case CapsStyle::Round:
      return CAIRO_LINE_CAP_ROUND;
    case CapsStyle::None:
      return CAIRO_LINE_CAP_BUTT;
    case CapsStyle::Square:
      return CAIRO_LINE_CAP_SQUARE;
  }
  // Reached just for a value outside the enumeration; round is the fallback, as it is for joints.
  return CAIRO_LINE_CAP_ROUND;
}

cairo_line_join_t joinFor(JointStyle j) {
  switch (j) {
    case JointStyle::Round:
      return CAIRO_LINE_JOIN_ROUND;
    case JointStyle::Miter:
      return CAIRO_LINE_JOIN_MITER;
    case JointStyle::Bevel:
      return CAIRO_LINE_JOIN_BEVEL;
  }
  return CAIRO_LINE_JOIN_ROUND;
}

}  // namespace

namespace {

Matrix matrixOf(cairo_t* cr) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  return Matrix(m.xx, m.yx, m.xy, m.yy, m.x0, m.y0);
}

}  // namespace

// Returned as a plain int, the form in which drawScaled() also hands the context's setting to the
// cache of copies.
int SceneDrawer::antialiasOf(BitmapData::Quality q) {
  return q == BitmapData::Quality::Low ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_GOOD;
}

// The context's matrix is read here, at construction, so it must be set up before the drawer is
// made.
SceneDrawer::SceneDrawer(cairo_t* cr, TextPainter& text, Options options,
                         const Matrix& worldToDevice)
    : SceneWalk(worldToDevice, matrixOf(cr)), _cr(cr), _text(text), _options(options) {
  cairo_set_antialias(_cr, antialiasFor(_options.quality));
}

// Cairo's save holds matrix, clip, source and line settings together; restored() must follow for
// each call, on the same context.
void SceneDrawer::saved() { cairo_save(_cr); }

void SceneDrawer::restored() { cairo_restore(_cr); }

// Multiplies onto the matrix in force, while placed() replaces it outright.
void SceneDrawer::transformed(const Matrix& m) { transform(_cr, m); }

void SceneDrawer::placed(const Matrix& place) {
  const cairo_matrix_t cm = toCairo(place);
  cairo_set_matrix(_cr, &cm);
}

// The rectangle is in local coordinates, so the matrix must be set before this call. A Cairo clip
// can just shrink; getting the wider one back takes restored().
void SceneDrawer::clippedTo(const Rectangle& local) {
  cairo_rectangle(_cr, local.x, local.y, local.width, local.height);
  cairo_clip(_cr);
}

// True when the leaf may touch what is being redrawn. An empty cull list means no limit, and a
// mask's coverage is drawn without culling.
bool SceneDrawer::shows(const Leaf& leaf) const {
  if (_coverage || _cull.empty()) return true;
  const Rectangle bounds = extentOf(leaf.local).intersection(_clip);
  return std::any_of(_cull.begin(), _cull.end(),
                     [&](const Rectangle& r) { return r.intersects(bounds); });
}

void SceneDrawer::graphicsLeaf(const Leaf& leaf, const Graphics& graphics) {
  if (shows(leaf)) drawGraphics(graphics, leaf.alpha);
}

void SceneDrawer::bitmapLeaf(const Leaf& leaf, const Bitmap& bitmap) {
  if (shows(leaf)) drawBitmap(bitmap, leaf.alpha);
}

void SceneDrawer::textLeaf(const Leaf& leaf, const TextField& field) {
  if (shows(leaf)) drawText(field, leaf.alpha);
}

// True when drawLayer() has dealt with the object. Layers are left out while masking because they
// may be written straight into the picture's pixels, past the group that masked() is collecting.
bool SceneDrawer::enter(const DisplayObject& object, const Matrix&, double, double) {
  return _options.layers && _maskDepth == 0 && !_coverage && drawLayer(object);
}

// Draws the object into one group and the mask into a second, then paints the first through the
// alpha of the second. The pixels rectangle is in device coordinates and bounds both.
void SceneDrawer::masked(const DisplayObject& object, const DisplayObject& mask, double alpha,
                         const Rectangle& pixels) {
  // Nothing of the masked area is being redrawn, so the cost of two groups is saved. This comes
  // before save(), so there is no state to put back.
  if (!_coverage && !_cull.empty() &&
      std::none_of(_cull.begin(), _cull.end(),
                   [&](const Rectangle& r) { return r.intersects(pixels.intersection(_clip)); })) {
    return;
  }
  const State state = save();
  // The clip is given in device pixels, so the matrix is set aside for it and then put back for
  // the content. Set before the groups are pushed, it also keeps their surfaces down to the clip's
  // extent.
  cairo_matrix_t current;
  cairo_get_matrix(_cr, &current);
  cairo_identity_matrix(_cr);
  cairo_rectangle(_cr, pixels.x, pixels.y, pixels.width, pixels.height);
  cairo_clip(_cr);
  cairo_set_matrix(_cr, &current);
  // Narrowed like Cairo's clip, so that shows() also culls leaves outside the masked area.
  _clip = _clip.intersection(pixels);

  // Raised before the content is drawn and lowered once both groups are popped; a count rather
  // than a flag, since masked content may hold further masks.
  ++_maskDepth;
  cairo_push_group(_cr);
  drawContent(object, alpha);
  cairo_pattern_t* content = cairo_pop_group(_cr);
  cairo_push_group(_cr);
  // Cairo wants saves and restores balanced within a group, so the state saved here is restored
  // before the group is popped.
  const State inGroup = save();
  // The mask's drawing as coverage only.
  const bool outer = _coverage;
  // The earlier value is kept and put back, as this may run while an outer mask's coverage is
  // being drawn.
  _coverage = true;
  maskCoverage(mask, object);
  _coverage = outer;
  restore(inGroup);
  cairo_pattern_t* coverage = cairo_pop_group(_cr);
  --_maskDepth;
  // cairo_mask uses the alpha of the coverage, not its colour. The context holds its own reference
  // to the source, so both patterns can be released before the state is restored.
  cairo_set_source(_cr, content);
  cairo_mask(_cr, coverage);
  cairo_pattern_destroy(coverage);
  cairo_pattern_destroy(content);
  restore(state);
}

namespace {

// The part of a that lies in b; false when they do not meet.
bool meet(const cairo_rectangle_int_t& a, const cairo_rectangle_int_t& b,
          cairo_rectangle_int_t& out) {
  // Edges that just touch do not meet: a spanning 0 to 10 and b starting at 10 give x1 = x0 = 10,
  // hence false. On false, out is left untouched.
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.width, b.x + b.width);
  const int y1 = std::min(a.y + a.height, b.y + b.height);
  if (x1 <= x0 || y1 <= y0) return false;
  out = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

// Where a layer shows one colour a tile, within limit (picture pixels): filled, not copied.
void fillTiles(pixman_image_t* picture, const LayerCache::Placed& layer,
               const cairo_rectangle_int_t& limit) {
  // Pixman gives the stride in bytes, while pixman_fill wants it in 32-bit words.
  uint32_t* bits = pixman_image_get_data(picture);
  const int strideWords = pixman_image_get_stride(picture) / int(sizeof(uint32_t));
  const int tile = layer.tile;
  const int count = cairo_region_num_rectangles(layer.filledIn);
  for (int i = 0; i < count; ++i) {
    cairo_rectangle_int_t r, in;
    cairo_region_get_rectangle(layer.filledIn, i, &r);
    if (!meet(r, limit, in)) continue;
    const int x0 = in.x, y0 = in.y, x1 = in.x + in.width, y1 = in.y + in.height;
    // Tile by tile in the picture's own coordinates, a run of one colour along a row at once.
    for (int ty = (y0 - layer.y) / tile * tile; ty + layer.y < y1; ty += tile) {
      // ty is the top of a tile row measured from the layer's own top. With tiles of 16, layer.y =
      // 5 and y0 = 40, ty starts at 35 / 16 * 16 = 32, row 2 of the colours, and the row is filled
      // from 40 to at most 53. The division needs the filled region to lie within the layer, not
      // above or left of it.
      const int top = std::max(y0, ty + layer.y), bottom = std::min(y1, ty + tile + layer.y);
      const uint32_t* colours = layer.colours.data() + size_t(ty / tile) * size_t(layer.columns);
      int x = x0;
      while (x < x1) {
        // With tiles of 16, layer.x = 0, x = 20 and x1 = 100, the column is 1 and the run first
        // ends at 32; if column 2 has the same colour it grows to 48.
        const int column = (x - layer.x) / tile;
        const uint32_t colour = colours[column];
        int end = std::min(x1, (column + 1) * tile + layer.x);
        // Until it reaches x1, end sits on a tile boundary, so the lookup reads the next tile's
        // colour; testing end < x1 first keeps it from reading past the region.
        while (end < x1 && colours[(end - layer.x) / tile] == colour) {
          end = std::min(x1, end + tile);
        }
        // Overwrites the pixels without blending.
        pixman_fill(bits, strideWords, 32, x, top, end - x, bottom - top, colour);
        x = end;
      }
    }
  }
}

}  // namespace

// False means that there is no layer to use and the object must be drawn in the usual way; true
// means it is done, even if nothing of it was in view. Whole-pixel cases go through pixman, the
// rest through Cairo.
bool SceneDrawer::drawLayer(const DisplayObject& object) {
  const LayerCache::Placed* layer = _options.layers->find(object.serial());
  if (!layer || !layer->surface) return false;
  const double top = _options.deviceTop;
  // The band and the clip in picture pixels.
  Rectangle box = _cull.empty() ? kUnclipped : _cull.front();
  box = box.intersection(_clip);
  // Layers are placed in picture pixels, while the context's device starts deviceTop rows further
  // down: with a top of 200, device row 10 is picture row 210.
  box.y += top;
  // Tolerates rounding noise up to 1e-9. Edges beyond 1e9 pass too, as the intersection with the
  // picture's bounds below replaces them.
  auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-9 || std::abs(v) > 1e9; };
  // Pixman knows nothing of Cairo's clip, so this way is open just when box describes the clip
  // exactly and falls on pixel edges; a fractional edge would need partial coverage.
  if (_options.picture && layer->image && _clipExact && whole(box.x) && whole(box.y) &&
      whole(box.right()) && whole(box.bottom())) {
    // Straight into the picture's pixels: opaque parts copied, the rest blended over.
    const Rectangle picture{0, 0, double(pixman_image_get_width(_options.picture)),
                            double(pixman_image_get_height(_options.picture))};
    // Nothing of the layer can show here, which counts as drawn; returning false would have the
    // object drawn after all.
    const Rectangle in = box.intersection(picture);
    if (in.isEmpty()) return true;
    cairo_surface_t* target = cairo_get_target(_cr);
    // Cairo must finish its pending drawing before the pixels are written behind its back, and
    // must be told with mark_dirty afterwards that they changed.
    cairo_surface_flush(target);
    const cairo_rectangle_int_t limit{int(std::lround(in.x)), int(std::lround(in.y)),
                                      int(std::lround(in.width)), int(std::lround(in.height))};
    fillTiles(_options.picture, *layer, limit);
    for (auto [region, op] :
         {std::pair{layer->copied, PIXMAN_OP_SRC}, std::pair{layer->blended, PIXMAN_OP_OVER}}) {
      const int count = cairo_region_num_rectangles(region);
      for (int i = 0; i < count; ++i) {
        cairo_rectangle_int_t r, part;
        cairo_region_get_rectangle(region, i, &r);
        if (!meet(r, limit, part)) continue;
        // Subtracting the layer's position turns picture pixels into the layer's own: a part at x
        // = 120 of a layer placed at 100 is read from column 20.
        pixman_image_composite32(op, layer->image, nullptr, _options.picture, part.x - layer->x,
                                 part.y - layer->y, 0, 0, part.x, part.y, part.width, part.height);
      }
    }
    cairo_surface_mark_dirty(target);
    return true;
  }
  cairo_save(_cr);
  cairo_identity_matrix(_cr);
  // Identity matrix, so the position is in device pixels: picture row 210 with a top of 200 goes
  // back to row 10.
  cairo_set_source_surface(_cr, layer->surface, layer->x, layer->y - top);
  cairo_pattern_set_filter(cairo_get_source(_cr), CAIRO_FILTER_NEAREST);
  cairo_new_path(_cr);
  // Only what shows of it: the parts it leaves clear and those under opaque layers above it
  // are not copied.
  for (cairo_region_t* region : {layer->filledIn, layer->copied, layer->blended}) {
    // The filled tiles are taken from the layer's surface here like the other two regions, and all
    // go into one path for a single fill.
    const int count = cairo_region_num_rectangles(region);
    for (int i = 0; i < count; ++i) {
      cairo_rectangle_int_t r;
      cairo_region_get_rectangle(region, i, &r);
      const Rectangle at{double(r.x), r.y - top, double(r.width), double(r.height)};
      if (!_cull.empty() && std::none_of(_cull.begin(), _cull.end(),
                                         [&](const Rectangle& c) { return c.intersects(at); })) {
        continue;
      }
      cairo_rectangle(_cr, at.x, at.y, at.width, at.height);
    }
  }
  cairo_fill(_cr);
  cairo_restore(_cr);
  return true;
}

// Plays the commands back, gathering a fill path and runs of strokes side by side, and paints them
// when the fill changes or the commands end. The pen position is tracked here, since the same
// segment may go into both paths.
void SceneDrawer::drawGraphics(const Graphics& graphics, double alpha) {
  if (graphics.empty()) return;
  cairo_t* cr = _cr;

  // A fill covers the subpaths drawn from its start to its end; the lines drawn meanwhile
  // go on top of it, each run in its own style.
  struct StrokeRun {
    LineStyle style;
    Path path;
  };
  // Points into the command list, which must therefore stay unchanged until the last flush.
  const Fill* fill = nullptr;
  Path fillPath;
  std::vector<StrokeRun> strokes;
  bool lines = false;
  LineStyle lineStyle;
  double penX = 0, penY = 0;
  bool fillOpen = false;    // the fill path has a subpath that a segment may extend
  bool strokeOpen = false;  // likewise for the current stroke run

  bool newRun = true;  // the next stroke segment starts a run of its own
  // The run copies the line style in force at its first segment; later style changes open another
  // run instead of altering this one.
  auto strokeRun = [&]() -> Path& {
    if (strokes.empty() || newRun) {
      strokes.push_back({lineStyle, {}});
      newRun = false;
    }
    return strokes.back().path;
  };
  auto flushStrokes = [&] {
    for (const auto& run : strokes) {
      if (run.path.empty()) continue;
      cairo_new_path(cr);
      replay(cr, run.path);
      // In coverage the alpha is dropped, so a faint line masks as fully as a solid one.
      setColor(cr, run.style.color, _coverage ? 1.0 : run.style.alpha * alpha);
      if (run.style.thickness <= 0.0) {
        // A hairline is one device pixel at any scale.
        double w = 1.0, h = 0.0;
        // One device pixel measured in user units: at a scale of 4 it gives 0.25. Taking the
        // length of the transformed vector keeps this right under rotation.
        cairo_device_to_user_distance(cr, &w, &h);
        cairo_set_line_width(cr, std::hypot(w, h));
      } else {
        cairo_set_line_width(cr, run.style.thickness);
      }
      cairo_set_line_cap(cr, capFor(run.style.caps));
      cairo_set_line_join(cr, joinFor(run.style.joints));
      cairo_set_miter_limit(cr, std::max(1.0, run.style.miterLimit));
      cairo_stroke(cr);
    }
    strokes.clear();
    strokeOpen = false;
    newRun = true;
  };
  // Paints the fill first and then the strokes gathered since the last flush, so that lines lie
  // over their own fill and under the next one.
  auto flushFill = [&] {
    if (fill && !fillPath.empty()) {
      cairo_new_path(cr);
      replay(cr, fillPath);
      // Overlapping subpaths of one fill cut holes: a circle drawn inside a rectangle leaves the
      // circle empty.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      // For a mask just the shape counts, so colour, alpha and gradient are passed over.
      if (_coverage) {
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        cairo_fill(cr);
      } else if (const auto* solid = std::get_if<SolidFill>(fill)) {
        setColor(cr, solid->color, solid->alpha * alpha);
        cairo_fill(cr);
      } else if (cairo_pattern_t* p = gradientPattern(std::get<GradientFill>(*fill), alpha)) {
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
      }
    }
    // Clears the path left over when a gradient gave no pattern, as cairo_fill was then not there
    // to consume it.
    cairo_new_path(cr);
    fillPath.clear();
    fillOpen = false;
    flushStrokes();
  };
  // Adds a Move from the pen only when a subpath is not yet open, so a moveTo that nothing follows
  // leaves no trace in either path. The pen moves on even with neither fill nor lines.
  auto segment = [&](const PathOp& op, double endX, double endY) {
    if (fill) {
      if (!fillOpen) {
        fillPath.push_back({PathOp::Move, {penX, penY}});
        fillOpen = true;
      }
      fillPath.push_back(op);
    }
    if (lines) {
      Path& run = strokeRun();
      if (!strokeOpen) {
        run.push_back({PathOp::Move, {penX, penY}});
        strokeOpen = true;
      }
      run.push_back(op);
    }
    penX = endX;
    penY = endY;
  };
  // Adds a complete subpath and marks the paths as not open, so a following line begins a new
  // subpath at the pen position given here.
  auto closedShape = [&](const Path& shape, double afterX, double afterY) {
    if (fill) {
      fillPath.insert(fillPath.end(), shape.begin(), shape.end());
      fillOpen = false;
    }
    if (lines) {
      Path& run = strokeRun();
      run.insert(run.end(), shape.begin(), shape.end());
      strokeOpen = false;
    }
    penX = afterX;
    penY = afterY;
  };

  for (const auto& command : graphics.commands()) {
    std::visit(
        [&](const auto& c) {
          using T = std::decay_t<decltype(c)>;
          if constexpr (std::is_same_v<T, gfx::BeginFill>) {
            // Flushing comes before the new fill is set because flushFill() paints with the old
            // one. A fill left open is thus ended by the next, and lines drawn outside a fill are
            // painted beneath it.
            flushFill();
            fill = &c.fill;
          } else if constexpr (std::is_same_v<T, gfx::EndFill>) {
            flushFill();
            fill = nullptr;
          } else if constexpr (std::is_same_v<T, gfx::SetLineStyle>) {
            // No flush: a style change in the middle of a fill just splits the strokes, and the
            // whole fill still goes under all of them.
            lines = c.enabled;
            lineStyle = c.style;
            strokeOpen = false;
            newRun = true;
          } else if constexpr (std::is_same_v<T, gfx::MoveTo>) {
            fillOpen = false;
            strokeOpen = false;
            penX = c.x;
            penY = c.y;
          } else if constexpr (std::is_same_v<T, gfx::LineTo>) {
            segment({PathOp::Line, {c.x, c.y}}, c.x, c.y);
          } else if constexpr (std::is_same_v<T, gfx::CurveTo>) {
            // The quadratic as the cubic that traces it.
            const double c1x = penX + 2.0 / 3.0 * (c.cx - penX);
            // With the pen at y = 0, the control at 30 and the end at 60, the cubic's controls are
            // at 20 and 40. They are worked out from the pen before segment() moves it.
            const double c1y = penY + 2.0 / 3.0 * (c.cy - penY);
            const double c2x = c.x + 2.0 / 3.0 * (c.cx - c.x);
            const double c2y = c.y + 2.0 / 3.0 * (c.cy - c.y);
            segment({PathOp::Curve, {c1x, c1y, c2x, c2y, c.x, c.y}}, c.x, c.y);
          } else if constexpr (std::is_same_v<T, gfx::CubicTo>) {
            segment({PathOp::Curve, {c.c1x, c.c1y, c.c2x, c.c2y, c.x, c.y}}, c.x, c.y);
          } else if constexpr (std::is_same_v<T, gfx::Rect>) {
            Path p;
            appendRoundRect(p, c.x, c.y, c.w, c.h, 0, 0);
            closedShape(p, c.x, c.y);
          } else if constexpr (std::is_same_v<T, gfx::RoundRect>) {
            Path p;
            appendRoundRect(p, c.x, c.y, c.w, c.h, c.ellipseW, c.ellipseH);
            closedShape(p, c.x, c.y);
          } else if constexpr (std::is_same_v<T, gfx::Circle>) {
            Path p;
            // The pen is left at the centre, not on the outline.
            appendEllipse(p, c.x, c.y, c.r, c.r);
            closedShape(p, c.x, c.y);
          } else if constexpr (std::is_same_v<T, gfx::Ellipse>) {
            Path p;
            // Given by its box: x = 10 and w = 40 make a centre of 30 and a radius of 20. The pen
            // is left at the box's corner.
            appendEllipse(p, c.x + c.w / 2, c.y + c.h / 2, c.w / 2, c.h / 2);
            closedShape(p, c.x, c.y);
          }
        },
        command);
  }
  // Paints a fill that was never ended and the lines still waiting.
  flushFill();
}

void SceneDrawer::drawBitmap(const Bitmap& bitmap, double alpha) {
  const auto& data = bitmap.bitmapData();
  if (!data || data->disposed() || data->width() <= 0 || data->height() <= 0) return;
  // A bitmap masks by its full rectangle; transparent pixels in it make no holes.
  if (_coverage) {
    cairo_new_path(_cr);
    cairo_rectangle(_cr, 0, 0, data->width(), data->height());
    cairo_set_source_rgba(_cr, 0, 0, 0, 1);
    cairo_fill(_cr);
    return;
  }
  const bool smooth = bitmap.smoothing() || _options.smoothBitmaps;
  if (drawScaled(*data, smooth, alpha)) return;
  // Cairo only reads through this view; the pixels stay the bitmap's. A picture known to be
  // opaque is copied over what lies under it rather than blended, with the same pixels.
  cairo_surface_t* source = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(std::as_const(*data).pixels())),
      _options.opaqueCopies && data->opaque() ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32,
      data->width(), data->height(), data->width() * 4);
  if (cairo_surface_status(source) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(source);
    return;
  }
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(source);
  cairo_pattern_set_filter(pattern, smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
  // Padding keeps the edge pixels at the edge when smoothing, instead of fading them out.
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_set_source(_cr, pattern);
  cairo_new_path(_cr);
  cairo_rectangle(_cr, 0, 0, data->width(), data->height());
  // cairo_fill has no alpha of its own, so a faded bitmap is painted through a clip of its
  // rectangle. The save and restore keep that clip from limiting later drawing.
  if (alpha >= 1.0) {
    cairo_fill(_cr);
  } else {
    cairo_save(_cr);
    cairo_clip(_cr);
    cairo_paint_with_alpha(_cr, alpha);
    cairo_restore(_cr);
  }
  cairo_pattern_destroy(pattern);
  cairo_surface_destroy(source);
}

// False leaves the bitmap to be drawn directly by drawBitmap(), including when no copy could be
// made.
bool SceneDrawer::drawScaled(const BitmapData& data, bool smooth, double alpha) {
  // Worth it for pictures of some size, shown scaled but not turned.
  if (!_options.scaled || !axisAligned(_device) || (_device.a == 1 && _device.d == 1) ||
      data.width() * data.height() < ScaledBitmaps::kMinPixels) {
    return false;
  }
  // The context's antialias setting is part of the key, so a copy matches what this context would
  // draw. The cache owns the surface: it must not be destroyed here, and may be gone after
  // endFrame().
  cairo_surface_t* scaled =
      _options.scaled->get(data, _device.a, _device.d, smooth,
                           static_cast<int>(cairo_get_antialias(_cr)), _options.opaqueCopies);
  if (!scaled) return false;
  // Whole pixels: where the offset is whole already these are the pixels drawn directly.
  const double x = std::round(_device.tx), y = std::round(_device.ty);
  cairo_save(_cr);
  // The copy already has its size in device pixels, so it is drawn unscaled; leaving the matrix in
  // place would scale it twice.
  cairo_identity_matrix(_cr);
  cairo_set_source_surface(_cr, scaled, x, y);
  cairo_pattern_set_filter(cairo_get_source(_cr), CAIRO_FILTER_NEAREST);
  cairo_new_path(_cr);
  cairo_rectangle(_cr, x, y, cairo_image_surface_get_width(scaled),
                  cairo_image_surface_get_height(scaled));
  if (alpha >= 1.0) {
    cairo_fill(_cr);
  } else {
    // No extra save is needed here, as the restore below also removes this clip.
    cairo_clip(_cr);
    cairo_paint_with_alpha(_cr, alpha);
  }
  cairo_restore(_cr);
  return true;
}

// As part of a mask, text is drawn at full alpha, so a faded field masks like an opaque one.
void SceneDrawer::drawText(const TextField& field, double alpha) {
  _text.draw(_cr, &field, field.text(), textStyleOf(field), _coverage ? 1.0 : alpha);
}

}  // namespace rt
