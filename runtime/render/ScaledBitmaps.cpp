#include "runtime/render/ScaledBitmaps.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace rt {

namespace {

// A copy not asked for is kept for this many whole frames (a cut-scene's stay, while its layer
// shows its picture), and the copies kept unused take at most this many bytes together.
constexpr int kKeptFrames = 600;
constexpr size_t kKeptBytes = 48u * 1024 * 1024;

// The pixels of a copy that are all written: no need for Cairo to clear them first.
cairo_surface_t* uncleared(cairo_format_t format, int w, int h) {
  const int stride = cairo_format_stride_for_width(format, w);
  if (stride <= 0 || h <= 0) return cairo_image_surface_create(format, w, h);
  void* bits = std::malloc(size_t(stride) * size_t(h));
  if (!bits) return cairo_image_surface_create(format, w, h);
  cairo_surface_t* s =
      cairo_image_surface_create_for_data(static_cast<unsigned char*>(bits), format, w, h, stride);
  static cairo_user_data_key_t key;
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_set_user_data(s, &key, bits, &std::free) != CAIRO_STATUS_SUCCESS) {
    std::free(bits);
    cairo_surface_destroy(s);
    return cairo_image_surface_create(format, w, h);
  }
  return s;
}

constexpr uint32_t kEven = 0x00FF00FF;

}  // namespace

ScaledBitmaps::~ScaledBitmaps() {
  for (auto& e : _entries) cairo_surface_destroy(e.surface);
}

void ScaledBitmaps::doubleNearest(const uint32_t* src, int w, int h, int srcStride, uint32_t* out,
                                  int outStride) {
  for (int y = 0; y < h; ++y) {
    const uint32_t* s = src + size_t(y) * size_t(srcStride);
    uint32_t* o = out + size_t(2 * y) * size_t(outStride);
    for (int x = 0; x < w; ++x) o[2 * x] = o[2 * x + 1] = s[x];
    std::memcpy(o + outStride, o, size_t(2 * w) * sizeof(uint32_t));
  }
}

void ScaledBitmaps::doubleBilinear(const uint32_t* src, int w, int h, int srcStride, uint32_t* out,
                                   int outStride) {
  // Pixman's bilinear filter at twice the size weighs the pixel under a sample 3/4 and the next
  // one towards the sample 1/4 on each axis, in 7-bit weights (96 and 32), and truncates:
  // (9 near + 3 beside + 3 above or below + 1 diagonal) / 16 in every channel. Two channels at a
  // time in a 32-bit word: no sum passes 16 x 255 = 4080.
  std::vector<uint32_t> even(static_cast<size_t>(w)), odd(static_cast<size_t>(w));
  for (int y = 0; y < 2 * h; ++y) {
    const int k = y / 2;
    const int far = (y & 1) ? std::min(h - 1, k + 1) : std::max(0, k - 1);
    const uint32_t* n = src + size_t(k) * size_t(srcStride);
    const uint32_t* f = src + size_t(far) * size_t(srcStride);
    // 3 near + 1 far down the column, the even and the odd channels apart.
    for (int x = 0; x < w; ++x) {
      even[size_t(x)] = 3 * (n[x] & kEven) + (f[x] & kEven);
      odd[size_t(x)] = 3 * ((n[x] >> 8) & kEven) + ((f[x] >> 8) & kEven);
    }
    uint32_t* o = out + size_t(y) * size_t(outStride);
    auto pixel = [&](int near, int side) {
      const uint32_t e = 3 * even[size_t(near)] + even[size_t(side)];
      const uint32_t d = 3 * odd[size_t(near)] + odd[size_t(side)];
      return ((e >> 4) & kEven) | (((d >> 4) & kEven) << 8);
    };
    for (int x = 0; x < w; ++x) {
      o[2 * x] = pixel(x, std::max(0, x - 1));
      o[2 * x + 1] = pixel(x, std::min(w - 1, x + 1));
    }
  }
}

cairo_surface_t* ScaledBitmaps::get(const BitmapData& data, double sx, double sy, bool smooth,
                                    int antialias, bool opaqueCopies) {
  for (auto& e : _entries) {
    if (e.version == data.version() && e.sx == sx && e.sy == sy && e.smooth == smooth &&
        e.antialias == antialias && e.opaqueCopies == opaqueCopies) {
      e.used = true;
      e.idle = 0;
      return e.surface;
    }
  }
  const int w = static_cast<int>(std::ceil(data.width() * sx));
  const int h = static_cast<int>(std::ceil(data.height() * sy));
  // An opaque picture that fills whole pixels stays opaque scaled: held without alpha, it is
  // copied over what lies under it rather than blended, with the same pixels.
  const bool opaque =
      opaqueCopies && data.opaque() && w == data.width() * sx && h == data.height() * sy;
  const cairo_format_t format = opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32;
  const bool doubled = _doubling && sx == 2 && sy == 2;
  cairo_surface_t* out =
      doubled ? uncleared(format, w, h) : cairo_image_surface_create(format, w, h);
  cairo_surface_t* source = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(data.pixels())), CAIRO_FORMAT_ARGB32,
      data.width(), data.height(), data.width() * 4);
  if (cairo_surface_status(out) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_status(source) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(source);
    cairo_surface_destroy(out);
    return nullptr;
  }
  if (doubled) {
    cairo_surface_flush(out);
    auto* bits = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(out));
    const int stride = cairo_image_surface_get_stride(out) / 4;
    (smooth ? doubleBilinear : doubleNearest)(data.pixels(), data.width(), data.height(),
                                              data.width(), bits, stride);
    cairo_surface_mark_dirty(out);
  } else {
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
  }
  cairo_surface_destroy(source);
  cairo_surface_flush(out);
  _entries.push_back({data.version(), sx, sy, smooth, antialias, opaqueCopies, out, true, 0,
                      size_t(cairo_image_surface_get_stride(out)) * size_t(h)});
  return out;
}

void ScaledBitmaps::endFrame() {
  for (auto& e : _entries) {
    if (e.used) {
      e.used = false;
    } else {
      ++e.idle;
    }
  }
  // The most recently asked for are kept first.
  std::stable_sort(_entries.begin(), _entries.end(),
                   [](const Entry& a, const Entry& b) { return a.idle < b.idle; });
  size_t kept = 0;
  std::erase_if(_entries, [&](Entry& e) {
    if (e.idle == 0) return false;
    if (e.idle <= kKeptFrames && kept + e.bytes <= kKeptBytes) {
      kept += e.bytes;
      return false;
    }
    cairo_surface_destroy(e.surface);
    return true;
  });
}

}  // namespace rt
