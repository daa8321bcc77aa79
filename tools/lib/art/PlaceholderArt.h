#pragma once

// Placeholder drawings for the scenes: friendly vector shapes in a soft picture-book palette,
// centred on the origin, made from a clip's name so that every build draws the same.

#include <cstdint>
#include <string>

#include "runtime/package/PackageDefinition.h"

namespace assets {

// The drawing kinds; Auto picks one from words in the clip's name.
enum class Look {
  Auto,
  Blob,
  Flower,
  Lamp,
  Window,
  Planet,
  Star,
  Bird,
  Box,
  Cloud,
  Tree,
  Bell,
  Arrow,
  Note,   // a musical note on a round button
  Mouth,  // a speaking mouth on a round button
  Close,  // a plain close mark: a cross on a round button
  Panel   // a plain rounded card
};

Look lookByName(const std::string& name);       // accepts "blob", "flower", ... ; Auto for unknown
Look lookForClip(const std::string& clipName);  // from words in a clip's name

// A colour of the palette chosen by the name's hash.
rt::Argb paletteColor(const std::string& name);
rt::Argb darker(rt::Argb c, double f = 0.65);
rt::Argb lighter(rt::Argb c, double f = 0.45);

// The body of a clip, about w x h.
rt::ShapeDefinition drawLook(Look look, double w, double h, rt::Argb color);
// A glow shown on a switched-on state.
rt::ShapeDefinition drawGlow(double w, double h, rt::Argb color);
// An invisible but hit-testable ellipse: a button's hit area.
rt::ShapeDefinition drawHitArea(double w, double h);
// A parallax plane: `index` counts from the back; wider and taller than the design frame so that
// the tilt never shows its edge.
rt::ShapeDefinition drawPlane(const std::string& name, int index, int count, rt::Argb color);
// A small marker for a hidden star spot.
rt::ShapeDefinition drawStarSpot(double r);

// Path helpers (absolute coordinates).
std::vector<rt::PathCommand> ellipsePath(double cx, double cy, double rx, double ry);
std::vector<rt::PathCommand> roundRectPath(double x, double y, double w, double h, double r);
std::vector<rt::PathCommand> starPath(double cx, double cy, double outer, double inner, int points);

}  // namespace assets
