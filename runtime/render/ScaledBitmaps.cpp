#include "runtime/render/ScaledBitmaps.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rt {

namespace {

// A copy not asked for is kept for this many whole frames (a cut-scene's stay, while its layer
// shows its picture), and the copies kept unused take at most this many bytes together.
constexpr int kKeptFrames = 600;
constexpr size_t kKeptBytes = 16u * 1024 * 1024;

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

}  // namespace

ScaledBitmaps::~ScaledBitmaps() {
  for (auto& e : _entries) cairo_surface_destroy(e.surface);
}

void ScaledBitmaps::doubleNearest(const uint32_t* src, int w, int h, int srcStride, uint32_t* out,
                                  int outStride) {
  for (int y = 0; y < h; ++y) {
    const uint32_t* s = src + size_t(y) * size_t(srcStride);
    uint32_t* o = out + size_t(2 * y) * size_t(outStride);
    int x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= w; x += 4) {
      const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 2 * x), _mm_unpacklo_epi32(p, p));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 2 * x + 4), _mm_unpackhi_epi32(p, p));
    }
#endif
    for (; x < w; ++x) o[2 * x] = o[2 * x + 1] = s[x];
    std::memcpy(o + outStride, o, size_t(2 * w) * sizeof(uint32_t));
  }
}

void ScaledBitmaps::doubleBilinear(const uint32_t* src, int w, int h, int srcStride, uint32_t* out,
                                   int outStride) {
  // Pixman's bilinear filter at twice the size weighs the pixel under a sample 3/4 and the next
  // one towards the sample 1/4 on each axis, in 7-bit weights (96 and 32), and truncates:
  // (9 near + 3 beside + 3 above or below + 1 diagonal) / 16 in every channel. A row is first
  // blended down the columns (3 near + 1 far, 16 bits a channel), with a pixel more at either
  // end for the padded edges, then across.
  std::vector<uint16_t> column(size_t(w + 2) * 4);
  uint16_t* v = column.data() + 4;
  for (int y = 0; y < 2 * h; ++y) {
    const int k = y / 2;
    const int far = (y & 1) ? std::min(h - 1, k + 1) : std::max(0, k - 1);
    const auto* n = reinterpret_cast<const uint8_t*>(src + size_t(k) * size_t(srcStride));
    const auto* f = reinterpret_cast<const uint8_t*>(src + size_t(far) * size_t(srcStride));
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= 4 * w; i += 16) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(n + i));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(f + i));
      for (int half = 0; half < 2; ++half) {
        const __m128i an = half ? _mm_unpackhi_epi8(a, zero) : _mm_unpacklo_epi8(a, zero);
        const __m128i bn = half ? _mm_unpackhi_epi8(b, zero) : _mm_unpacklo_epi8(b, zero);
        const __m128i sum = _mm_add_epi16(_mm_add_epi16(_mm_slli_epi16(an, 1), an), bn);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(v + i + 8 * half), sum);
      }
    }
#endif
    for (; i < 4 * w; ++i) v[i] = uint16_t(3 * n[i] + f[i]);
    for (int c = 0; c < 4; ++c) {
      v[c - 4] = v[c];
      v[4 * w + c] = v[4 * (w - 1) + c];
    }
    auto* o = reinterpret_cast<uint8_t*>(out + size_t(y) * size_t(outStride));
    int x = 0;
#if defined(__SSE2__)
    // Two pixels of the row at a time, four of the copy.
    for (; x + 2 <= w; x += 2) {
      const __m128i mid = _mm_loadu_si128(reinterpret_cast<const __m128i*>(v + 4 * x));
      const __m128i left = _mm_loadu_si128(reinterpret_cast<const __m128i*>(v + 4 * x - 4));
      const __m128i right = _mm_loadu_si128(reinterpret_cast<const __m128i*>(v + 4 * x + 4));
      const __m128i mid3 = _mm_add_epi16(_mm_slli_epi16(mid, 1), mid);
      const __m128i even = _mm_srli_epi16(_mm_add_epi16(mid3, left), 4);
      const __m128i odd = _mm_srli_epi16(_mm_add_epi16(mid3, right), 4);
      const __m128i packed =
          _mm_packus_epi16(_mm_unpacklo_epi64(even, odd), _mm_unpackhi_epi64(even, odd));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 8 * x), packed);
    }
#endif
    for (; x < w; ++x) {
      for (int c = 0; c < 4; ++c) {
        const int mid3 = 3 * v[4 * x + c];
        o[8 * x + c] = uint8_t((mid3 + v[4 * x - 4 + c]) >> 4);
        o[8 * x + 4 + c] = uint8_t((mid3 + v[4 * x + 4 + c]) >> 4);
      }
    }
  }
}

namespace {

// Copies offered ahead of their bitmaps' showing, on the main thread, and the key they are made
// with, which workers read.
struct Offer {
  std::weak_ptr<const BitmapData> data;
  uint64_t version;
  ScaledBitmaps::AheadKey key;
  cairo_surface_t* surface;
};
std::vector<Offer>& offers() {
  // Gives its copies back at exit too.
  static struct Offers {
    std::vector<Offer> list;
    ~Offers() {
      for (Offer& o : list) cairo_surface_destroy(o.surface);
    }
  } offers;
  return offers.list;
}
std::mutex& keyLock() {
  static std::mutex lock;
  return lock;
}
std::optional<ScaledBitmaps::AheadKey>& keySlot() {
  static std::optional<ScaledBitmaps::AheadKey> key;
  return key;
}
void dropExpiredOffers() {
  std::erase_if(offers(), [](Offer& o) {
    if (!o.data.expired()) return false;
    cairo_surface_destroy(o.surface);
    return true;
  });
}

}  // namespace

cairo_surface_t* ScaledBitmaps::make(const BitmapData& data, double sx, double sy, bool smooth,
                                     int antialias, bool opaqueCopies, bool doubling) {
  const int w = static_cast<int>(std::ceil(data.width() * sx));
  const int h = static_cast<int>(std::ceil(data.height() * sy));
  // An opaque picture that fills whole pixels stays opaque scaled: held without alpha, it is
  // copied over what lies under it rather than blended, with the same pixels.
  const bool opaque =
      opaqueCopies && data.opaque() && w == data.width() * sx && h == data.height() * sy;
  const cairo_format_t format = opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32;
  const bool doubled = doubling && sx == 2 && sy == 2;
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
  return out;
}

void ScaledBitmaps::setAheadKey(const AheadKey& key) {
  const std::lock_guard<std::mutex> hold(keyLock());
  keySlot() = key;
}

std::optional<ScaledBitmaps::AheadKey> ScaledBitmaps::aheadKey() {
  const std::lock_guard<std::mutex> hold(keyLock());
  return keySlot();
}

cairo_surface_t* ScaledBitmaps::makeAhead(const BitmapData& data, const AheadKey& key) {
  if (key.scale == 1 || data.width() * data.height() < kMinPixels) return nullptr;
  return make(data, key.scale, key.scale, false, key.antialias, key.opaqueCopies, key.doubling);
}

void ScaledBitmaps::offer(const std::shared_ptr<const BitmapData>& data, const AheadKey& key,
                          cairo_surface_t* surface) {
  dropExpiredOffers();
  if (!data || !surface) {
    if (surface) cairo_surface_destroy(surface);
    return;
  }
  offers().push_back({data, data->version(), key, surface});
}

size_t ScaledBitmaps::offered() {
  dropExpiredOffers();
  return offers().size();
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
  dropExpiredOffers();
  cairo_surface_t* out = nullptr;
  for (const Offer& o : offers()) {
    if (o.version == data.version() && o.key.scale == sx && o.key.scale == sy && !smooth &&
        o.key.antialias == antialias && o.key.opaqueCopies == opaqueCopies &&
        o.key.doubling == _doubling) {
      out = cairo_surface_reference(o.surface);
      break;
    }
  }
  if (!out) {
    out = make(data, sx, sy, smooth, antialias, opaqueCopies, _doubling);
    if (!out) return nullptr;
    ++_made;
  }
  _entries.push_back(
      {data.version(), sx, sy, smooth, antialias, opaqueCopies, out, true, 0,
       size_t(cairo_image_surface_get_stride(out)) * size_t(cairo_image_surface_get_height(out))});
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
