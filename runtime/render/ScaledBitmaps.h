#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "runtime/display/BitmapData.h"

typedef struct _cairo_surface cairo_surface_t;

namespace rt {

// Bitmaps resampled at the scale they are shown at, so that a large picture shown scaled
// (a cut-scene picture, a page snapshot on a dense screen) is resampled once, not every frame.
// The copy is the bitmap drawn as the frame would draw it at a whole-pixel offset; drawn at
// whole pixels it gives the same pixels. A copy not asked for in a frame is kept for a while
// (a cut-scene picture whose layer shows it until the hands come), within a memory budget.
class ScaledBitmaps {
 public:
  ScaledBitmaps() = default;
  ~ScaledBitmaps();
  ScaledBitmaps(const ScaledBitmaps&) = delete;
  ScaledBitmaps& operator=(const ScaledBitmaps&) = delete;

  // The bitmap at sx x sy picture pixels per pixel; made on the first ask.
  cairo_surface_t* get(const BitmapData& data, double sx, double sy, bool smooth, int antialias,
                       bool opaqueCopies = true);
  // The copies made since the last call (not those taken from offers).
  size_t takeMade() { return std::exchange(_made, 0); }

  // Resampling ahead, on the worker that decodes a picture before it shows (the next
  // cut-scene's): with the key that the renderer's frames would ask for, which the renderer
  // sets (unset: none is made ahead) and workers read; the copy, offered on the main thread, is
  // taken by the first get() of its bitmap instead of resampling it again, while the bitmap
  // lives. The same pixels: the copy is made as get() would make it.
  struct AheadKey {
    double scale = 1;
    int antialias = 0;
    bool opaqueCopies = true;
    bool doubling = true;
  };
  static void setAheadKey(const AheadKey& key);
  static std::optional<AheadKey> aheadKey();
  // Null when a frame would not resample it (too small, or shown unscaled). Any thread, on a
  // bitmap no other thread touches.
  static cairo_surface_t* makeAhead(const BitmapData& data, const AheadKey& key);
  // Takes over the surface (main thread).
  static void offer(const std::shared_ptr<const BitmapData>& data, const AheadKey& key,
                    cairo_surface_t* surface);
  // The copies offered whose bitmaps live.
  static size_t offered();

  // Bitmaps smaller than this are drawn as they are.
  static constexpr int kMinPixels = 128 * 128;
  // Off: every copy is drawn through Cairo, also those at exactly twice the size (which are
  // otherwise doubled by a loop of our own that gives Cairo's pixels).
  void setDoubling(bool on) { _doubling = on; }
  // Forgets the copies not asked for in a long while, or past the budget of those kept unused.
  void endFrame();
  size_t size() const { return _entries.size(); }

  // Twice the size, as Cairo resamples it onto a clear picture of 2w x 2h (premultiplied ARGB;
  // strides in pixels): pixel centres sampled, the edges padded.
  static void doubleNearest(const uint32_t* src, int w, int h, int srcStride, uint32_t* out,
                            int outStride);
  static void doubleBilinear(const uint32_t* src, int w, int h, int srcStride, uint32_t* out,
                             int outStride);

 private:
  struct Entry {
    uint64_t version;
    double sx, sy;
    bool smooth;
    int antialias;
    bool opaqueCopies;
    cairo_surface_t* surface;
    bool used;
    // endFrame calls since it was last asked for.
    int idle;
    size_t bytes;
  };
  static cairo_surface_t* make(const BitmapData& data, double sx, double sy, bool smooth,
                               int antialias, bool opaqueCopies, bool doubling);
  std::vector<Entry> _entries;
  size_t _made = 0;
  bool _doubling = true;
};

}  // namespace rt
