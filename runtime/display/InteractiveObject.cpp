/*
 * Turns a base-class hit into a pointer target while the object is mouse-enabled.
 */
#include "runtime/display/InteractiveObject.h"

namespace rt {

DisplayObject::Pick InteractiveObject::pick(const Point& stagePoint) const {
  Pick r = DisplayObject::pick(stagePoint);
  if (r.hit && _mouseEnabled) r.target = const_cast<InteractiveObject*>(this);
  return r;
}

}  // namespace rt
