#pragma once

// Small display fixtures: a plain plate to draw, a child placed on a timeline or by a package
// symbol.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "runtime/display/Shape.h"
#include "runtime/display/Timeline.h"
#include "runtime/package/PackageDefinition.h"

namespace test_support {

// Two pixels a reader tells apart: a channel differs by an eighth of its range or more.
inline bool visiblyApart(std::uint32_t a, std::uint32_t b) {
  for (int shift = 0; shift < 32; shift += 8) {
    const int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
    if (d >= 32 || d <= -32) return true;
  }
  return false;
}

// A filled w x h rectangle from the origin.
inline std::shared_ptr<rt::Shape> plate(double w, double h, unsigned color) {
  auto s = std::make_shared<rt::Shape>();
  s->graphics().beginFill(color);
  s->graphics().drawRect(0, 0, w, h);
  s->graphics().endFill();
  return s;
}

// A child of a timeline at (x, y) on every frame.
inline rt::ChildPlacement place(const std::string& name, double x, double y,
                                std::function<std::shared_ptr<rt::DisplayObject>()> factory,
                                int depth) {
  rt::ChildPlacement p;
  p.name = name;
  p.depth = depth;
  p.factory = std::move(factory);
  rt::Keyframe k;
  k.x = x;
  k.y = y;
  p.keyframes = {k};
  return p;
}

// An instance of a class that a package symbol places at its origin on frame 1.
inline rt::ChildDefinition placeSymbol(const std::string& name, const std::string& cls, int depth) {
  rt::ChildDefinition c;
  c.name = name;
  c.className = cls;
  c.depth = depth;
  c.keys = {rt::KeyDefinition{}};
  return c;
}

}  // namespace test_support
