#include "runtime/render/SceneWalk.h"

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
#include "runtime/render/SceneKeys.h"

namespace rt {

using scene_keys::axisAligned;
using scene_keys::kUnclipped;
using scene_keys::mix;
using scene_keys::usable;

namespace {

// Masks inside masks inside masks: deeper (or circular) chains are not followed.
constexpr int kMaxMaskDepth = 8;

// The fill's colour is opaque everywhere.
bool opaqueFill(const Fill& fill) {
  if (const auto* solid = std::get_if<SolidFill>(&fill)) return solid->alpha >= 1.0;
  const auto& g = std::get<GradientFill>(fill);
  if (g.colors.empty() || !usable(g.matrix)) return false;
  return std::all_of(g.alphas.begin(), g.alphas.end(), [](double a) { return a >= 1.0; });
}

// The rectangle that commands[i...] draw as one subpath, a rectangle or an axis-aligned
// four-cornered polygon; i moves past it. Empty when they draw anything else.
Rectangle rectangleAt(const std::vector<GraphicsCommand>& commands, size_t& i) {
  if (i >= commands.size()) return {};
  if (const auto* rect = std::get_if<gfx::Rect>(&commands[i])) {
    ++i;
    Rectangle r{rect->x, rect->y, rect->w, rect->h};
    if (r.width < 0) r = {r.x + r.width, r.y, -r.width, r.height};
    if (r.height < 0) r = {r.x, r.y + r.height, r.width, -r.height};
    return r;
  }
  const auto* move = std::get_if<gfx::MoveTo>(&commands[i]);
  if (!move) return {};
  double xs[5] = {move->x}, ys[5] = {move->y};
  size_t n = 1, j = i + 1;
  for (; j < commands.size() && n < 5; ++j, ++n) {
    const auto* line = std::get_if<gfx::LineTo>(&commands[j]);
    if (!line) break;
    xs[n] = line->x;
    ys[n] = line->y;
  }
  // Four corners, or five with the last back on the first.
  if (n == 5 && (xs[4] != xs[0] || ys[4] != ys[0])) return {};
  if (n < 4) return {};
  for (size_t k = 0; k < 4; ++k) {
    const size_t next = (k + 1) % 4;
    const bool alongX = ys[k] == ys[next] && xs[k] != xs[next];
    const bool alongY = xs[k] == xs[next] && ys[k] != ys[next];
    if (!alongX && !alongY) return {};
  }
  i = j;
  const double l = std::min({xs[0], xs[1], xs[2], xs[3]});
  const double t = std::min({ys[0], ys[1], ys[2], ys[3]});
  return {l, t, std::max({xs[0], xs[1], xs[2], xs[3]}) - l,
          std::max({ys[0], ys[1], ys[2], ys[3]}) - t};
}

// Two rectangles side by side along one edge (or one over the other) as one; empty otherwise.
Rectangle joined(const Rectangle& a, const Rectangle& b) {
  if (a.isEmpty()) return b;
  const bool columns = a.x == b.x && a.width == b.width && b.y <= a.bottom() && a.y <= b.bottom();
  const bool rows = a.y == b.y && a.height == b.height && b.x <= a.right() && a.x <= b.right();
  return columns || rows ? a.unionWith(b) : Rectangle{};
}

// A drawing that starts with opaque rectangles of their own fills (a sky drawn in bands) covers
// them whatever comes after: nothing drawn over an opaque pixel makes it less so. A further
// subpath in the same fill could cut a hole, so each fill must hold its rectangle alone.
Rectangle opaqueStart(const Graphics& graphics) {
  const auto& commands = graphics.commands();
  Rectangle covered;
  size_t i = 0;
  for (;;) {
    while (i < commands.size() && std::holds_alternative<gfx::SetLineStyle>(commands[i])) ++i;
    if (i >= commands.size()) break;
    const auto* fill = std::get_if<gfx::BeginFill>(&commands[i]);
    if (!fill || !opaqueFill(fill->fill)) break;
    ++i;
    const Rectangle r = rectangleAt(commands, i);
    if (r.isEmpty()) break;
    if (i < commands.size() && !std::holds_alternative<gfx::EndFill>(commands[i]) &&
        !std::holds_alternative<gfx::BeginFill>(commands[i])) {
      break;
    }
    const Rectangle both = joined(covered, r);
    if (both.isEmpty()) break;
    covered = both;
    if (i < commands.size() && std::holds_alternative<gfx::EndFill>(commands[i])) ++i;
  }
  return covered;
}

}  // namespace

SceneWalk::SceneWalk(const Matrix& worldToDevice, const Matrix& rootToDevice)
    : _device(rootToDevice), _clip(kUnclipped), _worldToDevice(worldToDevice) {}

SceneWalk::State SceneWalk::save() {
  saved();
  return {_device, _clip, _clipKey, _clipExact};
}

void SceneWalk::restore(const State& s) {
  restored();
  _device = s.device;
  _clip = s.clip;
  _clipKey = s.clipKey;
  _clipExact = s.clipExact;
}

void SceneWalk::apply(const Matrix& m) {
  _device = m.then(_device);
  transformed(m);
}

void SceneWalk::clipTo(const Rectangle& local) {
  clippedTo(local);
  _clip = _clip.intersection(_device.transformRect(local));
  if (!axisAligned(_device)) _clipExact = false;
  _clipKey =
      mix(mix(mix(mix(mix(_clipKey, _device), local.x), local.y), local.width), local.height);
}

Rectangle SceneWalk::extentOf(const Rectangle& local) const {
  // Two pixels more on every side: edges smoothed, hairlines, rounding.
  return local.isEmpty() ? Rectangle{} : _device.transformRect(local).grown(2);
}

void SceneWalk::drawObject(const DisplayObject& object, double parentAlpha) {
  if (!object.visible() || object.isMask()) return;
  const double alpha = std::clamp(parentAlpha * object.alpha(), 0.0, 1.0);
  if (!(alpha > 0.0)) return;
  const Matrix m = object.transformMatrix();
  if (!usable(m)) return;
  if (enter(object, m, parentAlpha, alpha)) return;
  const State state = save();
  apply(m);
  walkClipped(object, alpha);
  restore(state);
  leave();
}

void SceneWalk::walkClipped(const DisplayObject& object, double alpha) {
  if (object.scrollRect() || object.mask()) clippedWithin();
  if (const auto& scroll = object.scrollRect()) {
    if (scroll->isEmpty()) return;
    apply(Matrix::translation(-scroll->x, -scroll->y));
    clipTo(*scroll);
  }
  const auto mask = object.mask();
  if (mask && _maskDepth < kMaxMaskDepth) {
    walkMasked(object, *mask, alpha);
  } else {
    drawContent(object, alpha);
  }
}

void SceneWalk::drawContent(const DisplayObject& object, double alpha) {
  auto graphics = [&](const Graphics& g) {
    if (g.empty()) return;
    graphicsLeaf({object, g.paintBounds(), g.version(), alpha, true, opaqueStart(g)}, g);
  };
  if (const auto* shape = dynamic_cast<const Shape*>(&object)) {
    graphics(shape->graphics());
    return;
  }
  if (const auto* bitmap = dynamic_cast<const Bitmap*>(&object)) {
    const auto& data = bitmap->bitmapData();
    if (!data || data->disposed() || data->width() <= 0 || data->height() <= 0) return;
    const uint64_t content = mix(data->version(), uint64_t(bitmap->smoothing()));
    bitmapLeaf(
        {object, data->rect(), content, alpha, false, data->opaque() ? data->rect() : Rectangle{}},
        *bitmap);
    return;
  }
  if (const auto* field = dynamic_cast<const TextField*>(&object)) {
    textLeaf({object,
              field->contentBounds(),
              mix(field->version(), uint64_t(field->multiline())),
              alpha,
              true,
              {}},
             *field);
    return;
  }
  if (const auto* sprite = dynamic_cast<const Sprite*>(&object)) graphics(sprite->graphics());
  if (const auto* container = object.asContainer()) {
    for (const auto& child : container->children()) {
      if (child) drawObject(*child, alpha);
    }
  }
}

void SceneWalk::walkMasked(const DisplayObject& object, const DisplayObject& mask, double alpha) {
  // Nothing shows outside the mask's bounds: what is drawn need be no larger than those.
  const Matrix toDevice = mask.transformMatrix().then(maskPlacement(mask, object));
  const Rectangle bounds = mask.getBounds();
  if (bounds.isEmpty() || !usable(toDevice)) return;
  masked(object, mask, alpha, toDevice.transformRect(bounds).outerPixels());
}

Matrix SceneWalk::maskPlacement(const DisplayObject& mask, const DisplayObject& masked) const {
  // The mask stands where it is in the tree; one without a parent stands beside the masked
  // object.
  const DisplayObject* host = mask.parent();
  if (!host) host = masked.parent();
  return (host ? host->concatenatedMatrix() : Matrix{}).then(_worldToDevice);
}

void SceneWalk::maskCoverage(const DisplayObject& mask, const DisplayObject& masked) {
  const Matrix place = maskPlacement(mask, masked);
  const Matrix own = mask.transformMatrix();
  if (!usable(place) || !usable(own)) return;
  placed(place);
  _device = place;
  apply(own);
  if (const auto& scroll = mask.scrollRect()) {
    if (scroll->isEmpty()) return;
    apply(Matrix::translation(-scroll->x, -scroll->y));
    clipTo(*scroll);
  }
  drawContent(mask, 1.0);
}

}  // namespace rt
