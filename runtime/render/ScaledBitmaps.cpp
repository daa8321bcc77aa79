#include "runtime/render/ScaledBitmaps.h"

#include <cairo.h>

#include <cmath>

namespace rt {

ScaledBitmaps::~ScaledBitmaps() {
  for (auto& e : _entries) cairo_surface_destroy(e.surface);
}

cairo_surface_t* ScaledBitmaps::get(const BitmapData& data, double sx, double sy, bool smooth,
                                    int antialias, bool opaqueCopies) {
  for (auto& e : _entries) {
    if (e.version == data.version() && e.sx == sx && e.sy == sy && e.smooth == smooth &&
        e.antialias == antialias && e.opaqueCopies == opaqueCopies) {
      e.used = true;
      return e.surface;
    }
  }
  const int w = static_cast<int>(std::ceil(data.width() * sx));
  const int h = static_cast<int>(std::ceil(data.height() * sy));
  // An opaque picture that fills whole pixels stays opaque scaled: held without alpha, it is
  // copied over what lies under it rather than blended, with the same pixels.
  const bool opaque =
      opaqueCopies && data.opaque() && w == data.width() * sx && h == data.height() * sy;
  cairo_surface_t* out =
      cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, w, h);
  cairo_surface_t* source = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(data.pixels())), CAIRO_FORMAT_ARGB32,
      data.width(), data.height(), data.width() * 4);
  if (cairo_surface_status(out) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_status(source) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(source);
    cairo_surface_destroy(out);
    return nullptr;
  }
  // As drawBitmap draws it, at the origin.
  cairo_t* cr = cairo_create(out);
  cairo_set_antialias(cr, static_cast<cairo_antialias_t>(antialias));
  cairo_scale(cr, sx, sy);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(source);
  cairo_pattern_set_filter(pattern, smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_set_source(cr, pattern);
  cairo_rectangle(cr, 0, 0, data.width(), data.height());
  cairo_fill(cr);
  cairo_pattern_destroy(pattern);
  cairo_destroy(cr);
  cairo_surface_destroy(source);
  cairo_surface_flush(out);
  _entries.push_back({data.version(), sx, sy, smooth, antialias, opaqueCopies, out, true});
  return out;
}

void ScaledBitmaps::endFrame() {
  std::erase_if(_entries, [](Entry& e) {
    if (e.used) {
      e.used = false;
      return false;
    }
    cairo_surface_destroy(e.surface);
    return true;
  });
}

}  // namespace rt
