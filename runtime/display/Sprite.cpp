/*
 * Swaps the sprite's pick region for its hit area when one is set, and forwards drag calls to the
 * stage, so they do nothing off it.
 */
#include "runtime/display/Sprite.h"

#include "runtime/display/Stage.h"

namespace rt {

void Sprite::setHitArea(std::shared_ptr<DisplayObject> area) {
  if (area.get() == this) area = nullptr;
  _hitArea = std::move(area);
}

DisplayObject::Pick Sprite::pick(const Point& stagePoint) const {
  if (!_hitArea) return DisplayObjectContainer::pick(stagePoint);
  if (!pointerMayReach(stagePoint)) return {};
  if (!_hitArea->hitTestPoint(stagePoint.x, stagePoint.y, true)) return {};
  // With the sprite's own mouse input off, the area still reports a hit but no target.
  if (mouseEnabled()) return {const_cast<Sprite*>(this), true};
  return {nullptr, true};
}

void Sprite::startDrag(bool lockCenter, std::optional<Rectangle> bounds) {
  if (Stage* s = stage()) s->beginDrag(this, lockCenter, bounds);
}

void Sprite::stopDrag() {
  if (Stage* s = stage()) s->endDrag(this);
}

}  // namespace rt
