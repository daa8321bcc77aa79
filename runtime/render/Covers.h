#pragma once

#include <vector>

#include "runtime/display/Rectangle.h"

typedef struct _cairo_region cairo_region_t;

namespace rt {

// Where leaves of a frame paint with opaque colour, in whole picture pixels, each at its place in
// the drawing order (its index in the frame's list of leaves). One rule for every shortcut that
// leaves out what does not show (the rows that changed, the clear under the frame, the parts of
// a layer's picture that are copied): what a cover drawn after a leaf holds of the leaf does
// not show.
class Covers {
 public:
  // Below every leaf: the background.
  static constexpr long kBelowAll = -1;

  explicit Covers(const Rectangle& picture = {}) : _picture(picture) {}

  // Of an opaque area (picture pixels) seen through a clip, the whole pixels that surely show
  // it: those inside the clip when that is the clip itself; none when it is only a box around a
  // turned one, nor where the clip is narrower than a pixel.
  static Rectangle through(const Rectangle& opaque, const Rectangle& clip, bool clipExact);

  // A leaf at `at` covers these whole pixels (nothing when empty); leaves come in drawing order.
  void add(const Rectangle& pixels, long at);
  // What a leaf at `at` draws within r (of the picture) shows nowhere: one cover drawn after it
  // holds all of it.
  bool hides(const Rectangle& r, long at) const;
  // The last leaf whose cover holds all of r; kBelowAll when none does.
  long topmostHolding(const Rectangle& r) const;
  // Adds to the region the covers drawn after `at`, as whole pixels of the picture.
  void addAfter(long at, cairo_region_t* region) const;
  bool empty() const { return _covers.empty(); }

 private:
  struct Cover {
    Rectangle pixels;
    long at;
  };
  bool holds(const Cover& c, const Rectangle& r) const;
  Rectangle _picture;
  std::vector<Cover> _covers;
};

}  // namespace rt
