#pragma once

#include <cstddef>
#include <cstdint>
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
  std::vector<Entry> _entries;
  bool _doubling = true;
};

}  // namespace rt
