#pragma once

#include <cstdint>
#include <vector>

#include "runtime/display/BitmapData.h"

typedef struct _cairo_surface cairo_surface_t;

namespace rt {

// Bitmaps resampled at the scale they are shown at, so that a large picture shown scaled
// (a cut-scene picture, a page snapshot on a dense screen) is resampled once, not every frame.
// The copy is the bitmap drawn as the frame would draw it at a whole-pixel offset; drawn at
// whole pixels it gives the same pixels.
class ScaledBitmaps {
 public:
  ScaledBitmaps() = default;
  ~ScaledBitmaps();
  ScaledBitmaps(const ScaledBitmaps&) = delete;
  ScaledBitmaps& operator=(const ScaledBitmaps&) = delete;

  // The bitmap at sx x sy picture pixels per pixel; made on the first ask.
  cairo_surface_t* get(const BitmapData& data, double sx, double sy, bool smooth, int antialias,
                       bool opaqueCopies = true);
  // Drops the copies not asked for since the last call.
  void endFrame();
  size_t size() const { return _entries.size(); }

 private:
  struct Entry {
    uint64_t version;
    double sx, sy;
    bool smooth;
    int antialias;
    bool opaqueCopies;
    cairo_surface_t* surface;
    bool used;
  };
  std::vector<Entry> _entries;
};

}  // namespace rt
