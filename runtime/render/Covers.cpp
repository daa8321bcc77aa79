/*
 * Records which whole pixels opaque leaves cover and answers what they hide. Covers are kept in
 * the order they are added, and each query first cuts to the picture.
 */
#include "runtime/render/Covers.h"

#include <cairo.h>

#include <algorithm>

namespace rt {

Rectangle Covers::through(const Rectangle& opaque, const Rectangle& clip, bool clipExact) {
  if (!clipExact || opaque.isEmpty()) return {};
  return opaque.intersection(clip).innerPixels();
}

void Covers::add(const Rectangle& pixels, long at) {
  if (!pixels.isEmpty()) _covers.push_back({pixels, at});
}

bool Covers::holds(const Cover& c, const Rectangle& r) const {
  const Rectangle on = r.intersection(_picture);
  // What hangs over the picture's edge need not be covered: in a picture 100 wide, a cover from 80
  // to 100 holds a rectangle from 90 to 120.
  return on.intersection(c.pixels) == on;
}

bool Covers::hides(const Rectangle& r, long at) const {
  return std::any_of(_covers.begin(), _covers.end(),
                     [&](const Cover& c) { return c.at > at && holds(c, r); });
}

long Covers::topmostHolding(const Rectangle& r) const {
  // Later leaves lie further back in the list, so the first match from the end is the topmost.
  for (auto c = _covers.rbegin(); c != _covers.rend(); ++c) {
    if (holds(*c, r)) return c->at;
  }
  return kBelowAll;
}

void Covers::addAfter(long at, cairo_region_t* region) const {
  for (const Cover& c : _covers) {
    // A leaf's own cover is left out; kBelowAll, being -1, lets through covers from index 0 on.
    if (c.at <= at) continue;
    const Rectangle r = c.pixels.intersection(_picture);
    if (r.isEmpty()) continue;
    const cairo_rectangle_int_t pixels{int(r.x), int(r.y), int(r.width), int(r.height)};
    cairo_region_union_rectangle(region, &pixels);
  }
}

}  // namespace rt
