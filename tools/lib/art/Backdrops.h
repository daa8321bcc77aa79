#pragma once

// The places of the book: every page's backdrop, drawn as the page's narration tells it (a
// house and garden, a fire at night, a kitchen, outer space ...), split over the page's tilt
// planes: the far things on the back plane, the middle ground on the middle planes, the ground
// the props stand on in front. The back plane covers the whole area that any tilt shows; the
// others cover their own parts of it, so the planes slide against each other with depth.

#include <string>

#include "runtime/package/PackageDefinition.h"

namespace assets {

// Plane `index` (from the back) of the `count` planes named `plane` of the page artwork class
// `artwork`. A page the builder has no place for gets the plain hills of drawPlane.
rt::ShapeDefinition drawBackdrop(const std::string& artwork, const std::string& plane, int index,
                                 int count, rt::Argb color);

// One layer of a page's place drawn into a sketch (for the pictures between the pages, which
// show the places the heroes leave and reach); nothing for a page without a place.
class Sketch;
enum class PlaceLayer { Back, Middle, Front };
void drawPlace(Sketch& sketch, const std::string& artwork, PlaceLayer layer);

// How far a drawing reaches: the union of its parts' bounds. Used to check that planes cover.
struct Bounds {
  double left, top, right, bottom;
};
Bounds boundsOf(const rt::ShapeDefinition& shape);

}  // namespace assets
