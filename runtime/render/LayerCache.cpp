#include "runtime/render/LayerCache.h"

#include <cairo.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "runtime/render/TextPainter.h"

namespace rt {

namespace {

// Unchanged for this many frames in a row before a picture is drawn: what changes every other
// frame is not drawn twice.
constexpr int kSettledFrames = 2;
// Objects smaller than this share of the frame cost little to draw as they are.
constexpr double kMinShare = 1.0 / 1024;
// All pictures together hold at most this many frames' pixels, and never more than this many
// pixels (96 MiB).
constexpr double kBudgetFrames = 6;
constexpr double kBudgetPixels = 24.0 * 1024 * 1024;
// A picture holds the whole object when it is at most this many frames large; a larger one holds
// the frame and this share of its size on every side, the room to move in.
constexpr double kWholeUpTo = 1.5;
constexpr double kRoom = 1.0 / 8;
// New pictures in one frame: at least one, and no more than this many frames' pixels of them; the
// others are drawn as they are and wait a frame (an intro whose parts all settle at once).
constexpr double kNewPerFrame = 2.0;
// An object that moved at least this many pixels since the last frame is on its way; what lies
// ahead of it goes into its picture up to this many frames' pixels in all.
constexpr double kOnItsWay = 4;
constexpr double kAheadUpTo = 3;
// An object whose bitmaps take at least this share of it gets no picture of the whole.
constexpr double kBitmapShare = 0.5;
// Positions that differ by less than this (pixels) are the same.
constexpr double kSame = 1e-6;
// A frame that shows nothing new draws ahead the pictures of new layers (a page's, built under a
// cut-scene picture), at least one and about this many frames' pixels of them: the page's
// planes are spread over the frames it takes to build, none costing much more than a drawn one
// (PagePicturesTest).
constexpr double kAheadFrames = 0.25;
// The pictures are told apart into clear, opaque and other tiles of this many pixels a side.
constexpr int kTile = 32;

bool sameLinear(const Matrix& a, const Matrix& b) {
  return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d;
}

double area(const Rectangle& r) { return r.isEmpty() ? 0 : r.width * r.height; }

// Of an object larger than its picture holds whole: the frame with its room; on an object on
// its way across the screen (a cut-scene sliding in or carried away) also all of it that lies
// beyond the frame on the side that comes into view, when that is at most kAheadUpTo frames;
// else every few frames of the way would draw a new picture of it.
Rectangle heldOf(const Rectangle& extent, const Rectangle& room, const SceneLister::Node& now,
                 const SceneLister::Node& last, double frameArea) {
  constexpr double kFar = 1e7;
  const double dx = now.device.tx - last.device.tx, dy = now.device.ty - last.device.ty;
  Rectangle r = room;
  if (std::abs(dx) >= kOnItsWay) {
    r.width += kFar;
    if (dx > 0) r.x -= kFar;
  }
  if (std::abs(dy) >= kOnItsWay) {
    r.height += kFar;
    if (dy > 0) r.y -= kFar;
  }
  const Rectangle ahead = extent.intersection(r);
  return area(ahead) <= kAheadUpTo * frameArea ? ahead : extent.intersection(room);
}

}  // namespace

LayerCache::Layer::Layer(Layer&& o) noexcept { *this = std::move(o); }

LayerCache::Layer& LayerCache::Layer::operator=(Layer&& o) noexcept {
  if (this == &o) return *this;
  release();
  placed = std::exchange(o.placed, {});
  filled = std::exchange(o.filled, nullptr);
  solid = std::exchange(o.solid, nullptr);
  uniform = std::exchange(o.uniform, nullptr);
  covers = o.covers;
  tx = o.tx;
  ty = o.ty;
  drawn = std::move(o.drawn);
  node = o.node;
  opaque = o.opaque;
  return *this;
}

LayerCache::Layer::~Layer() { release(); }

void LayerCache::Layer::release() {
  if (placed.image) pixman_image_unref(placed.image);
  if (placed.surface) cairo_surface_destroy(placed.surface);
  for (cairo_region_t* r :
       {placed.filledIn, placed.copied, placed.blended, filled, solid, uniform}) {
    if (r) cairo_region_destroy(r);
  }
  placed = {};
  filled = solid = uniform = nullptr;
}

LayerCache::~LayerCache() { clear(); }

void LayerCache::clear() {
  _layers.clear();
  _picturesDrawn = 0;
  _lastItems.clear();
  _lastNodes.clear();
  _lastIndex.clear();
  _unchangedFrames.clear();
}

bool LayerCache::unchangedSinceLast(const SceneLister::Node& n,
                                    const std::vector<SceneLister::Item>& items,
                                    const SceneLister::Node& last) const {
  const uint32_t count = n.itemEnd - n.itemBegin;
  if (!last.rigid || last.itemEnd - last.itemBegin != count || last.alpha != n.alpha ||
      !sameLinear(last.device, n.device)) {
    return false;
  }
  for (uint32_t k = 0; k < count; ++k) {
    const auto& now = items[n.itemBegin + k];
    const auto& then = _lastItems[last.itemBegin + k];
    if (now.serial != then.serial || now.content != then.content || now.alpha != then.alpha ||
        !sameLinear(now.device, then.device)) {
      return false;
    }
    if (std::abs((now.device.tx - n.device.tx) - (then.device.tx - last.device.tx)) > kSame ||
        std::abs((now.device.ty - n.device.ty) - (then.device.ty - last.device.ty)) > kSame) {
      return false;
    }
  }
  return true;
}

void LayerCache::plan(std::vector<SceneLister::Item>& items,
                      const std::vector<SceneLister::Node>& nodes, int width, int height,
                      const Shortcuts& shortcuts) {
  _width = width;
  _height = height;
  _picturesDrawn = 0;
  const Rectangle frame{0, 0, double(width), double(height)};
  const double frameArea = area(frame);
  const Rectangle room = frame.grown(kRoom * std::max(width, height));
  // Outermost first: the inside of a chosen layer is not looked at.
  std::unordered_map<uint64_t, int> unchanged;
  std::unordered_map<uint64_t, Layer> chosen;
  std::vector<SceneLister::Item> exact = items;
  // How many of the nodes before each hold a picture from the last frame.
  std::vector<uint32_t> withPicture(nodes.size() + 1, 0);
  for (uint32_t i = 0; i < nodes.size(); ++i) {
    const auto it = _layers.find(nodes[i].serial);
    withPicture[i + 1] = withPicture[i] + (it != _layers.end() && it->second.placed.surface);
  }
  double used = 0, fresh = 0;
  for (uint32_t i = 0; i < nodes.size();) {
    const auto& n = nodes[i];
    const auto last = _lastIndex.find(n.serial);
    if (!n.rigid || n.itemEnd == n.itemBegin || last == _lastIndex.end()) {
      ++i;
      continue;
    }
    Rectangle extent;
    bool vector = false;
    double bitmaps = 0;
    for (uint32_t k = n.itemBegin; k < n.itemEnd; ++k) {
      extent = extent.unionWith(exact[k].extent);
      vector = vector || exact[k].vector;
      if (!exact[k].vector) bitmaps += area(exact[k].extent);
    }
    const Rectangle shown = extent.intersection(frame);
    // Mostly a bitmap (a cut-scene's picture with its texts): copied as it is, resampled once,
    // it costs what copying its picture would, and its drawings get pictures of their own.
    if (!vector || bitmaps >= kBitmapShare * area(extent) || area(shown) < kMinShare * frameArea ||
        !unchangedSinceLast(n, exact, _lastNodes[last->second])) {
      ++i;
      continue;
    }
    const auto before = _unchangedFrames.find(n.serial);
    const int settled = 1 + (before == _unchangedFrames.end() ? 0 : before->second);
    unchanged[n.serial] = settled;
    Layer layer;
    bool ok = false;
    int sx = 0, sy = 0;
    const auto kept = _layers.find(n.serial);
    // A picture that could not be made is made again where the object stands now.
    if (kept != _layers.end() && shortcuts.on(Shortcut::KeptPictures) &&
        kept->second.placed.surface && kept->second.drawn.size() == n.itemEnd - n.itemBegin) {
      sx = int(std::lround(n.device.tx - kept->second.tx));
      sy = int(std::lround(n.device.ty - kept->second.ty));
      const Rectangle needed{shown.x - sx, shown.y - sy, shown.width, shown.height};
      if (kept->second.covers.containsRect(needed)) {
        layer = std::move(kept->second);
        _layers.erase(kept);
        ok = true;
      }
    }
    // Parts that have pictures keep them rather than being drawn again into one of the whole (a
    // cut-scene whose hands settle after its picture got one;
    // RendererTest.PartsThatHavePicturesKeepThemWhenTheWholeSettles).
    const bool partsHavePictures = withPicture[n.nodeEnd] > withPicture[i + 1];
    if (!ok && settled >= kSettledFrames && !partsHavePictures) {
      const Rectangle covers = (area(extent) <= kWholeUpTo * frameArea
                                    ? extent
                                    : heldOf(extent, room, n, _lastNodes[last->second], frameArea))
                                   .outerPixels();
      // Past this frame's share of new pictures the object is drawn as it is, and its subtree
      // waits for a later frame.
      if (!covers.isEmpty() && fresh > 0 && shortcuts.on(Shortcut::PictureBudget) &&
          fresh + area(covers) > kNewPerFrame * frameArea) {
        i = n.nodeEnd;
        continue;
      }
      if (!covers.isEmpty() &&
          used + area(covers) <= std::min(kBudgetFrames * frameArea, kBudgetPixels)) {
        fresh += area(covers);
        sx = sy = 0;
        layer.covers = covers;
        layer.tx = n.device.tx;
        layer.ty = n.device.ty;
        for (uint32_t k = n.itemBegin; k < n.itemEnd; ++k) {
          layer.drawn.push_back({exact[k].device, exact[k].opaqueExtent});
          if (!exact[k].opaqueExtent.isEmpty() && exact[k].opaqueExtent.containsRect(covers)) {
            layer.opaque = true;
          }
        }
        ok = true;
      }
    }
    if (!ok) {
      ++i;
      continue;
    }
    used += area(layer.covers);
    layer.node = i;
    layer.placed.x = int(layer.covers.x) + sx;
    layer.placed.y = int(layer.covers.y) + sy;
    // Where the copy puts the items: their places in the picture, whole pixels on.
    for (uint32_t k = n.itemBegin; k < n.itemEnd; ++k) {
      auto& item = items[k];
      const Drawn& then = layer.drawn[k - n.itemBegin];
      item.device = then.device;
      item.device.tx += sx;
      item.device.ty += sy;
      item.bounds = item.bounds.grown(1);
      item.opaque = {};
      if (!then.opaque.isEmpty()) {
        item.opaque = Covers::through(
            {then.opaque.x + sx, then.opaque.y + sy, then.opaque.width, then.opaque.height}, n.clip,
            n.clipExact);
      }
    }
    chosen.emplace(n.serial, std::move(layer));
    i = n.nodeEnd;
  }
  _layers = std::move(chosen);
  _unchangedFrames = std::move(unchanged);
  _lastItems = std::move(exact);
  _lastNodes = nodes;
  _lastIndex.clear();
  for (uint32_t i = 0; i < _lastNodes.size(); ++i) _lastIndex.emplace(_lastNodes[i].serial, i);
}

void LayerCache::classify(Layer& layer) {
  cairo_surface_t* surface = layer.placed.surface;
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  // An opaque picture's pixels are taken with full alpha whatever their unused byte holds.
  const uint32_t alphaOn = layer.opaque ? 0xFF000000u : 0;
  // Tiles of kTile x kTile pixels, clear, opaque or neither, and opaque in one colour; runs of
  // them along a row as one.
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const int columns = (w + kTile - 1) / kTile;
  layer.placed.colours.assign(size_t(columns) * size_t((h + kTile - 1) / kTile), 0);
  std::vector<cairo_rectangle_int_t> runs[3];  // filled, solid, uniform
  // What the pixels of a tile have in common so far.
  struct Tile {
    uint32_t first, any, all, differ;
    void scan(const uint32_t* row, int count, uint32_t alphaOn) {
      uint32_t a = any, l = all, d = differ;
      for (int x = 0; x < count; ++x) {
        const uint32_t v = row[x] | alphaOn;
        a |= v;
        l &= v;
        d |= v ^ first;
      }
      any = a;
      all = l;
      differ = d;
    }
  };
  std::vector<Tile> strip(static_cast<size_t>(columns));
  for (int ty = 0; ty < h; ty += kTile) {
    const int th = std::min(kTile, h - ty);
    int runStart[3] = {-1, -1, -1};
    auto close = [&](int which, int x) {
      if (runStart[which] < 0) return;
      runs[which].push_back({runStart[which], ty, x - runStart[which], th});
      runStart[which] = -1;
    };
    auto mark = [&](int which, bool on, int x) {
      if (!on) {
        close(which, x);
      } else if (runStart[which] < 0) {
        runStart[which] = x;
      }
    };
    // Row by row through the strip, every tile of it at once: the pixels are read in order.
    const auto* top = reinterpret_cast<const uint32_t*>(data + size_t(ty) * stride);
    for (int c = 0; c < columns; ++c) {
      strip[c] = {top[c * kTile] | alphaOn, 0, 0xFF000000u, 0};
    }
    for (int y = ty; y < ty + th; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
      for (int c = 0; c < columns; ++c) {
        const int tx = c * kTile;
        // A whole tile's row has a fixed length, which the compiler turns into vector code.
        if (tx + kTile <= w) {
          strip[c].scan(row + tx, kTile, alphaOn);
        } else {
          strip[c].scan(row + tx, w - tx, alphaOn);
        }
      }
    }
    for (int c = 0; c < columns; ++c) {
      const Tile& t = strip[c];
      const int tx = c * kTile;
      const bool solid = (t.all & 0xFF000000u) == 0xFF000000u;
      const bool one = t.differ == 0;
      mark(0, t.any != 0, tx);
      mark(1, solid, tx);
      mark(2, solid && one, tx);
      if (solid && one) {
        layer.placed.colours[size_t(ty / kTile) * columns + size_t(c)] = t.first;
      }
    }
    for (int which = 0; which < 3; ++which) close(which, w);
  }
  layer.filled = cairo_region_create_rectangles(runs[0].data(), int(runs[0].size()));
  layer.solid = cairo_region_create_rectangles(runs[1].data(), int(runs[1].size()));
  layer.uniform = cairo_region_create_rectangles(runs[2].data(), int(runs[2].size()));
  layer.placed.columns = columns;
  layer.placed.tile = kTile;
}

void LayerCache::prepare(const std::vector<SceneLister::Node>& nodes, const Covers& covers,
                         TextPainter& text, SceneDrawer::Options options,
                         const Matrix& worldToDevice, const Shortcuts& shortcuts) {
  std::vector<Layer*> order;
  for (auto& [serial, layer] : _layers) {
    if (layer.node >= nodes.size() || !nodes[layer.node].object) continue;
    if (!layer.placed.surface) {
      if (!drawPicture(layer, nodes[layer.node], text, options, worldToDevice)) continue;
      ++_picturesDrawn;
    }
    order.push_back(&layer);
  }
  // From the top down: what the opaque parts of the layers above cover does not show.
  std::sort(order.begin(), order.end(),
            [](const Layer* a, const Layer* b) { return a->node > b->node; });
  const cairo_rectangle_int_t frame{0, 0, _width, _height};
  // Whole pixels as the regions take them, only those of the frame (all that is looked at).
  const Rectangle frameArea{0, 0, double(_width), double(_height)};
  auto inFrame = [&](const Rectangle& pixels) {
    const Rectangle r = pixels.intersection(frameArea);
    return r.isEmpty() ? cairo_rectangle_int_t{0, 0, 0, 0}
                       : cairo_rectangle_int_t{int(r.x), int(r.y), int(r.width), int(r.height)};
  };
  // The solid parts of the layers above the one in hand, and the covers of the leaves drawn after
  // it.
  cairo_region_t* solids = cairo_region_create();
  for (Layer* layer : order) {
    const auto& n = nodes[layer->node];
    cairo_region_t* covered = cairo_region_copy(solids);
    covers.addAfter(long(n.itemEnd) - 1, covered);
    Placed& placed = layer->placed;
    for (cairo_region_t* r : {placed.filledIn, placed.copied, placed.blended}) {
      if (r) cairo_region_destroy(r);
    }
    const bool tiles = shortcuts.on(Shortcut::LayerTiles);
    const cairo_rectangle_int_t all{0, 0, int(layer->covers.width), int(layer->covers.height)};
    cairo_region_t* visible =
        tiles ? cairo_region_copy(layer->filled) : cairo_region_create_rectangle(&all);
    cairo_region_translate(visible, placed.x, placed.y);
    cairo_region_intersect_rectangle(visible, &frame);
    if (tiles) cairo_region_subtract(visible, covered);
    cairo_region_destroy(covered);
    cairo_region_t* solid = cairo_region_copy(layer->solid);
    cairo_region_translate(solid, placed.x, placed.y);
    placed.copied = cairo_region_copy(visible);
    cairo_region_intersect(placed.copied, solid);
    placed.filledIn = shortcuts.on(Shortcut::OneColourFills) ? cairo_region_copy(layer->uniform)
                                                             : cairo_region_create();
    cairo_region_translate(placed.filledIn, placed.x, placed.y);
    cairo_region_intersect(placed.filledIn, placed.copied);
    cairo_region_subtract(placed.copied, placed.filledIn);
    placed.blended = visible;
    cairo_region_subtract(placed.blended, solid);
    if (!shortcuts.on(Shortcut::OpaqueCopies)) {
      // Blended, opaque pixels come out as they do copied.
      cairo_region_union(placed.blended, placed.copied);
      cairo_region_subtract(placed.copied, placed.blended);
    }
    // What of it surely paints over what lies under it, as a leaf's cover.
    const cairo_rectangle_int_t inner = inFrame(Covers::through(frameArea, n.clip, n.clipExact));
    cairo_region_intersect_rectangle(solid, &inner);
    cairo_region_union(solids, solid);
    cairo_region_destroy(solid);
  }
  cairo_region_destroy(solids);
}

bool LayerCache::drawPicture(Layer& layer, const SceneLister::Node& n, TextPainter& text,
                             SceneDrawer::Options options, const Matrix& worldToDevice) {
  options.layers = nullptr;
  options.deviceTop = 0;
  cairo_surface_t* surface =
      cairo_image_surface_create(layer.opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32,
                                 int(layer.covers.width), int(layer.covers.height));
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return false;
  }
  cairo_t* cr = cairo_create(surface);
  const Matrix toPicture = n.parent.then(Matrix::translation(-layer.covers.x, -layer.covers.y));
  cairo_matrix_t m;
  cairo_matrix_init(&m, toPicture.a, toPicture.b, toPicture.c, toPicture.d, toPicture.tx,
                    toPicture.ty);
  cairo_set_matrix(cr, &m);
  SceneDrawer drawer(cr, text, options,
                     worldToDevice.then(Matrix::translation(-layer.covers.x, -layer.covers.y)));
  drawer.drawObject(*n.object, n.parentAlpha);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  layer.placed.surface = surface;
  layer.placed.image = pixman_image_create_bits(
      layer.opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, cairo_image_surface_get_width(surface),
      cairo_image_surface_get_height(surface),
      reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface)),
      cairo_image_surface_get_stride(surface));
  classify(layer);
  return true;
}

void LayerCache::prepareAhead(const std::vector<SceneLister::Node>& nodes, TextPainter& text,
                              SceneDrawer::Options options, const Matrix& worldToDevice) {
  double budget = kAheadFrames * double(_width) * double(_height);
  // Outermost first, as the frame lists them: the page's planes before their props.
  std::vector<Layer*> order;
  for (auto& [serial, layer] : _layers) {
    if (!layer.placed.surface && layer.node < nodes.size() && nodes[layer.node].object) {
      order.push_back(&layer);
    }
  }
  std::sort(order.begin(), order.end(),
            [](const Layer* a, const Layer* b) { return a->node < b->node; });
  bool any = false;
  for (Layer* layer : order) {
    const double pixels = area(layer->covers);
    if (any && pixels > budget) break;
    if (!drawPicture(*layer, nodes[layer->node], text, options, worldToDevice)) break;
    any = true;
    ++_picturesDrawn;
    budget -= pixels;
  }
  dropNew();
}

void LayerCache::dropNew() {
  std::erase_if(_layers, [](const auto& entry) { return entry.second.placed.surface == nullptr; });
}

const LayerCache::Placed* LayerCache::find(uint64_t serial) const {
  const auto it = _layers.find(serial);
  return it == _layers.end() ? nullptr : &it->second.placed;
}

}  // namespace rt
