#pragma once

// A container with a vector drawing of its own (behind its children), a hit area, a hand cursor
// and dragging.
//
// The hit area replaces the sprite's own pointer region: the sprite is hit where the hit area's
// drawing is (hidden or not), and its children are then not searched. buttonMode with
// useHandCursor asks the window for a hand cursor while the pointer is over the sprite.
// startDrag() makes the sprite follow the pointer (keeping the grab offset, or centred with
// lockCenter) within optional bounds in its parent's space, until stopDrag().

#include <memory>
#include <optional>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Graphics.h"

namespace rt {

class Sprite : public DisplayObjectContainer {
 public:
  Graphics& graphics() { return _graphics; }
  const Graphics& graphics() const { return _graphics; }

  std::shared_ptr<DisplayObject> hitArea() const { return _hitArea; }
  // A sprite cannot be its own hit area; that request clears it.
  void setHitArea(std::shared_ptr<DisplayObject> area);

  bool buttonMode() const { return _buttonMode; }
  virtual void setButtonMode(bool v) { _buttonMode = v; }
  bool useHandCursor() const { return _useHandCursor; }
  virtual void setUseHandCursor(bool v) { _useHandCursor = v; }

  void startDrag(bool lockCenter = false, std::optional<Rectangle> bounds = std::nullopt);
  void stopDrag();

  Rectangle contentBounds() const override { return _graphics.bounds(); }
  bool contentHitTest(double x, double y) const override { return _graphics.hitTest(x, y); }
  Pick pick(const Point& stagePoint) const override;

 private:
  Graphics _graphics;
  std::shared_ptr<DisplayObject> _hitArea;
  bool _buttonMode = false;
  bool _useHandCursor = true;
};

}  // namespace rt
