/*
 * Keeps colours premultiplied in memory and converts at the edges: writers multiply by alpha,
 * getPixel32 divides it out again. Changes to the pixels go through touch(), whose number comes
 * from one counter shared by all buffers, and the cached answer of opaque() hangs on that number.
 * Drawing a display object is passed to a single handler shared by the process.
 */
#include "runtime/display/BitmapData.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace rt {

namespace {
BitmapData::DrawHandler& drawHandler() {
  static BitmapData::DrawHandler h;
  return h;
}

// Adding 127 before the division rounds to nearest. With alpha 128 a channel of 200 gives (25600 +
// 127) / 255 = 100.
uint32_t premultiply(uint32_t argb) {
  const uint32_t a = argb >> 24;
  if (a == 255) return argb;
  auto ch = [a](uint32_t v) { return (v * a + 127) / 255; };
  return (a << 24) | (ch((argb >> 16) & 0xFF) << 16) | (ch((argb >> 8) & 0xFF) << 8) |
         ch(argb & 0xFF);
}

// The way back loses precision at partial alpha: 100 at alpha 128 gives (25500 + 64) / 128 = 199,
// not 200. The cap at 255 matters for raw pixels whose channel exceeds their alpha, and alpha 0
// must leave before the division.
uint32_t unpremultiply(uint32_t p) {
  const uint32_t a = p >> 24;
  if (a == 255) return p;
  if (a == 0) return 0;
  auto ch = [a](uint32_t v) { return std::min<uint32_t>(255, (v * 255 + a / 2) / a); };
  return (a << 24) | (ch((p >> 16) & 0xFF) << 16) | (ch((p >> 8) & 0xFF) << 8) | ch(p & 0xFF);
}
std::atomic<uint64_t> g_versions{0};
}  // namespace

void BitmapData::touch() { _version = ++g_versions; }

bool BitmapData::opaque() const {
  if (!_transparent) return true;
  // _opaqueVersion starts at the largest uint64_t, so the first call scans the pixels; later calls
  // reuse the result until touch() runs.
  if (_opaqueVersion != _version) {
    _opaque = !_disposed && std::all_of(_pixels.begin(), _pixels.end(),
                                        [](uint32_t p) { return (p >> 24) == 0xFF; });
    _opaqueVersion = _version;
  }
  return _opaque;
}

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillColor)
    : _width(std::max(0, width)), _height(std::max(0, height)), _transparent(transparent) {
  // Alpha must be forced before premultiplying, or a colour given as 0x00FF0000 would be stored as
  // black.
  if (!transparent) fillColor |= 0xFF000000;
  _pixels.assign(size_t(_width) * size_t(_height), premultiply(fillColor));
  touch();
}

uint32_t BitmapData::getPixel32(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return 0;
  return unpremultiply(_pixels[size_t(y) * _width + x]);
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  if (!_transparent) argb |= 0xFF000000;
  _pixels[size_t(y) * _width + x] = premultiply(argb);
  touch();
}

void BitmapData::fillRect(const Rectangle& r, uint32_t argb) {
  const Rectangle area = r.intersection(rect());
  if (area.isEmpty()) return;
  if (!_transparent) argb |= 0xFF000000;
  const uint32_t p = premultiply(argb);
  // Partly covered pixels are filled whole: x = 1.2 with width 2 fills columns 1 to 3.
  const int x0 = int(std::floor(area.x)), y0 = int(std::floor(area.y));
  const int x1 = int(std::ceil(area.right())), y1 = int(std::ceil(area.bottom()));
  for (int y = y0; y < y1; ++y) std::fill_n(&_pixels[size_t(y) * _width + x0], x1 - x0, p);
  touch();
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
  // Starts from an empty buffer and takes the stored pixels as they are, so no rounding creeps in.
  auto c = std::make_shared<BitmapData>(0, 0, _transparent);
  c->_width = _width;
  c->_height = _height;
  c->_pixels = _pixels;
  c->_disposed = _disposed;
  c->touch();
  return c;
}

void BitmapData::copyPixels(const BitmapData& source, const Rectangle& sourceRect,
                            const Point& destPoint) {
  if (_disposed || source._disposed) return;
  const int sx0 = int(std::floor(sourceRect.x)), sy0 = int(std::floor(sourceRect.y));
  const int w = int(std::ceil(sourceRect.width)), h = int(std::ceil(sourceRect.height));
  const int dx0 = int(std::floor(destPoint.x)), dy0 = int(std::floor(destPoint.y));
  touch();
  for (int j = 0; j < h; ++j) {
    const int sy = sy0 + j, dy = dy0 + j;
    if (sy < 0 || sy >= source._height || dy < 0 || dy >= _height) continue;
    for (int i = 0; i < w; ++i) {
      const int sx = sx0 + i, dx = dx0 + i;
      if (sx < 0 || sx >= source._width || dx < 0 || dx >= _width) continue;
      uint32_t p = source._pixels[size_t(sy) * source._width + sx];
      // For an opaque target the colour is restored first and alpha raised after: 0x80640000
      // becomes 0xFFC70000.
      if (!_transparent) p = premultiply(unpremultiply(p) | 0xFF000000);
      _pixels[size_t(dy) * _width + dx] = p;
    }
  }
}

void BitmapData::dispose() {
  _disposed = true;
  _width = 0;
  _height = 0;
  _pixels.clear();
  _pixels.shrink_to_fit();
  touch();
}

void BitmapData::setDrawHandler(DrawHandler handler) { drawHandler() = std::move(handler); }

bool BitmapData::draw(const DisplayObject& source, const Matrix& matrix,
                      std::optional<Rectangle> clipRect, bool smoothing, Quality quality) {
  if (_disposed || !drawHandler()) return false;
  // A copy, so that installing another handler during the draw does not destroy the running one.
  auto handler = drawHandler();
  touch();
  return handler(*this, DrawRequest{&source, matrix, clipRect, smoothing, quality});
}

}  // namespace rt
