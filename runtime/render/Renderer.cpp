#include "runtime/render/Renderer.h"

#include <cairo.h>
#include <malloc.h>
#include <pixman.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/base/Log.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/render/Covers.h"
#include "runtime/render/LayerCache.h"
#include "runtime/render/RenderSurface.h"
#include "runtime/render/ScaledBitmaps.h"
#include "runtime/render/SceneDrawer.h"
#include "runtime/render/SceneLister.h"
#include "runtime/render/TextPainter.h"

namespace rt {

namespace {

// Where an object's tree places it: its parent's content space, in the tree root's terms.
Matrix placementOf(const DisplayObject& object) {
  const DisplayObject* parent = object.parent();
  return parent ? parent->concatenatedMatrix() : Matrix{};
}

TextField::Metrics measureField(const TextField& field) {
  TextStyle style = textStyleOf(field);
  // The metrics of the text as set, not as its alignment spreads it over the box.
  style.align = TextStyle::Align::Left;
  const TextMetrics m = TextPainter::shared().measure(field.text(), style);
  return TextField::Metrics{m.width, m.height, m.lines};
}

}  // namespace

struct Renderer::Listing {
  std::vector<SceneLister::Item> items;
  std::vector<SceneLister::Node> nodes;
};

struct Renderer::Kept {
  std::vector<SceneLister::Item> items;
  // Where the last frame's leaves paint opaque colour.
  Covers covers;
  ScaledBitmaps scaled;
  LayerCache layers;
  // The rows around a band, kept while it is drawn.
  std::vector<std::uint32_t> margins;
};

Renderer::Renderer(int widthPx, int heightPx) : _kept(std::make_unique<Kept>()) {
  installHooks();
  keepFreedMemory();
  resize(widthPx, heightPx);
}

Renderer::~Renderer() = default;

void Renderer::resize(int widthPx, int heightPx) {
  _surface = std::make_unique<RenderSurface>(widthPx, heightPx);
  _drawn = false;
  if (heightPx > 0) _scale = scaleForHeight(heightPx);
}

int Renderer::width() const { return _surface->width(); }
int Renderer::height() const { return _surface->height(); }

void Renderer::setScale(double pixelsPerUnit) {
  if (std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0) _scale = pixelsPerUnit;
}

BitmapData::Quality Renderer::qualityFromName(const std::string& name) {
  std::string n;
  for (char c : name) n.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  if (n == "low") return BitmapData::Quality::Low;
  if (n == "medium") return BitmapData::Quality::Medium;
  if (n == "best" || n.rfind("8x8", 0) == 0 || n.rfind("16x16", 0) == 0) {
    return BitmapData::Quality::Best;
  }
  return BitmapData::Quality::High;
}

void Renderer::render(const Stage& stage) {
  _quality = qualityFromName(stage.quality);
  render(static_cast<const DisplayObject&>(stage));
}

void Renderer::chooseShortcuts() {
  if (_shortcutsChosen) return;
  _shortcuts = Shortcuts::fromEnvironment();
  _shortcutsChosen = true;
}

void Renderer::setShortcuts(const Shortcuts& shortcuts) {
  _shortcuts = shortcuts;
  _shortcutsChosen = true;
}

const Shortcuts& Renderer::shortcuts() const {
  return _shortcutsChosen ? _shortcuts : Shortcuts::fromEnvironment();
}

void Renderer::setLayers(bool on) {
  chooseShortcuts();
  _shortcuts.set(Shortcut::Layers, on);
}

void Renderer::render(const DisplayObject& root) {
  chooseShortcuts();
  _frameChanged = false;
  _changedRows.clear();
  _resampled = 0;
  if (!_surface->valid()) return;
  const Matrix base{_scale, 0, 0, _scale, 0, 0};
  Listing listing;
  auto& items = listing.items;
  auto& nodes = listing.nodes;
  const bool layered = _incremental && _shortcuts.on(Shortcut::Layers);
  _kept->scaled.setDoubling(_shortcuts.on(Shortcut::Doubling));
  // Pictures decoded ahead of their showing are resampled with them, as this frame would.
  if (_incremental && _shortcuts.on(Shortcut::Resampled) && _shortcuts.on(Shortcut::DrawingAhead)) {
    ScaledBitmaps::setAheadKey({_scale, SceneDrawer::antialiasOf(_quality),
                                _shortcuts.on(Shortcut::OpaqueCopies),
                                _shortcuts.on(Shortcut::Doubling)});
  }
  SceneLister lister(items, placementOf(root).inverted().then(base), base,
                     layered ? &nodes : nullptr);
  lister.drawObject(root);
  const Settings now{width(), height(), _scale, _background, _quality};
  std::optional<WholeFrame> whole;
  if (!_incremental) {
    whole = WholeFrame::Reference;
  } else if (!_drawn) {
    whole = WholeFrame::First;
  } else if (!(now == _settings)) {
    whole = WholeFrame::Settings;
  }
  if (!layered || !(now == _settings)) _kept->layers.clear();
  if (layered) _kept->layers.plan(items, nodes, width(), height(), _shortcuts);
  _kept->covers = Covers({0, 0, double(width()), double(height())});
  for (size_t i = 0; i < items.size(); ++i) _kept->covers.add(items[i].opaque, long(i));
  std::vector<Band> bands;
  if (whole) {
    bands.push_back({0, height()});
  } else {
    bands = damage(listing, whole);
  }
  _kept->items = std::move(items);
  _settings = now;
  _drawn = true;
  if (bands.empty() && !_shortcuts.on(Shortcut::UnchangedFrames)) {
    bands.push_back({0, height()});
    whole = WholeFrame::ShortcutOff;
  }
  if (bands.empty()) {
    if (!_shortcuts.on(Shortcut::DrawingAhead)) {
      _kept->layers.dropNew();
      return;
    }
    // Nothing new shows: time to draw ahead the pictures of layers that will (a page being
    // built under a cut-scene picture).
    SceneDrawer::Options ahead{_quality, false,
                               _shortcuts.on(Shortcut::Resampled) ? &_kept->scaled : nullptr};
    ahead.opaqueCopies = _shortcuts.on(Shortcut::OpaqueCopies);
    _kept->layers.prepareAhead(nodes, TextPainter::shared(), ahead,
                               placementOf(root).inverted().then(base));
    return;
  }
  int rows = 0;
  for (const auto& b : bands) rows += b.bottom - b.top;
  if (!whole && !_shortcuts.on(Shortcut::Bands)) whole = WholeFrame::ShortcutOff;
  // Past this the bands save little and cost their clip.
  if (!whole && rows * 10 > height() * 6) whole = WholeFrame::MostRows;
  if (whole) ++_wholeFrames[size_t(*whole)];
  const bool all = whole || _bandRows > 0;
  if (all) bands.assign(1, {0, height()});
  if (_bandRows > 0) {
    bands.clear();
    for (int top = 0; top < height(); top += _bandRows) {
      bands.push_back({top, std::min(height(), top + _bandRows)});
    }
  }
  draw(root, bands, all, listing);
  _resampled = _kept->scaled.takeMade();
  _frameChanged = true;
  _changedRows = std::move(bands);
  if (!_shortcuts.on(Shortcut::ChangedRows)) _changedRows.assign(1, {0, height()});
}

std::vector<Renderer::Band> Renderer::damage(const Listing& listing,
                                             std::optional<WholeFrame>& whole) const {
  const auto& now = listing.items;
  const int h = height();
  const Rectangle picture{0, 0, double(width()), double(h)};
  const std::vector<Band> all{{0, h}};
  std::vector<Band> bands;
  auto add = [&](const Rectangle& r) {
    const Rectangle on = r.intersection(picture);
    if (on.isEmpty()) return;
    bands.push_back(
        {std::max(0, int(std::floor(on.y)) - 1), std::min(h, int(std::ceil(on.bottom())) + 1)});
  };
  std::unordered_map<std::uint64_t, size_t> before;
  before.reserve(_kept->items.size());
  for (size_t j = 0; j < _kept->items.size(); ++j) {
    if (!before.emplace(_kept->items[j].serial, j).second) {
      whole = WholeFrame::Listing;
      return all;
    }
  }
  // Under the topmost leaf that covers the whole picture with opaque colour, unchanged since the
  // last frame (a cut-scene picture over the page being built), nothing shows in either frame:
  // only the leaves after it count, in this frame and in the last.
  size_t firstNow = 0, firstBefore = 0;
  if (_shortcuts.on(Shortcut::WholeCovers)) {
    const long top = _kept->covers.topmostHolding(picture);
    if (top != Covers::kBelowAll) {
      const auto it = before.find(now[size_t(top)].serial);
      if (it != before.end() && _kept->items[it->second].sameAs(now[size_t(top)])) {
        firstNow = size_t(top) + 1;
        firstBefore = it->second + 1;
      }
    }
  }
  // Each leaf of this frame: where it stood in the last (none when new, or under the cover
  // then) and whether it changed.
  constexpr size_t kNew = size_t(-1);
  std::vector<size_t> was(now.size(), kNew);
  std::vector<bool> same(now.size(), false);
  std::vector<bool> seen(_kept->items.size(), false);
  // The unchanged leaves' covers, where they stand in this frame and where they stood in the last.
  Covers coversNow(picture), coversBefore(picture);
  long lastSame = -1;
  for (size_t i = firstNow; i < now.size(); ++i) {
    const auto it = before.find(now[i].serial);
    if (it == before.end() || it->second < firstBefore) continue;
    const size_t j = it->second;
    if (seen[j]) {  // listed twice
      whole = WholeFrame::Listing;
      return all;
    }
    seen[j] = true;
    was[i] = j;
    same[i] = _kept->items[j].sameAs(now[i]);
    if (!same[i]) continue;
    // Unchanged leaves that swapped places in the stacking: what overlaps changed.
    if (long(j) < lastSame) {
      whole = WholeFrame::Stacking;
      return all;
    }
    lastSame = long(j);
    if (_shortcuts.on(Shortcut::OpaqueCovers)) {
      coversNow.add(now[i].opaque, long(i));
      coversBefore.add(now[i].opaque, long(j));
    }
  }
  // A change under an unchanged opaque leaf, in this frame and the last, shows nowhere.
  auto hidden = [&](const Rectangle& r, size_t at, bool thisFrame) {
    return (thisFrame ? coversNow : coversBefore).hides(r, long(at));
  };
  for (size_t i = firstNow; i < now.size(); ++i) {
    const size_t j = was[i];
    if (same[i]) continue;
    if (j != kNew && !hidden(_kept->items[j].bounds, j, false)) add(_kept->items[j].bounds);
    if (!hidden(now[i].bounds, i, true)) add(now[i].bounds);
  }
  for (size_t j = firstBefore; j < _kept->items.size(); ++j) {
    if (!seen[j] && !hidden(_kept->items[j].bounds, j, false)) add(_kept->items[j].bounds);
  }
  std::sort(bands.begin(), bands.end(), [](const Band& a, const Band& b) { return a.top < b.top; });
  std::vector<Band> merged;
  for (const auto& b : bands) {
    if (!merged.empty() && b.top <= merged.back().bottom) {
      merged.back().bottom = std::max(merged.back().bottom, b.bottom);
    } else {
      merged.push_back(b);
    }
  }
  return merged;
}

void Renderer::draw(const DisplayObject& root, const std::vector<Band>& bands, bool allRows,
                    const Listing& listing) {
  const auto& nodes = listing.nodes;
  const int w = width();
  const Matrix toPicture{_scale, 0, 0, _scale, 0, 0};
  ScaledBitmaps* scaled = _shortcuts.on(Shortcut::Resampled) ? &_kept->scaled : nullptr;
  SceneDrawer::Options forLayers{_quality, false, scaled};
  forLayers.opaqueCopies = _shortcuts.on(Shortcut::OpaqueCopies);
  _kept->layers.prepare(nodes, _kept->covers, TextPainter::shared(), forLayers,
                        placementOf(root).inverted().then(toPicture), _shortcuts);
  // The picture's own pixels, for the layers to be copied into.
  cairo_surface_t* own = _surface->cairoSurface();
  const std::unique_ptr<pixman_image_t, decltype(&pixman_image_unref)> picture(
      _kept->layers.size()
          ? pixman_image_create_bits(PIXMAN_a8r8g8b8, w, height(),
                                     reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(own)),
                                     cairo_image_surface_get_stride(own))
          : nullptr,
      &pixman_image_unref);
  // Cairo's scan conversion of an edge that a band's edge cuts can give the rows next to that
  // cut other coverage than the whole frame gives them: each band is drawn with kBandMargin rows
  // more on either side, whose pixels are put back as they were afterwards (BandedFramesTest).
  // In trials with random curves and long slanted edges at scales 1 to 2, 6 rows gave the whole
  // frame's pixels everywhere and 4 did not.
  constexpr int kBandMargin = 8;
  for (const auto& b : bands) {
    const bool band = b.bottom - b.top < height();
    const int top = band ? std::max(0, b.top - kBandMargin) : 0;
    const int bottom = band ? std::min(height(), b.bottom + kBandMargin) : height();
    const int stride = _surface->strideWords();
    uint32_t* pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(own));
    _surface->flush();
    _kept->margins.assign(pixels + size_t(top) * stride, pixels + size_t(b.top) * stride);
    _kept->margins.insert(_kept->margins.end(), pixels + size_t(b.bottom) * stride,
                          pixels + size_t(bottom) * stride);
    // Under an opaque layer over all of it, what the clear leaves is painted over.
    const Rectangle drawn{0, double(top), double(w), double(bottom - top)};
    const bool covered = _incremental && _shortcuts.on(Shortcut::ClearSkip) &&
                         _kept->covers.hides(drawn, Covers::kBelowAll);
    if (!covered) _surface->clearRows(top, bottom, _background);
    // A band is drawn as a picture of its own rows: no clip, whose edges would be drawn
    // otherwise than the picture's edges, and every span starts where it would in a whole frame.
    const int rows = bottom - top;
    cairo_surface_t* target =
        band ? cairo_surface_create_for_rectangle(_surface->cairoSurface(), 0, top, w, rows)
             : cairo_surface_reference(_surface->cairoSurface());
    cairo_t* cr = cairo_create(target);
    const Matrix base{_scale, 0, 0, _scale, 0, -double(top)};
    cairo_translate(cr, 0, -top);
    cairo_scale(cr, _scale, _scale);
    SceneDrawer::Options options{_quality, false};
    if (_incremental) {
      options.scaled = scaled;
      options.layers = &_kept->layers;
      options.deviceTop = top;
      if (_shortcuts.on(Shortcut::DirectCopies)) options.picture = picture.get();
      options.opaqueCopies = _shortcuts.on(Shortcut::OpaqueCopies);
    }
    SceneDrawer drawer(cr, TextPainter::shared(), options, placementOf(root).inverted().then(base));
    if (band) drawer.setCull({Rectangle{0, 0, double(w), double(rows)}});
    drawer.drawObject(root);
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
      debugLog(std::string("render error: ") + cairo_status_to_string(cairo_status(cr)));
    }
    cairo_destroy(cr);
    cairo_surface_destroy(target);
    _surface->flush();
    const size_t above = size_t(b.top - top) * stride;
    std::copy_n(_kept->margins.data(), above, pixels + size_t(top) * stride);
    std::copy(_kept->margins.begin() + long(above), _kept->margins.end(),
              pixels + size_t(b.bottom) * stride);
    _surface->markDirty();
  }
  _surface->flush();
  // Leaves outside the bands were not drawn: what they keep stays until a whole frame.
  if (allRows) {
    TextPainter::shared().endFrame();
    _kept->scaled.endFrame();
  }
}

std::string_view Renderer::nameOf(WholeFrame why) {
  switch (why) {
    case WholeFrame::First:
      return "first";
    case WholeFrame::Settings:
      return "size or settings";
    case WholeFrame::Reference:
      return "no shortcuts";
    case WholeFrame::Listing:
      return "listed twice";
    case WholeFrame::Stacking:
      return "restacked";
    case WholeFrame::MostRows:
      return "most rows";
    case WholeFrame::ShortcutOff:
      return "shortcut off";
  }
  return "";
}

size_t Renderer::layers() const { return _kept->layers.size(); }

size_t Renderer::picturesDrawn() const { return _kept->layers.picturesDrawn(); }

void Renderer::drawTree(cairo_t* cr, const DisplayObject& root) const {
  cairo_scale(cr, _scale, _scale);
  const Matrix base{_scale, 0, 0, _scale, 0, 0};
  SceneDrawer drawer(cr, TextPainter::shared(), {_quality, false},
                     placementOf(root).inverted().then(base));
  drawer.drawObject(root);
}

const RenderSurface& Renderer::renderAt(const Stage& stage, int widthPx, int heightPx) {
  if (widthPx != width() || heightPx != height()) resize(widthPx, heightPx);
  render(stage);
  return *_surface;
}

std::uint32_t Renderer::pixel(int x, int y) const { return _surface->pixel(x, y); }

bool Renderer::writePng(const std::string& path) const { return _surface->writePng(path); }

void Renderer::keepFreedMemory() {
  static const bool once = [] {
    // Pictures (layers, resampled bitmaps, a page's snapshot) of up to this size come from the
    // heap and go back to it, not to the system: glibc's default maps each anew, which costs a
    // page fault on every 4 KB page when it is drawn and as much again when it is freed.
    constexpr int kHeapUpTo = 32 * 1024 * 1024;  // glibc's largest
    // And the heap is given back to the system only above this much free at its top.
    constexpr int kKeepFree = 1024 * 1024 * 1024;
    // One heap for every thread: a picture that a worker resamples ahead (ScaledBitmaps::offer)
    // comes from, and goes back to, the same kept memory.
    return mallopt(M_MMAP_THRESHOLD, kHeapUpTo) == 1 && mallopt(M_TRIM_THRESHOLD, kKeepFree) == 1 &&
           mallopt(M_ARENA_MAX, 1) == 1;
  }();
  (void)once;
}

void Renderer::installHooks() {
  static const bool once = [] {
    BitmapData::setDrawHandler(&Renderer::drawInto);
    TextField::setMeasureHandler(&measureField);
    return true;
  }();
  (void)once;
}

bool Renderer::drawInto(BitmapData& target, const BitmapData::DrawRequest& request) {
  if (!request.source || target.disposed() || target.width() <= 0 || target.height() <= 0) {
    return false;
  }
  RenderSurface surface(target.pixels(), target.width(), target.height(), target.width());
  if (!surface.valid()) return false;
  cairo_t* cr = cairo_create(surface.cairoSurface());
  if (request.clipRect) {
    const Rectangle& c = *request.clipRect;
    cairo_rectangle(cr, c.x, c.y, c.width, c.height);
    cairo_clip(cr);
  }
  const Matrix& m = request.matrix;
  bool drawn = false;
  if (m.a * m.d - m.b * m.c != 0.0) {
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_transform(cr, &cm);
    const DisplayObject& source = *request.source;
    SceneDrawer drawer(cr, TextPainter::shared(), {request.quality, request.smoothing},
                       source.concatenatedMatrix().inverted().then(m));
    drawer.drawContent(source);
    drawn = true;
  }
  cairo_destroy(cr);
  surface.flush();
  return drawn;
}

}  // namespace rt
