#pragma once

// A display object that is only a vector drawing; it never takes the pointer itself (a hit on it
// belongs to its container, see DisplayObjectContainer).

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Graphics.h"

namespace rt {

class Shape : public DisplayObject {
 public:
  Graphics& graphics() { return _graphics; }
  const Graphics& graphics() const { return _graphics; }

  Rectangle contentBounds() const override { return _graphics.bounds(); }
  bool contentHitTest(double x, double y) const override { return _graphics.hitTest(x, y); }

 private:
  Graphics _graphics;
};

}  // namespace rt
