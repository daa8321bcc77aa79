/*
 * Wraps a Cairo image surface whose pixels can also be read and written directly as 32-bit words.
 * Both constructors end with either a usable surface or a null one, and the other methods test for
 * null before touching pixels. Direct access is bracketed: flush() lets Cairo finish its pending
 * drawing first, and markDirty() after a write makes it drop what it cached.
 */
#include "runtime/render/RenderSurface.h"

#include <cairo.h>
#include <pixman.h>

#include <algorithm>

#include "runtime/base/Log.h"
#include "runtime/base/Pixels.h"

namespace rt {

namespace {
// Cairo reports a failed creation through an error surface rather than null, so the status must be
// checked too.
bool usable(cairo_surface_t* s) { return s && cairo_surface_status(s) == CAIRO_STATUS_SUCCESS; }
}  // namespace

RenderSurface::RenderSurface(int width, int height)
    : _width(std::max(0, width)), _height(std::max(0, height)) {
  // A 5 by 0 request still reports width 5, so valid() is the test for having pixels.
  if (_width == 0 || _height == 0) return;
  _surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, _width, _height);
  if (!usable(_surface)) {
    if (_surface) cairo_surface_destroy(_surface);
    _surface = nullptr;
    _width = _height = 0;
  }
}

RenderSurface::RenderSurface(std::uint32_t* pixels, int width, int height, int strideWords)
    : _width(std::max(0, width)), _height(std::max(0, height)) {
  // A stride shorter than a row would make rows overlap.
  if (!pixels || _width == 0 || _height == 0 || strideWords < _width) {
    _width = _height = 0;
    return;
  }
  _surface =
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels),
                                          CAIRO_FORMAT_ARGB32, _width, _height, strideWords * 4);
  if (!usable(_surface)) {
    if (_surface) cairo_surface_destroy(_surface);
    _surface = nullptr;
    _width = _height = 0;
  }
}

RenderSurface::~RenderSurface() {
  // For a borrowed buffer this frees only Cairo's surface; the pixels stay with their owner.
  if (_surface) cairo_surface_destroy(_surface);
}

const std::uint32_t* RenderSurface::data() const {
  if (!_surface) return nullptr;
  return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(_surface));
}

int RenderSurface::strideWords() const {
  return _surface ? cairo_image_surface_get_stride(_surface) / 4 : 0;
}

void RenderSurface::flush() const {
  if (_surface) cairo_surface_flush(_surface);
}

void RenderSurface::markDirty() const {
  if (_surface) cairo_surface_mark_dirty(_surface);
}

void RenderSurface::clear(std::uint32_t argb) { clearRows(0, _height, argb); }

void RenderSurface::clearRows(int y0, int y1, std::uint32_t argb) {
  // Clamping comes first: with height 10, rows 8 to 20 become 8 to 10, and an empty or reversed
  // range does nothing.
  y0 = std::max(0, y0);
  y1 = std::min(_height, y1);
  if (!_surface || y1 <= y0) return;
  flush();
  auto* base = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(_surface));
  // pixman's fill is the vectorised one; it writes the word as given.
  if (!pixman_fill(base, strideWords(), 32, 0, y0, _width, y1 - y0, premultiply(argb))) {
    // pixman_fill returns false when it has no fill for this case, so the rows are filled here.
    const std::uint32_t p = premultiply(argb);
    for (int y = y0; y < y1; ++y) std::fill_n(base + y * strideWords(), _width, p);
  }
  markDirty();
}

std::uint32_t RenderSurface::pixel(int x, int y) const {
  if (!_surface || x < 0 || y < 0 || x >= _width || y >= _height) return 0;
  flush();
  // Rows are a stride apart, not a width: with stride 8, pixel (3, 2) is word 19.
  return unpremultiply(data()[y * strideWords() + x]);
}

bool RenderSurface::writePng(const std::string& path) const {
  if (!_surface) {
    debugLog("PNG not written (empty picture): " + path);
    return false;
  }
  flush();
  const cairo_status_t status = cairo_surface_write_to_png(_surface, path.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    debugLog("PNG not written: " + path + ": " + cairo_status_to_string(status));
    return false;
  }
  return true;
}

}  // namespace rt
